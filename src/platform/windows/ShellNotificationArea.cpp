/*
 * Takes the presence of the taskbar's window as the sign that there is a notification area.
 */
#include "platform/ShellNotificationArea.h"

#include <windows.h>

bool CShellNotificationArea::IsAvailable()
{
    return FindWindowW(L"Shell_TrayWnd", nullptr) != nullptr;
}
