#include "schedule/Time.h"

#include "CivilDays.h"
#include "FormatCodes.h"

#include <ctime>
#include <limits>

// time_t must hold every moment of the range: it has 64 bits on 64-bit
// Linux, and with mingw-w64 (msvcrt), whose localtime_s is _localtime64_s.
static_assert(std::numeric_limits<std::time_t>::max() >= CTime::kLast, "time_t cannot hold every moment");

namespace {

const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

constexpr std::int64_t kSecondsPerDay = 86400;

// Seconds from 1970-01-01 00:00:00 to the fields on the local time line,
// which has no zone: a local day there always has 86,400 seconds. No field
// of an int can overflow it.
std::int64_t LocalSeconds(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond)
{
    return DaysFromCivil(nYear, nMonth, nDay) * kSecondsPerDay + std::int64_t{nHour} * 3600 + std::int64_t{nMinute} * 60
           + nSecond;
}

std::int64_t LocalSeconds(const CLocalFields& f)
{
    return LocalSeconds(f.nYear, f.nMonth, f.nDay, f.nHour, f.nMinute, f.nSecond);
}

// The offset of local time from UTC at the moment t, in seconds.
std::int64_t OffsetAt(std::int64_t t)
{
    return LocalSeconds(CTime(t).GetLocalFields()) - t;
}

} // namespace

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond)
{
    const std::int64_t local = LocalSeconds(nYear, nMonth, nDay, nHour, nMinute, nSecond);
    // No zone lies a day or more from UTC: far outside, the nearer end.
    if (local <= kFirst - kSecondsPerDay) {
        m_nTime = kFirst;
        return;
    }
    if (local >= kLast + kSecondsPerDay) {
        m_nTime = kLast;
        return;
    }
    // The zone's offsets at the moments a day before and a day after the
    // fields: no offset reaches a day, so every moment that could read as
    // the fields lies between, and a change near them shows whichever way it
    // goes. Only localtime is asked: it remembers nothing of earlier calls,
    // where glibc's mktime with tm_isdst = -1 does, and Windows' runtime
    // resolves a time in a gap or a repeated hour otherwise.
    const std::int64_t before = Clamp(local - kSecondsPerDay);
    const std::int64_t after = Clamp(local + kSecondsPerDay);
    const std::int64_t early = Clamp(local - OffsetAt(before));
    const std::int64_t late = Clamp(local - OffsetAt(after));
    const auto readsAsFields = [local](std::int64_t t) { return t + OffsetAt(t) == local; };
    // A time that exists twice is its first occurrence, the one with the
    // offset before the change. A time that does not exist, in the gap of a
    // change forward, reads the fields with the offset before the change too:
    // it moves forward by the gap's length (02:30 becomes 03:30 when the
    // clocks jump from 02:00 to 03:00).
    m_nTime = readsAsFields(early) || !readsAsFields(late) ? early : late;
}

CTime CTime::Now()
{
    return CTime(static_cast<std::int64_t>(std::time(nullptr)));
}

CLocalFields CTime::GetLocalFields() const
{
    const std::time_t t = static_cast<std::time_t>(m_nTime);
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t); // Windows' thread-safe form, its arguments swapped
#else
    localtime_r(&t, &tm);
#endif
    return CLocalFields{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_wday};
}

std::string CTime::Format(const char* pszFormat) const
{
    const CLocalFields f = GetLocalFields();
    return ExpandFormatCodes(pszFormat, [&f](char code, std::string& out) {
        switch (code) {
        case 'A': out += kDayNames[f.nDayOfWeek]; return true;
        case 'B': out += kMonthNames[f.nMonth - 1]; return true;
        case 'd': AppendNumber(out, f.nDay, 2); return true;
        case 'Y': AppendNumber(out, f.nYear, 4); return true;
        case 'H': AppendNumber(out, f.nHour, 2); return true;
        case 'M': AppendNumber(out, f.nMinute, 2); return true;
        case 'S': AppendNumber(out, f.nSecond, 2); return true;
        default: return false;
        }
    });
}
