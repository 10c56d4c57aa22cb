#pragma once

#include "schedule/ScheduleFile.h"

#include <cstddef>
#include <string>

// Reading and writing a schedule file's bytes at a path, as the file-error
// texts of the string table number their causes: 0 for success, else 1
// generic, 2 not found, 3 bad path, 4 too many open files, 5 access denied,
// 6 bad handle, 10 hardware I/O, 11 sharing violation, 12 locking
// violation, 13 disk full; or one of the causes below.
namespace WinScheduleFile {

// The largest file Read reads.
constexpr std::size_t kMaxFileSize = kMaxScheduleFileSize;

constexpr int kTooLarge = 15;
constexpr int kIsFolder = 16;
constexpr int kNotRegular = 17;

// Reads the whole file. Refuses a folder, a device or a pipe, and a file
// over kMaxFileSize.
int Read(const std::wstring& strPath, std::string& data);

// Writes data atomically: into a temporary file beside the target, flushed
// to disk, which then replaces the target (keeping the target's attributes
// and security) or becomes it. A failed write leaves an existing target as
// it was and removes the temporary file. A read-only target or a folder is
// refused with 5.
int Write(const std::wstring& strPath, const std::string& data);

} // namespace WinScheduleFile
