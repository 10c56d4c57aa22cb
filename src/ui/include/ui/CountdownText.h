#pragma once

#include <QString>

struct CCountdown;

// The time left of a countdown tick as the window shows it, in the user's
// language: "0 days 00:01:21", "1 day 00:00:05"; "0 Tage 00:01:21".
QString CountdownText(const CCountdown& tick);
