#pragma once

#include <functional>

// The system's time zone: it says when the zone may have changed (a
// traveller, a corrected setting), and switches the program to the new one
// when asked, so that local times are read before the switch and built
// after it (CWeekForm::ZoneChanged).
class CTimeZone {
public:
    virtual ~CTimeZone() = default;
    // onChanged runs from the event loop when the system's zone may have
    // changed; empty stops it.
    virtual void SetChangedHandler(std::function<void()> onChanged) = 0;
    // From here on local times are read in the system's zone as it is now.
    virtual void Switch() = 0;
};
