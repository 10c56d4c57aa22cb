/*
 * Turns a list of desktop entry ids into the command line that opens a file. DesktopEntryDirs
 * gives the folders in order of precedence, FindDesktopEntry looks the ids up in them and parses
 * the first usable entry, and ExecArguments splits that entry's Exec value into arguments with the
 * file filled in. Escapes are undone in two layers: those of a string value while parsing, those
 * of the quoting while splitting. Values stay bytes throughout, so a path need not be valid UTF-8.
 */
#include "platform/DesktopEntry.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A string value with its escapes \s \n \t \r \\ resolved; any other
// backslash is left for the Exec line's own quoting.
QByteArray Unescaped(const QByteArray& value)
{
    QByteArray result;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char* pszMapped = nullptr;
        // A single pass consumes both characters of an escape, so an escaped backslash followed by
        // n stays a backslash and an n and does not become a line break. A backslash at the very
        // end is kept.
        if (value[i] == '\\' && i + 1 < value.size()) {
            switch (value[i + 1]) {
            case 's': pszMapped = " "; break;
            case 'n': pszMapped = "\n"; break;
            case 't': pszMapped = "\t"; break;
            case 'r': pszMapped = "\r"; break;
            case '\\': pszMapped = "\\"; break;
            default: break;
            }
        }
        if (pszMapped) {
            result += pszMapped;
            ++i;
        } else {
            result += value[i];
        }
    }
    return result;
}

// The file of the entry strId below strDir: "vendor-name.desktop" may also
// be "vendor/name.desktop", at any dash.
QString FindEntryFile(const QString& strDir, const QString& strId)
{
    const QString strFile = strDir + QLatin1Char('/') + strId;
    if (QFileInfo(strFile).isFile())
        return strFile;
    // For a-b-c.desktop this tries b-c.desktop in the folder a, which may split again at its own
    // dash, then c.desktop in the folder a-b.
    for (qsizetype n = strId.indexOf(QLatin1Char('-')); n > 0; n = strId.indexOf(QLatin1Char('-'), n + 1)) {
        const QString strSub = strDir + QLatin1Char('/') + strId.left(n);
        if (QFileInfo(strSub).isDir()) {
            const QString strFound = FindEntryFile(strSub, strId.mid(n + 1));
            if (!strFound.isEmpty())
                return strFound;
        }
    }
    return {};
}

} // namespace

// Reads only the [Desktop Entry] group, so the Exec of an action group is not taken for the main
// one. Keys are compared whole, which passes over translated ones such as Name[de]; of a repeated
// key the last value counts. Missing keys leave their fields empty.
CDesktopEntry ParseDesktopEntry(QByteArrayView text, const QString& strFile)
{
    CDesktopEntry entry{strFile, {}, {}, {}, {}};
    bool bInGroup = false;
    for (const QByteArray& rawLine : text.toByteArray().split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            bInGroup = line == "[Desktop Entry]";
            continue;
        }
        const qsizetype nEquals = line.indexOf('=');
        if (!bInGroup || line.startsWith('#') || nEquals < 0)
            continue;
        const QByteArray key = line.left(nEquals).trimmed();
        // Trimmed before the escapes are resolved, so a leading space written as \s survives.
        const QByteArray value = Unescaped(line.mid(nEquals + 1).trimmed());
        if (key == "Exec")
            entry.exec = value;
        else if (key == "Name")
            entry.name = value;
        else if (key == "Icon")
            entry.icon = value;
        else if (key == "Path")
            entry.workDir = value;
    }
    return entry;
}

// Splits Exec without a shell: with the path /m/a b.ogg, the value player --title "x y" %f gives
// player, --title, x y and /m/a b.ogg. Nothing is returned for an unclosed quote or an empty
// command.
std::optional<QByteArrayList> ExecArguments(const CDesktopEntry& entry, const QByteArray& path, const QByteArray& url)
{
    QByteArrayList args;
    QByteArray word;
    // Tells an empty argument from no argument: "" sets it and yields an empty word, while a run
    // of spaces yields none.
    bool bWord = false;
    bool bQuoted = false;
    bool bFileGiven = false;
    const auto endWord = [&] {
        if (bWord)
            args << word;
        word.clear();
        bWord = false;
    };
    const QByteArray& exec = entry.exec;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        const bool bLast = i + 1 == exec.size();
        if (bQuoted && c == '"') {
            // The word goes on after the closing quote, so a"b c"d is the one argument ab cd.
            bQuoted = false;
        } else if (bQuoted && c == '\\' && !bLast && QByteArrayView("\"`$\\").contains(exec[i + 1])) {
            // Inside quotes a backslash escapes only these four characters; before any other it is
            // kept as text.
            word += exec[++i];
        } else if (!bQuoted && (c == ' ' || c == '\t' || c == '\n')) {
            endWord();
        } else if (!bQuoted && c == '"') {
            bQuoted = bWord = true;
        } else if (!bQuoted && c == '\\' && !bLast) {
            word += exec[++i];
            bWord = true;
        } else if (c == '%' && !bLast) {
            // What a code inserts goes straight into the word and is not scanned again, so spaces
            // or quotes in a path cannot split it. The list forms F and U get the same single file
            // as f and u.
            switch (exec[++i]) {
            case '%':
                word += '%';
                bWord = true;
                break;
            case 'f':
            case 'F':
                word += path;
                bWord = bFileGiven = true;
                break;
            case 'u':
            case 'U':
                word += url;
                bWord = bFileGiven = true;
                break;
            case 'c':
                word += entry.name;
                bWord = true;
                break;
            case 'k':
                word += QFile::encodeName(entry.strFile);
                bWord = true;
                break;
            case 'i':
                if (!entry.icon.isEmpty()) {
                    // The icon takes two arguments of its own, so a word already begun is closed
                    // first.
                    endWord();
                    args << "--icon" << entry.icon;
                }
                break;
            // Any other code is dropped with its letter and starts no word, so one standing alone
            // leaves no empty argument.
            default: break;
            }
        } else {
            word += c;
            bWord = true;
        }
    }
    endWord();
    if (bQuoted || args.isEmpty())
        return std::nullopt;
    // A command without a file code gets the path as its last argument.
    if (!bFileGiven)
        args << path;
    return args;
}

QStringList DesktopEntryDirs(const QString& strDataHome, const QString& strDataDirs, const QString& strHome)
{
    QString strUserDir = strDataHome;
    // A relative or empty value counts as unset here; among the system folders below, relative
    // ones are dropped.
    if (!strUserDir.startsWith(QLatin1Char('/')))
        strUserDir = strHome + QStringLiteral("/.local/share");
    const QString strSystemDirs = strDataDirs.isEmpty() ? QStringLiteral("/usr/local/share/:/usr/share/") : strDataDirs;
    QStringList dirs{strUserDir};
    for (const QString& strDir : strSystemDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (strDir.startsWith(QLatin1Char('/')))
            dirs << strDir;
    for (QString& strDir : dirs)
        strDir += QStringLiteral("/applications");
    return dirs;
}

// Ids are tried in the order of the answer, each through all folders before the next. An entry
// that cannot be opened or has no Exec ends the search for its id, and the next id gets its turn.
std::optional<CDesktopEntry> FindDesktopEntry(const QByteArray& answer, const QStringList& dirs)
{
    for (const QByteArray& id : answer.trimmed().split(';')) {
        const QString strId = QString::fromUtf8(id.trimmed());
        if (!strId.endsWith(QLatin1String(".desktop")) || strId.contains(QLatin1Char('/')))
            continue;
        for (const QString& strDir : dirs) {
            const QString strFile = FindEntryFile(strDir, strId);
            if (strFile.isEmpty())
                continue;
            QFile file(strFile);
            if (file.open(QIODevice::ReadOnly)) {
                CDesktopEntry entry = ParseDesktopEntry(file.readAll(), strFile);
                if (!entry.exec.isEmpty())
                    return entry;
            }
            break; // the first one found hides the others
        }
    }
    return std::nullopt;
}
