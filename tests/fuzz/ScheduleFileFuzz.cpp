// libFuzzer target for the schedule file reader.
//
// Each input is read as a schedule file, the week is written back and the
// written file is read again. An input refused as no week or for a value
// out of range is done with; a written week is never refused. The file holds
// each entry's own time of day but no dates, so the second read must give
// the first week's fields exactly, that time of day included, with each
// moment at the first week's local time of day on the next date of its
// weekday from the load date; an entry that the first read left on that
// date must come back as the same moment. Any difference aborts, and
// libFuzzer keeps the input.

#include "schedule/ScheduleFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>

namespace {

// The Saturday before the spring-forward night of 2026 in New York, so
// Sunday's entry lands on the day with the missing hour. Built on
// first use, once LLVMFuzzerInitialize has set the zone.
const CTime& LoadMoment()
{
    static const CTime kLoad(2026, 3, 7, 9, 41, 17);
    return kLoad;
}

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "schedule file round trip: %s\n", message.c_str());
    std::abort();
}

[[noreturn]] void Differs(const char* what, std::size_t day)
{
    Fail(std::string(what) + " differs on day " + std::to_string(day));
}

// A week whose every field differs from what a read would normally give, so
// a field the second read skips shows up as a difference.
CWeek UnreadWeek()
{
    CWeek week;
    for (CDayAlarm& day : week) {
        day = CDayAlarm(CTime(2031, 11, 23, 4, 56, 7));
        day.m_strMediaFile = "\x01unread";
        day.m_nTrack = day.m_nMediaKind = day.m_nDrive = -424242;
        day.m_nSkip = day.m_nPM = day.m_nBeepFreq = -424242;
    }
    return week;
}

bool SameDate(const CLocalFields& a, const CLocalFields& b)
{
    return a.nYear == b.nYear && a.nMonth == b.nMonth && a.nDay == b.nDay;
}

bool SameTimeOfDay(const CLocalFields& a, const CLocalFields& b)
{
    return a.nHour == b.nHour && a.nMinute == b.nMinute && a.nSecond == b.nSecond;
}

void CheckReadBack(const CWeek& first, const CWeek& second)
{
    const CLocalFields load = LoadMoment().GetLocalFields();
    for (std::size_t i = 0; i < first.size(); ++i) {
        const CDayAlarm& a = first[i];
        const CDayAlarm& b = second[i];
        const CLocalFields fa = a.m_time.GetLocalFields();
        const CLocalFields fb = b.m_time.GetLocalFields();
        // The entry's date, as its noon reads it.
        const int nDays = (static_cast<int>(i) - load.nDayOfWeek + 7) % 7;
        const CLocalFields date = CTime(load.nYear, load.nMonth, load.nDay + nDays, 12, 0, 0).GetLocalFields();
        if (!SameDate(fb, date))
            Differs("the date", i);
        if (a.m_timeOfDay != b.m_timeOfDay)
            Differs("the entry's own time of day", i);
        if (!SameTimeOfDay(fa, fb))
            Differs("the moment's time of day", i);
        if (SameDate(fa, date) && a.m_time != b.m_time)
            Differs("the moment", i);
        if (a.m_strMediaFile != b.m_strMediaFile)
            Differs("the media file", i);
        if (a.m_nTrack != b.m_nTrack || a.m_nMediaKind != b.m_nMediaKind || a.m_nDrive != b.m_nDrive)
            Differs("track, media kind or drive", i);
        if (a.m_nSkip != b.m_nSkip || a.m_nPM != b.m_nPM || a.m_nBeepFreq != b.m_nBeepFreq)
            Differs("skip, PM or beep frequency", i);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("TZ", "America/New_York", 1);
    tzset();
    // Without the zone data the C library falls back to UTC silently; July
    // must be an hour closer to January than the calendar says.
    const std::int64_t span = CTime(2026, 7, 1, 12, 0, 0).GetTime() - CTime(2026, 1, 1, 12, 0, 0).GetTime();
    if (span != 181 * 86400 - 3600)
        Fail("America/New_York has no daylight saving here: is tzdata installed?");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    CWeek first;
    first.fill(CDayAlarm(CTime(2026, 2, 14, 13, 14, 15)));
    CScheduleFault fault;
    if (!ReadSchedule(input, first, LoadMoment(), &fault)) {
        // A string stream has no read errors.
        if (fault.kind == EScheduleFault::ReadError)
            Fail("the first read failed");
        return 0;
    }

    std::ostringstream written;
    if (!WriteSchedule(written, first))
        Fail("the write failed");

    std::istringstream again(written.str());
    CWeek second = UnreadWeek();
    if (!ReadSchedule(again, second, LoadMoment()))
        Fail("the second read failed");

    CheckReadBack(first, second);
    return 0;
}
