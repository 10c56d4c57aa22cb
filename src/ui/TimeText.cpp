#include "ui/TimeText.h"

#include <QDate>
#include <QTime>

namespace {

QDate DateOf(const CLocalFields& f)
{
    return QDate(f.nYear, f.nMonth, f.nDay);
}

} // namespace

CTimeText::CTimeText(bool b24Hour) : m_b24Hour(b24Hour) {}

QLocale CTimeText::UiLocale()
{
    const QLocale locale;
    // Under the C locale the texts come out in US English.
    if (locale.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

bool CTimeText::LocaleUses24Hour()
{
    // The AM/PM marker gives a 12-hour locale away: "h:mm AP" holds an A, "HH:mm" does not.
    return !UiLocale().timeFormat(QLocale::ShortFormat).contains(QLatin1Char('a'), Qt::CaseInsensitive);
}

QString CTimeText::Date(CTime moment) const
{
    return UiLocale().toString(DateOf(moment.GetLocalFields()), QLocale::LongFormat);
}

QString CTimeText::Time(CTime moment) const
{
    const CLocalFields f = moment.GetLocalFields();
    return UiLocale().toString(QTime(f.nHour, f.nMinute),
                               m_b24Hour ? QStringLiteral("HH:mm") : QStringLiteral("h:mm AP"));
}

QString CTimeText::Moment(CTime moment) const
{
    return tr("%1 at %2").arg(Date(moment), Time(moment));
}

QString CTimeText::DayAndTime(CTime moment) const
{
    const CLocalFields f = moment.GetLocalFields();
    // Qt numbers the days from Monday = 1 to Sunday = 7.
    return tr("%1 %2").arg(UiLocale().dayName(f.nDayOfWeek == 0 ? 7 : f.nDayOfWeek), Time(moment));
}
