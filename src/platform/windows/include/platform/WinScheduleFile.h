#pragma once

#include "alarm/StoreCause.h"
#include "schedule/ScheduleFile.h"

#include <cstddef>
#include <string>

// Reading and writing a schedule file's bytes at a path, with the same
// causes of failure as on other systems.
namespace WinScheduleFile {

// The largest file Read reads.
constexpr std::size_t kMaxFileSize = kMaxScheduleFileSize;

// Reads the whole file. Refuses a folder (IsFolder), a device or a pipe
// (NotRegular), and a file over kMaxFileSize (TooLarge).
EStoreCause Read(const std::wstring& strPath, std::string& data);

// Writes data atomically: into a temporary file beside the target, flushed
// to disk, which then replaces the target (keeping the target's attributes
// and security) or becomes it. A failed write leaves an existing target as
// it was and removes the temporary file. A read-only target or a folder is
// refused with AccessDenied.
EStoreCause Write(const std::wstring& strPath, const std::string& data);

} // namespace WinScheduleFile
