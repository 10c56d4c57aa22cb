#pragma once

#include "alarm/Settings.h"

#include <optional>
#include <span>

class CAlarmRun;
struct CTestSettings;

// A length the user chooses from a short list, remembered in whole minutes
// under its key: a value that is not one of the list gives the default.
struct CMinutesChoice {
    const char* pszKey;
    std::span<const int> minutes; // in the order the menus offer them
    int nDefault;
};

inline constexpr int kRingMinutesList[] = {1, 5, 10, 15, 30, 0};
inline constexpr int kSnoozeMinutesList[] = {5, 9, 10, 15, 20, 30};
// How long an alarm nobody answers rings before it snoozes; 0 rings until
// stopped.
inline constexpr CMinutesChoice kRingMinutes{"RingMinutes", kRingMinutesList, 10};
// How long Snooze waits, and how long a file or CD alarm can be snoozed.
inline constexpr CMinutesChoice kSnoozeMinutes{"SnoozeMinutes", kSnoozeMinutesList, 10};
// An alarm's beep rises to full level over its first seconds; off unless chosen.
inline constexpr char kGentleStartKey[] = "GentleStart";

// What the user chose of the ringing, as every face offers it.
struct CRingChoices {
    int nRingMinutes = kRingMinutes.nDefault;
    int nSnoozeMinutes = kSnoozeMinutes.nDefault;
    bool bGentleStart = false;
};

// The minutes remembered for the choice, else its default.
int RememberedMinutes(CSettings& settings, const CMinutesChoice& choice);
// Remembers nMinutes, one of the choice's list.
std::optional<CSettingsFault> RememberMinutes(CSettings& settings, const CMinutesChoice& choice, int nMinutes);
CRingChoices RememberedRingChoices(CSettings& settings);

// The choices applied to the run, then the lengths tests give over them,
// so that a choice made while the program runs never undoes a test's.
void ApplyRingChoices(const CRingChoices& choices, const CTestSettings& tests, CAlarmRun& run);
