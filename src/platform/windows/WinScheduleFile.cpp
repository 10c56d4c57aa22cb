/*
 * Reads and writes whole files of limited or given size and reports failures as an EStoreCause. A
 * write never touches the target's contents directly: the data goes to a new temporary file in the
 * same folder, is flushed, and only then takes the target's place. A failure on the way therefore
 * leaves the temporary file to delete, not a half-written target.
 */
#include "platform/WinScheduleFile.h"

#include "platform/WideText.h"

#include <windows.h>

#include <algorithm>

namespace {

// Groups Windows errors by what the user can be told; a code not listed becomes Unknown. The
// argument has to be fetched before any further call, such as CloseHandle, can change the last
// error.
EStoreCause CauseOf(DWORD dwError)
{
    switch (dwError) {
    case ERROR_FILE_NOT_FOUND: return EStoreCause::NotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_FILENAME_EXCED_RANGE: return EStoreCause::BadPath;
    case ERROR_TOO_MANY_OPEN_FILES: return EStoreCause::TooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_UNABLE_TO_REMOVE_REPLACED: return EStoreCause::AccessDenied;
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
    case ERROR_GEN_FAILURE:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT: return EStoreCause::HardwareIo;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EStoreCause::InUse;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return EStoreCause::DiskFull;
    default: return EStoreCause::Unknown;
    }
}

// The folder part of a path, with its separator: "C:\dir\" of "C:\dir\a.dzm".
std::wstring FolderOf(const std::wstring& strPath)
{
    // The colon counts as a separator for drive-relative paths: "C:a.dzm" gives "C:". A bare
    // "a.dzm" gives an empty folder, so the temporary file lands in the current directory, where
    // the target is too.
    const std::size_t n = strPath.find_last_of(L"\\/:");
    return n == std::wstring::npos ? std::wstring() : strPath.substr(0, n + 1);
}

// Creates a new temporary file in the folder; its path in strTemp.
HANDLE CreateTemp(const std::wstring& strFolder, std::wstring& strTemp)
{
    for (unsigned n = 0;; ++n) {
        strTemp = strFolder + L".dozemark-" + std::to_wstring(GetCurrentProcessId()) + L"-"
                  + std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(n) + L".tmp";
        HANDLE hFile = CreateFileW(strTemp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                   nullptr);
        // CREATE_NEW refuses a name already taken, and only that error leads to another try, with
        // the next n. After n = 100 the failure is returned, with the last error still set for the
        // caller.
        if (hFile != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS || n == 100)
            return hFile;
    }
}

bool WriteAll(HANDLE hFile, const std::string& data)
{
    std::size_t nDone = 0;
    while (nDone < data.size()) {
        DWORD dwWritten = 0;
        // Writes at most 65536 bytes at a time: 150000 bytes go as 65536, 65536 and 18928 when
        // each write is complete. A shorter write is carried on from where it stopped, and empty
        // data writes nothing and succeeds.
        const DWORD dwChunk = static_cast<DWORD>(std::min<std::size_t>(data.size() - nDone, 1u << 16));
        if (!WriteFile(hFile, data.data() + nDone, dwChunk, &dwWritten, nullptr))
            return false;
        nDone += dwWritten;
    }
    return true;
}

} // namespace

EStoreCause CWinScheduleFile::ReadFile(const std::string& strPathUtf8, std::string& data)
{
    const std::wstring strPath = Utf8ToWide(strPathUtf8);
    const DWORD dwAttributes = GetFileAttributesW(strPath.c_str());
    // Opening a folder this way would fail with a plain access error, so folders are told apart
    // first.
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return EStoreCause::IsFolder;
    HANDLE hFile = CreateFileW(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return CauseOf(GetLastError());
    EStoreCause cause = EStoreCause::None;
    LARGE_INTEGER size{};
    // A path can also name a device or a pipe, which has no size to check and might block the
    // read.
    if (GetFileType(hFile) != FILE_TYPE_DISK) {
        cause = EStoreCause::NotRegular;
    } else if (!GetFileSizeEx(hFile, &size)) {
        cause = CauseOf(GetLastError());
    } else if (static_cast<unsigned long long>(size.QuadPart) > kMaxFileSize) {
        cause = EStoreCause::TooLarge;
    } else {
        // One byte more than allowed tells a file that grew since.
        data.resize(kMaxFileSize + 1);
        DWORD dwRead = 0;
        std::size_t nRead = 0;
        while (nRead < data.size()) {
            // The leading :: picks the Windows function; without it the name would mean this
            // method.
            if (!::ReadFile(hFile, data.data() + nRead, static_cast<DWORD>(data.size() - nRead), &dwRead, nullptr)) {
                cause = CauseOf(GetLastError());
                break;
            }
            if (dwRead == 0)
                break;
            nRead += dwRead;
        }
        if (cause == EStoreCause::None && nRead > kMaxFileSize)
            cause = EStoreCause::TooLarge;
        // Gives up the spare room after a good read, and leaves data empty rather than partial
        // after a failed one.
        data.resize(cause == EStoreCause::None ? nRead : 0);
    }
    CloseHandle(hFile);
    return cause;
}

EStoreCause CWinScheduleFile::WriteFile(const std::string& strPathUtf8, const std::string& data)
{
    const std::wstring strPath = Utf8ToWide(strPathUtf8);
    const DWORD dwAttributes = GetFileAttributesW(strPath.c_str());
    const bool bReplacing = dwAttributes != INVALID_FILE_ATTRIBUTES;
    // Refused before a temporary file exists, so there is nothing to clean up.
    if (bReplacing && (dwAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
        return EStoreCause::AccessDenied;
    std::wstring strTemp;
    HANDLE hFile = CreateTemp(FolderOf(strPath), strTemp);
    if (hFile == INVALID_HANDLE_VALUE)
        return CauseOf(GetLastError());
    EStoreCause cause = EStoreCause::None;
    // The flush comes before the swap, so that the new name does not come to stand for contents
    // still only in the cache. If the write fails the flush is skipped, which keeps the write's
    // error for CauseOf.
    if (!WriteAll(hFile, data) || !FlushFileBuffers(hFile))
        cause = CauseOf(GetLastError());
    CloseHandle(hFile);
    if (cause == EStoreCause::None) {
        // ReplaceFile keeps the target's attributes and security; a target
        // gone meanwhile is simply created.
        bool bDone = bReplacing
                     && ReplaceFileW(strPath.c_str(), strTemp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                     nullptr, nullptr);
        // The move serves a target that was absent at the check or has vanished since. Any other
        // ReplaceFileW error skips it and is still the last error when the cause is taken below.
        if (!bDone && (!bReplacing || GetLastError() == ERROR_FILE_NOT_FOUND))
            bDone = MoveFileExW(strTemp.c_str(), strPath.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (!bDone)
            cause = CauseOf(GetLastError());
    }
    if (cause != EStoreCause::None)
        DeleteFileW(strTemp.c_str());
    return cause;
}
