/*
 * Asks Qt anew on each call and keeps no answer.
 */
#include "platform/SystemNotificationArea.h"

#include <QSystemTrayIcon>

bool CSystemNotificationArea::IsAvailable()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}
