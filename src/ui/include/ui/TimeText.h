#pragma once

#include "schedule/Time.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>

// Dates and times as the user reads them, in the user's language: the
// locale of the environment, or American English where none is set (the
// program's own language). The schedule file keeps its fixed form.
class CTimeText {
    Q_DECLARE_TR_FUNCTIONS(CTimeText)

public:
    explicit CTimeText(bool b24Hour);

    // The user's locale; American English for the C locale.
    static QLocale UiLocale();
    // Whether the user's locale reads times on a 24-hour clock.
    static bool LocaleUses24Hour();

    bool Is24Hour() const { return m_b24Hour; }
    // "Wednesday, December 16, 2026"; "Mittwoch, 16. Dezember 2026".
    QString Date(CTime moment) const;
    // "7:05 AM" or "07:05".
    QString Time(CTime moment) const;
    // "Wednesday, December 16, 2026 at 7:05 AM".
    QString Moment(CTime moment) const;
    // "Thursday 7:30 AM": a moment within the coming week.
    QString DayAndTime(CTime moment) const;

private:
    bool m_b24Hour;
};
