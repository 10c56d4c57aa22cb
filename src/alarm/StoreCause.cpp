/*
 * Translates a schedule reader's fault into the store's cause.
 */
#include "alarm/StoreCause.h"

#include "schedule/ScheduleFile.h"

EStoreCause StoreCauseOf(const CScheduleFault& fault)
{
    switch (fault.kind) {
    case EScheduleFault::ReadError: return EStoreCause::Unknown;
    case EScheduleFault::Empty: return EStoreCause::Empty;
    case EScheduleFault::NotAWeek: return EStoreCause::NotSchedule;
    case EScheduleFault::OutOfRange: return EStoreCause::BadValue;
    }
    // Reached only by a kind that has no case above.
    return EStoreCause::Unknown;
}
