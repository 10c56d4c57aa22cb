#pragma once

#include "alarm/StoreCause.h"
#include "schedule/Time.h"

#include <windows.h>

#include <initializer_list>
#include <string>

struct CCountdown;

// A text of the program's string table in the user's language; empty when
// the table has none.
std::wstring LoadText(UINT nID);

// A text of the string table that counts ("%n days"), for nCount, in the
// user's language.
std::wstring LoadCountText(UINT nID, int nCount);

// Why a schedule file at strPath could not be read or written, in a
// sentence; BadValue's line and value are worded from the fault instead.
std::wstring StoreFaultText(EStoreCause cause, const std::wstring& strPath);

// The text with %1, %2, ... replaced by the arguments in order.
std::wstring Arg(std::wstring strText, std::initializer_list<std::wstring> args);

// "0 days 01:02:03": the countdown's time left.
std::wstring CountdownText(const CCountdown& tick);

// Dates and times as the user reads them, in the user's locale.
class CWinTimeText {
public:
    explicit CWinTimeText(bool b24Hour) : m_b24Hour(b24Hour) {}

    // Whether the user's locale reads times on a 24-hour clock.
    static bool LocaleUses24Hour();

    // "Wednesday, December 16, 2026" in the locale's long form.
    std::wstring Date(CTime moment) const;
    // "7:05 AM" or "07:05".
    std::wstring Time(CTime moment) const;
    // "Wednesday, December 16, 2026 at 7:05 AM".
    std::wstring Moment(CTime moment) const;
    // "Thursday 7:30 AM".
    std::wstring DayAndTime(CTime moment) const;

private:
    bool m_b24Hour;
};
