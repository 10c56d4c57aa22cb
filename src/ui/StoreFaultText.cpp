#include "ui/StoreFaultText.h"

#include <QCoreApplication>

namespace {

// The store's text in the user's language with the path in place of %1.
QString WithPath(const char* pszText, const QString& strPath)
{
    // The context must match the one in the QT_TRANSLATE_NOOP marks, or the catalogue lookup
    // misses and the English text is shown.
    return QCoreApplication::translate("ScheduleStore", pszText).arg(strPath);
}

// "<file name>, line <n>: <value> is not ..." for the value's field.
QString BadValueText(const CScheduleFault& fault, const QString& strPath)
{
    // By EScheduleField.
    static const char* const kTexts[] = {
        QT_TRANSLATE_NOOP("ScheduleStore", "%1, line %2: %3 is not an hour (0–23)."),
        QT_TRANSLATE_NOOP("ScheduleStore", "%1, line %2: %3 is not a minute (0–59)."),
        QT_TRANSLATE_NOOP("ScheduleStore", "%1, line %2: %3 is not a second (0–59)."),
        QT_TRANSLATE_NOOP("ScheduleStore", "%1, line %2: %3 is not a track number (0 or more, -1 for none)."),
        QT_TRANSLATE_NOOP("ScheduleStore", "%1, line %2: %3 is not a kind of alarm sound (1–3)."),
        QT_TRANSLATE_NOOP("ScheduleStore", "%1, line %2: %3 is not a drive number (0 or more, -1 for none)."),
        QT_TRANSLATE_NOOP("ScheduleStore", "%1, line %2: %3 is not a beep frequency (37–15000 Hz)."),
    };
    // The field is the table index, so the texts must stay in the enum's order: field 1 gives the
    // minute text. All three arguments go in with one call, so a %2 inside a file name or value is
    // left as it is. Of the path only the part after the last slash is shown: /a/b/week gives
    // week.
    return QCoreApplication::translate("ScheduleStore", kTexts[static_cast<int>(fault.field)])
        .arg(strPath.section(QLatin1Char('/'), -1), QString::number(fault.nLine),
             QString::fromStdString(fault.strValue));
}

} // namespace

QString StoreFaultText(const CStoreFault& fault, const QString& strPath)
{
    switch (fault.cause) {
    case EStoreCause::None: break;
    case EStoreCause::Unknown:
        return WithPath(QT_TRANSLATE_NOOP("ScheduleStore", "An unknown error occurred while accessing %1."), strPath);
    case EStoreCause::NotFound: return WithPath(QT_TRANSLATE_NOOP("ScheduleStore", "%1 was not found."), strPath);
    case EStoreCause::BadPath:
        return WithPath(QT_TRANSLATE_NOOP("ScheduleStore", "%1 contains an invalid path."), strPath);
    case EStoreCause::TooManyOpenFiles:
        return WithPath(QT_TRANSLATE_NOOP("ScheduleStore",
                                          "%1 could not be opened because there are too many open files."),
                        strPath);
    case EStoreCause::AccessDenied:
        return WithPath(QT_TRANSLATE_NOOP("ScheduleStore", "Access to %1 was denied."), strPath);
    case EStoreCause::HardwareIo:
        return WithPath(QT_TRANSLATE_NOOP("ScheduleStore", "A hardware I/O error was reported while accessing %1."),
                        strPath);
    case EStoreCause::DiskFull:
        return WithPath(QT_TRANSLATE_NOOP("ScheduleStore", "Disk full while accessing %1."), strPath);
    case EStoreCause::InUse:
        return WithPath(QT_TRANSLATE_NOOP("ScheduleStore", "%1 is in use by another program."), strPath);
    case EStoreCause::TooLarge:
        return WithPath(QT_TRANSLATE_NOOP("ScheduleStore", "%1 is too large to be a schedule file."), strPath);
    case EStoreCause::IsFolder: return WithPath(QT_TRANSLATE_NOOP("ScheduleStore", "%1 is a folder."), strPath);
    case EStoreCause::NotRegular:
        return WithPath(QT_TRANSLATE_NOOP("ScheduleStore", "%1 is not a regular file."), strPath);
    case EStoreCause::BadValue: return BadValueText(fault.value, strPath);
    case EStoreCause::Empty: return WithPath(QT_TRANSLATE_NOOP("ScheduleStore", "%1 is empty."), strPath);
    case EStoreCause::NotSchedule:
        return WithPath(QT_TRANSLATE_NOOP("ScheduleStore", "%1 is not a schedule file."), strPath);
    }
    return {};
}
