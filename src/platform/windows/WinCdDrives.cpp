#include "platform/WinCdDrives.h"

#include "platform/WideText.h"

#include <windows.h>

std::vector<std::string> CWinCdDrives::ScanDrives()
{
    std::vector<std::string> roots;
    wchar_t szDrives[27 * 4 + 1];
    const DWORD nLength = GetLogicalDriveStringsW(27 * 4, szDrives);
    if (nLength == 0 || nLength > 27 * 4)
        return roots;
    for (const wchar_t* p = szDrives; *p; p += lstrlenW(p) + 1) {
        if (GetDriveTypeW(p) == DRIVE_CDROM)
            roots.push_back(WideToUtf8(p));
    }
    return roots;
}

int CWinCdDrives::CountTracks(const std::string& strDrive)
{
    if (strDrive.empty())
        return 0;
    // An empty drive fails here without asking the user for a disc: the
    // program turns the system's critical-error boxes off at start.
    WIN32_FIND_DATAW found;
    HANDLE hFind = FindFirstFileW((Utf8ToWide(strDrive) + L"Track*.cda").c_str(), &found);
    if (hFind == INVALID_HANDLE_VALUE)
        return 0;
    int nTracks = 0;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            ++nTracks;
    } while (FindNextFileW(hFind, &found));
    FindClose(hFind);
    return nTracks;
}
