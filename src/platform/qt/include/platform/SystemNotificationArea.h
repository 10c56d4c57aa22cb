#pragma once

#include "alarm/NotificationArea.h"

// Asks the running desktop, through Qt, for a notification area.
class CSystemNotificationArea : public CNotificationArea {
public:
    bool IsAvailable() override;
};
