#include "schedule/Time.h"

#include "FormatCodes.h"

#include <cerrno>
#include <ctime>
#include <limits>

// time_t must hold every moment of the range: it has 64 bits on 64-bit
// Linux, and with mingw-w64 (msvcrt), whose mktime and localtime_s are
// _mktime64 and _localtime64_s.
static_assert(std::numeric_limits<std::time_t>::max() >= CTime::kLast, "time_t cannot hold every moment");

namespace {

const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// Rough position of the fields on the time line, in seconds, good to a few
// days. It decides which end to clamp to when the fields lie far outside the
// representable range, where mktime() cannot be asked.
long double RoughSeconds(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond)
{
    const long double days = (static_cast<long double>(nYear) - 1970.0L) * 365.2425L +
                             (static_cast<long double>(nMonth) - 1.0L) * 30.436875L + (static_cast<long double>(nDay) - 1.0L);
    return days * 86400.0L + static_cast<long double>(nHour) * 3600.0L + static_cast<long double>(nMinute) * 60.0L +
           static_cast<long double>(nSecond);
}

} // namespace

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond)
{
    constexpr long double kMargin = 40.0L * 86400.0L;
    const long double rough = RoughSeconds(nYear, nMonth, nDay, nHour, nMinute, nSecond);
    if (rough < static_cast<long double>(kFirst) - kMargin) {
        m_nTime = kFirst;
        return;
    }
    if (rough > static_cast<long double>(kLast) + kMargin) {
        m_nTime = kLast;
        return;
    }
    std::tm tm{};
    tm.tm_year = nYear - 1900;
    tm.tm_mon = nMonth - 1;
    tm.tm_mday = nDay;
    tm.tm_hour = nHour;
    tm.tm_min = nMinute;
    tm.tm_sec = nSecond;
    tm.tm_isdst = -1;
    errno = 0;
    const std::time_t t = std::mktime(&tm);
    // It fails only near an end of the range (Windows' C runtime refuses
    // every moment before 1970, where the rough position may still be
    // positive, and every local date after 3000): the nearer end.
    if (t == static_cast<std::time_t>(-1) && errno != 0)
        m_nTime = rough < static_cast<long double>(kLast) / 2 ? kFirst : kLast;
    else
        m_nTime = Clamp(static_cast<std::int64_t>(t));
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
