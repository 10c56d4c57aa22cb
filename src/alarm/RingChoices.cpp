/*
 * Keeps the user's ring and snooze lengths in the settings as minutes and hands them to an alarm
 * run as seconds. The settings know only a range, so reading also checks the value against the
 * list of choices.
 */
#include "alarm/RingChoices.h"

#include "alarm/AlarmRun.h"
#include "alarm/TestSettings.h"

#include <algorithm>

namespace {

static_assert(kRingMinutes.nDefault * 60 == CAlarmRun::kRingSeconds, "the run rings as long as the choice's default");
static_assert(kSnoozeMinutes.nDefault * 60 == CAlarmRun::kSnoozeSeconds,
              "the run snoozes as long as the choice's default");

CNumberSetting NumberSetting(const CMinutesChoice& choice)
{
    // The list must not be empty, as both iterators are dereferenced.
    const auto [pMin, pMax] = std::ranges::minmax_element(choice.minutes);
    return {choice.pszKey, choice.nDefault, *pMin, *pMax};
}

} // namespace

int RememberedMinutes(CSettings& settings, const CMinutesChoice& choice)
{
    const int nMinutes = settings.Number(NumberSetting(choice));
    // With choices of 5, 10 and 15, a stored 7 is within the range but not on the list, so the
    // default is used.
    return std::ranges::find(choice.minutes, nMinutes) != choice.minutes.end() ? nMinutes : choice.nDefault;
}

std::optional<CSettingsFault> RememberMinutes(CSettings& settings, const CMinutesChoice& choice, int nMinutes)
{
    return settings.SetNumber(NumberSetting(choice), nMinutes);
}

CRingChoices RememberedRingChoices(CSettings& settings)
{
    return {RememberedMinutes(settings, kRingMinutes), RememberedMinutes(settings, kSnoozeMinutes),
            settings.Flag(kGentleStartKey, false)};
}

void ApplyRingChoices(const CRingChoices& choices, const CTestSettings& tests, CAlarmRun& run)
{
    run.SetRingSeconds(choices.nRingMinutes * 60);
    run.SetSnoozeSeconds(choices.nSnoozeMinutes * 60);
    run.SetGentleStart(choices.bGentleStart);
    // Comes last, so that test lengths override the chosen ones.
    ApplyTestSettings(tests, run);
}
