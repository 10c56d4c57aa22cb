#include "ui/CountdownText.h"

#include "schedule/Countdown.h"

#include <QCoreApplication>

QString CountdownText(const CCountdown& tick)
{
    // English, the program's own language, has no catalogue to choose its
    // plural, so the English form is picked here; both texts carry %n so a
    // catalogue gives every language its own forms for any count.
    const QString strDays = tick.nDays == 1 ? QCoreApplication::translate("CWakeDlg", "%n day", nullptr, tick.nDays)
                                            : QCoreApplication::translate("CWakeDlg", "%n days", nullptr, tick.nDays);
    const auto twoDigits = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("%1 %2:%3:%4")
        .arg(strDays, twoDigits(tick.nHours), twoDigits(tick.nMinutes), twoDigits(tick.nSeconds));
}
