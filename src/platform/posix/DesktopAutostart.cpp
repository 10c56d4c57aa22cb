/*
 * Writes, finds and removes the desktop entry that starts the program with its schedule at login.
 * Write has EntryText build the text, in which each word of the command goes through ExecArgument,
 * and saves it where FilePath says. FilePath is worked out again at each call, so the only state
 * kept between calls is the program to start.
 */
#include "platform/DesktopAutostart.h"

#include "XdgHome.h"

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
    // An empty argument is quoted too, as it would otherwise vanish among the spaces that join the
    // command.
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
    // Has to follow the quoting, so that the backslashes added there are doubled as well: a$b
    // becomes "a\$b" above and "a\\$b" here.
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

} // namespace

CDesktopAutostart::CDesktopAutostart(QString strProgram) : m_strProgram(std::move(strProgram)) {}

QString CDesktopAutostart::FilePath()
{
    return XdgHome("XDG_CONFIG_HOME", QLatin1String(".config")) + QLatin1String("/autostart/dozemark.desktop");
}

std::string CDesktopAutostart::Path()
{
    return FilePath().toStdString();
}

QString CDesktopAutostart::EntryText(const QString& strProgram, const QString& strScheduleFile)
{
    // Made absolute against the folder that is current now, since the login may start the program
    // in another one.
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

bool CDesktopAutostart::Write(const std::string& strScheduleFile)
{
    const QString strFile = QString::fromStdString(strScheduleFile);
    // Bytes that are not valid UTF-8 do not survive the round trip; the entry would then name
    // another file, so nothing is written.
    if (strFile.toStdString() != strScheduleFile)
        return false;
    const QString strPath = FilePath();
    if (!QDir().mkpath(QFileInfo(strPath).path()))
        return false;
    // The text goes to a temporary file that replaces the entry only on commit, which also fails
    // if the write did. Until then the previous entry stays.
    QSaveFile file(strPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(EntryText(m_strProgram, strFile).toUtf8());
    return file.commit();
}

bool CDesktopAutostart::Remove()
{
    QFile file(FilePath());
    // Removing fails when there is no file, which still counts as success here.
    return file.remove() || !Exists();
}

bool CDesktopAutostart::Exists()
{
    return QFileInfo::exists(FilePath());
}
