#pragma once

#include "platform/NotificationArea.h"

// Asks the running desktop, through Qt, for a notification area.
class CSystemNotificationArea : public CNotificationArea {
public:
    bool IsAvailable() override;
};
