#pragma once

#include "schedule/DayAlarm.h"

#include <optional>
#include <string>
#include <string_view>

// A week read back from its kept copy.
struct CKeptWeek {
    // Each entry at its time of day on the next date of its weekday from
    // m_keptAt's local date, as the schedule reader dates what it reads.
    CWeek m_week;
    CTime m_keptAt;
    // The moment an alarm was armed for when the copy was kept; none when
    // nothing was armed any more (it rang, was stopped, or the program was
    // left), so a moment here that has passed was missed.
    std::optional<CTime> m_armedFor;
};

// The kept copy's text: the week's 63 schedule lines, then "kept <seconds
// since 1970>", "armed <seconds since 1970>" while an alarm is armed,
// "source <byte count>" and the source file's name on a line of its own,
// and last "sha256 <hex>" over all that, each line ended by CR LF. The schedule reader reads it as a week and ignores
// the rest. source is the name's bytes as the face compares them (empty for a week from no file). Nothing when the week
// cannot be read back from a file: a media path holding a line break.
std::optional<std::string> KeptWeekText(const CWeek& week, std::string_view source, CTime keptAt,
                                        std::optional<CTime> armedFor = std::nullopt);

// The week in a kept copy's text when it came from source. Nothing when the
// text is cut, changed (its sum does not match) or kept from another source.
std::optional<CKeptWeek> ReadKeptWeek(std::string_view text, std::string_view source);
