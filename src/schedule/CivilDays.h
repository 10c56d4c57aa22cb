#pragma once

// Day numbers of the calendar, with no zone and no daylight saving: the
// local time line on which "d days later" is counted. Private to the
// schedule library.

#include <cstdint>

struct CLocalFields;

// Days from 1970-01-01 to the given date of the Gregorian calendar, also
// before its introduction. Month and day may lie outside their ranges and
// carry over: month 13 is January of the next year, day 0 the last day of
// the month before.
std::int64_t DaysFromCivil(std::int64_t nYear, std::int64_t nMonth, std::int64_t nDay);

// The day number of the fields' date.
std::int64_t LocalDayNumber(const CLocalFields& f);
