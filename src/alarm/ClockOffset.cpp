/*
 * Reads a clock offset in seconds from text, giving 0 for null, malformed or out-of-range input.
 */
#include "alarm/ClockOffset.h"

#include "schedule/Time.h"

#include <charconv>
#include <cstring>

std::int64_t ClockOffsetSeconds(const char* pszValue)
{
    if (!pszValue)
        return 0;
    const char* const pEnd = pszValue + std::strlen(pszValue);
    std::int64_t nOffset = 0;
    const auto [pStop, ec] = std::from_chars(pszValue, pEnd, nOffset);
    // The number must fill the whole text: "60s" gives 0, and so does "+60", as from_chars takes
    // no plus sign.
    if (ec != std::errc() || pStop != pEnd || nOffset < -CTime::kLast || nOffset > CTime::kLast)
        return 0;
    return nOffset;
}
