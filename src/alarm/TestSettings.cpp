/*
 * Reads test overrides from the environment and applies them to an alarm run. A variable that is
 * unset, malformed or out of range counts as not given: the clock offset becomes 0 and a length
 * stays empty.
 */
#include "alarm/TestSettings.h"

#include "alarm/AlarmRun.h"
#include "schedule/Time.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// The whole number that is all of pszValue.
std::optional<std::int64_t> WholeNumber(const char* pszValue)
{
    // getenv returns null for an unset variable.
    if (!pszValue)
        return std::nullopt;
    const char* const pEnd = pszValue + std::strlen(pszValue);
    std::int64_t nValue = 0;
    const auto [pStop, ec] = std::from_chars(pszValue, pEnd, nValue);
    // Text such as "30s", " 30", "+30" or an empty one is refused, as is a number too large for 64
    // bits.
    if (ec != std::errc() || pStop != pEnd)
        return std::nullopt;
    return nValue;
}

} // namespace

std::int64_t ClockOffsetSeconds(const char* pszValue)
{
    const std::optional<std::int64_t> nOffset = WholeNumber(pszValue);
    if (!nOffset || *nOffset < -CTime::kLast || *nOffset > CTime::kLast)
        return 0;
    return *nOffset;
}

std::optional<int> TestSeconds(const char* pszValue)
{
    constexpr std::int64_t kDaySeconds = 24 * 60 * 60;
    const std::optional<std::int64_t> nSeconds = WholeNumber(pszValue);
    // Accepts 1 to 86400, so the cast to int below cannot overflow.
    if (!nSeconds || *nSeconds < 1 || *nSeconds > kDaySeconds)
        return std::nullopt;
    return static_cast<int>(*nSeconds);
}

CTestSettings TestSettingsFromEnvironment()
{
    return {ClockOffsetSeconds(std::getenv("DOZEMARK_CLOCK_OFFSET_SECONDS")),
            TestSeconds(std::getenv("DOZEMARK_SNOOZE_SECONDS")), TestSeconds(std::getenv("DOZEMARK_RING_SECONDS"))};
}

void ApplyTestSettings(const CTestSettings& settings, CAlarmRun& run)
{
    // An empty length leaves the run's own value in place.
    if (settings.nSnoozeSeconds)
        run.SetSnoozeSeconds(*settings.nSnoozeSeconds);
    if (settings.nRingSeconds)
        run.SetRingSeconds(*settings.nRingSeconds);
}
