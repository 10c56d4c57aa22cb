#include "CivilDays.h"

#include "schedule/Time.h"

namespace {

// Division rounding toward minus infinity, for dates before year 0.
constexpr std::int64_t FloorDiv(std::int64_t n, std::int64_t d)
{
    return n / d - (n % d != 0 && (n < 0) != (d < 0) ? 1 : 0);
}

} // namespace

std::int64_t DaysFromCivil(std::int64_t nYear, std::int64_t nMonth, std::int64_t nDay)
{
    // Carry the month into the year.
    const std::int64_t nYears = FloorDiv(nMonth - 1, 12);
    const std::int64_t nMonth0 = nMonth - 1 - nYears * 12; // 0 = January
    // Years counted from March: the leap day is then the last day of its
    // year, and the days before each month follow one formula.
    const std::int64_t y = nYear + nYears - (nMonth0 < 2 ? 1 : 0);
    const std::int64_t nFromMarch = (nMonth0 + 10) % 12; // 0 = March ... 11 = February
    const std::int64_t nDaysBeforeMonth = (153 * nFromMarch + 2) / 5;
    // 400 years of the calendar are exactly 146,097 days.
    const std::int64_t nEra = FloorDiv(y, 400);
    const std::int64_t nYearOfEra = y - nEra * 400; // 0-399
    const std::int64_t nDayOfEra = nYearOfEra * 365 + nYearOfEra / 4 - nYearOfEra / 100 + nDaysBeforeMonth;
    // 719,468 days lie from 0000-03-01 to 1970-01-01.
    return nEra * 146097 + nDayOfEra - 719468 + (nDay - 1);
}

std::int64_t LocalDayNumber(const CLocalFields& f)
{
    return DaysFromCivil(f.nYear, f.nMonth, f.nDay);
}
