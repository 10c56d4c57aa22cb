/*
 * Reads and writes a whole file as raw bytes, turning each failure into a small cause number, with
 * 0 for success. Reading refuses folders, anything that is not a disk file and data over
 * kMaxFileSize. Writing never touches the target while data is still going out: the bytes go to a
 * temporary file beside it, are flushed, and only then take over its name. Windows' last-error
 * value carries the reason between the steps, so it is read before any further call can change it.
 */
#include "WinScheduleFile.h"

#include <windows.h>

#include <algorithm>

namespace {

// Related errors share a cause: ERROR_DISK_FULL and ERROR_HANDLE_DISK_FULL both give 13. Unlisted
// ones give 1, so a failure never comes out as the 0 that means success.
int CauseOf(DWORD dwError)
{
    switch (dwError) {
    case ERROR_FILE_NOT_FOUND: return 2;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_FILENAME_EXCED_RANGE: return 3;
    case ERROR_TOO_MANY_OPEN_FILES: return 4;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_UNABLE_TO_REMOVE_REPLACED: return 5;
    case ERROR_INVALID_HANDLE: return 6;
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
    case ERROR_GEN_FAILURE:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT: return 10;
    case ERROR_SHARING_VIOLATION: return 11;
    case ERROR_LOCK_VIOLATION: return 12;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return 13;
    default: return 1;
    }
}

// The folder part of a path, with its separator: "C:\dir\" of "C:\dir\a.dzm".
std::wstring FolderOf(const std::wstring& strPath)
{
    // The colon counts as a separator, so "C:a.dzm" gives "C:". A bare name gives an empty folder,
    // which puts the temporary file in the current directory.
    const std::size_t n = strPath.find_last_of(L"\\/:");
    return n == std::wstring::npos ? std::wstring() : strPath.substr(0, n + 1);
}

// Creates a new temporary file in the folder; its path in strTemp.
HANDLE CreateTemp(const std::wstring& strFolder, std::wstring& strTemp)
{
    // CREATE_NEW refuses a name already in use, so no existing file is overwritten. Only that
    // refusal leads to another try, up to n = 100; any other failure returns at once with its last
    // error intact.
    for (unsigned n = 0;; ++n) {
        strTemp = strFolder + L".dozemark-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(n) + L".tmp";
        HANDLE hFile = CreateFileW(strTemp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                   nullptr);
        if (hFile != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS || n == 100)
            return hFile;
    }
}

bool WriteAll(HANDLE hFile, const std::string& data)
{
    std::size_t nDone = 0;
    while (nDone < data.size()) {
        DWORD dwWritten = 0;
        // At most 65536 bytes per call: 150000 bytes go out as 65536, 65536 and 18928.
        const DWORD dwChunk = static_cast<DWORD>(std::min<std::size_t>(data.size() - nDone, 1u << 16));
        if (!WriteFile(hFile, data.data() + nDone, dwChunk, &dwWritten, nullptr))
            return false;
        nDone += dwWritten;
    }
    return true;
}

} // namespace

namespace WinScheduleFile {

int Read(const std::wstring& strPath, std::string& data)
{
    // Asked first because opening a folder this way would fail as access denied and hide the real
    // cause.
    const DWORD dwAttributes = GetFileAttributesW(strPath.c_str());
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return kIsFolder;
    HANDLE hFile = CreateFileW(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return CauseOf(GetLastError());
    int nCause = 0;
    LARGE_INTEGER size{};
    if (GetFileType(hFile) != FILE_TYPE_DISK) {
        nCause = kNotRegular;
    } else if (!GetFileSizeEx(hFile, &size)) {
        nCause = CauseOf(GetLastError());
    } else if (static_cast<unsigned long long>(size.QuadPart) > kMaxFileSize) {
        nCause = kTooLarge;
    } else {
        // One byte more than allowed tells a file that grew since.
        data.resize(kMaxFileSize + 1);
        DWORD dwRead = 0;
        std::size_t nRead = 0;
        // A read may return less than asked for, so only zero bytes marks the end.
        while (nRead < data.size()) {
            if (!ReadFile(hFile, data.data() + nRead, static_cast<DWORD>(data.size() - nRead), &dwRead, nullptr)) {
                nCause = CauseOf(GetLastError());
                break;
            }
            if (dwRead == 0)
                break;
            nRead += dwRead;
        }
        if (nCause == 0 && nRead > kMaxFileSize)
            nCause = kTooLarge;
        data.resize(nCause == 0 ? nRead : 0);
    }
    CloseHandle(hFile);
    return nCause;
}

int Write(const std::wstring& strPath, const std::string& data)
{
    const DWORD dwAttributes = GetFileAttributesW(strPath.c_str());
    const bool bReplacing = dwAttributes != INVALID_FILE_ATTRIBUTES;
    if (bReplacing && (dwAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
        return 5;
    std::wstring strTemp;
    // The same folder means the same volume, which the move below needs, as it does not allow
    // copying.
    HANDLE hFile = CreateTemp(FolderOf(strPath), strTemp);
    if (hFile == INVALID_HANDLE_VALUE)
        return CauseOf(GetLastError());
    int nCause = 0;
    if (!WriteAll(hFile, data) || !FlushFileBuffers(hFile))
        nCause = CauseOf(GetLastError());
    // The handle shares nothing, so it must be closed before the file can be renamed.
    CloseHandle(hFile);
    if (nCause == 0) {
        // ReplaceFile keeps the target's attributes and security; a target
        // gone meanwhile is simply created.
        bool bDone = bReplacing &&
            ReplaceFileW(strPath.c_str(), strTemp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
        // The last error is consulted only after ReplaceFileW has failed.
        if (!bDone && (!bReplacing || GetLastError() == ERROR_FILE_NOT_FOUND))
            bDone = MoveFileExW(strTemp.c_str(), strPath.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (!bDone)
            nCause = CauseOf(GetLastError());
    }
    if (nCause != 0)
        DeleteFileW(strTemp.c_str());
    return nCause;
}

} // namespace WinScheduleFile
