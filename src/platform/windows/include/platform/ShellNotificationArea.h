#pragma once

#include "alarm/NotificationArea.h"

// Whether the shell shows a notification area: its task bar window, to
// which Shell_NotifyIcon adds icons, is there.
class CShellNotificationArea : public CNotificationArea {
public:
    bool IsAvailable() override;
};
