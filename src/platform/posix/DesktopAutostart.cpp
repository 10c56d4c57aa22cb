#include "platform/DesktopAutostart.h"

#include "XdgHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

// One argument of an Exec line: a literal "%" doubled, since "%" starts a
// field code; quoted in double quotes when it holds a reserved character,
// with '"', '`', '$' and '\' escaped inside them; then the escapes of a
// string value on top ("\" doubled, line breaks and tabs written as \n, \r
// and \t), which the desktop undoes before the quoting.
QString ExecArgument(QString strArg)
{
    strArg.replace(QLatin1Char('%'), QLatin1String("%%"));
    static const QString kReserved = QStringLiteral(" \t\n\r\"'\\><~|&;$*?#`()");
    const bool bQuote = strArg.isEmpty()
        || std::any_of(strArg.cbegin(), strArg.cend(), [](QChar c) { return kReserved.contains(c); });
    if (bQuote) {
        QString strQuoted = QStringLiteral("\"");
        for (const QChar c : strArg) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
                strQuoted += QLatin1Char('\\');
            strQuoted += c;
        }
        strArg = strQuoted + QLatin1Char('"');
    }
    QString strValue;
    for (const QChar c : strArg) {
        switch (c.unicode()) {
        case '\\': strValue += QLatin1String("\\\\"); break;
        case '\n': strValue += QLatin1String("\\n"); break;
        case '\r': strValue += QLatin1String("\\r"); break;
        case '\t': strValue += QLatin1String("\\t"); break;
        default: strValue += c; break;
        }
    }
    return strValue;
}

// The text with each lone surrogate, which UTF-8 cannot hold, as U+FFFD.
QString WithoutLoneSurrogates(QString str)
{
    for (qsizetype i = 0; i < str.size(); ++i) {
        if (str[i].isHighSurrogate() && i + 1 < str.size() && str[i + 1].isLowSurrogate())
            ++i;
        else if (str[i].isSurrogate())
            str[i] = QChar::ReplacementCharacter;
    }
    return str;
}

} // namespace

CDesktopAutostart::CDesktopAutostart(QString strProgram) : m_strProgram(std::move(strProgram)) {}

QString CDesktopAutostart::Path()
{
    return XdgHome("XDG_CONFIG_HOME", QLatin1String(".config")) + QLatin1String("/autostart/dozemark.desktop");
}

QString CDesktopAutostart::EntryText(const QString& strProgram, const QString& strScheduleFile)
{
    const QStringList args{strProgram, QStringLiteral("--run"), QStringLiteral("--minimized"),
                           QFileInfo(strScheduleFile).absoluteFilePath()};
    QStringList exec;
    for (const QString& strArg : args)
        exec << ExecArgument(strArg);
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Dozemark\n"
                          "Comment=Arms the week's alarms at login\n"
                          "Exec=%1\n"
                          "Icon=dozemark\n"
                          "Terminal=false\n")
        .arg(exec.join(QLatin1Char(' ')));
}

bool CDesktopAutostart::Write(const QString& strScheduleFile, QString* pError)
{
    const QString strPath = Path();
    const auto fail = [&](const QString& strError) {
        if (pError)
            *pError = strError;
        return false;
    };
    const QString strShownFile = WithoutLoneSurrogates(strScheduleFile);
    if (strShownFile != strScheduleFile) {
        return fail(QCoreApplication::translate("Autostart",
                                                "The login entry cannot name %1: the name is not UTF-8 text. "
                                                "Save the week under another name to arm it at login.")
                        .arg(strShownFile));
    }
    const QString strWriteFailed =
        QCoreApplication::translate("Autostart", "The login entry %1 could not be written.").arg(strPath);
    if (!QDir().mkpath(QFileInfo(strPath).path()))
        return fail(strWriteFailed);
    QSaveFile file(strPath);
    if (!file.open(QIODevice::WriteOnly))
        return fail(strWriteFailed);
    file.write(EntryText(m_strProgram, strScheduleFile).toUtf8());
    return file.commit() || fail(strWriteFailed);
}

bool CDesktopAutostart::Remove()
{
    QFile file(Path());
    return file.remove() || !Exists();
}

bool CDesktopAutostart::Exists()
{
    return QFileInfo::exists(Path());
}
