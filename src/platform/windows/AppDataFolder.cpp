/*
 * Gives the path of the Dozemark folder in the user's roaming application data, empty when Windows
 * names none; creates nothing.
 */
#include "platform/AppDataFolder.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

std::wstring AppDataFolder()
{
    PWSTR pszFolder = nullptr;
    std::wstring strFolder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &pszFolder)) && pszFolder && *pszFolder)
        strFolder = std::wstring(pszFolder) + L"\\Dozemark";
    CoTaskMemFree(pszFolder);
    return strFolder;
}
