#pragma once

// Whether the desktop shows icons in a notification area (a tray).
class CNotificationArea {
public:
    virtual ~CNotificationArea() = default;
    virtual bool IsAvailable() = 0;
};
