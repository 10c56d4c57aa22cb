#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

// What a desktop entry says about starting its program: the keys Exec,
// Name, Icon and Path of its [Desktop Entry] group, as bytes.
struct CDesktopEntry {
    // The entry's file, for %k.
    QString strFile;
    QByteArray exec;
    QByteArray name;
    QByteArray icon;
    QByteArray workDir;

    bool operator==(const CDesktopEntry&) const = default;
};

// Reads the keys of the [Desktop Entry] group from an entry's text. Lines
// are trimmed; other groups, comments and lines without "=" are passed
// over; blanks around "=" go; the last of a key counts; a localized key
// ("Name[de]") is another key. Values have their escapes \s \n \t \r and
// \\ resolved; any other backslash is left for the Exec line's own quoting.
CDesktopEntry ParseDesktopEntry(QByteArrayView text, const QString& strFile);

// The entry's Exec line as the program and its arguments for one file:
// words split at unquoted blanks, "..." quoting with \" \` \$ \\ inside, a
// backslash outside quotes taking the next character as it is; %f %F give
// the path, %u %U its URL, %i "--icon ICON", %c the name, %k the entry's
// file, %% a "%"; other field codes give nothing. A word of field codes
// that give nothing is dropped. Without any of %f %F %u %U the path comes
// last. Nothing for an unfinished quote or an empty line.
std::optional<QByteArrayList> ExecArguments(const CDesktopEntry& entry, const QByteArray& path, const QByteArray& url);

// The folders desktop entries are looked up in, the user's first: the
// "applications" folders of strDataHome (else ~/.local/share under
// strHome) and of each folder of strDataDirs (else /usr/local/share and
// /usr/share), as the variables XDG_DATA_HOME and XDG_DATA_DIRS give them.
// Relative folders are passed over.
QStringList DesktopEntryDirs(const QString& strDataHome, const QString& strDataDirs, const QString& strHome);

// The first entry of xdg-mime's answer ("a.desktop;b.desktop") that is
// found in dirs and has an Exec line. An id "vendor-name.desktop" may also
// be the file "vendor/name.desktop", at any dash; the first folder that
// has the id's file hides the others, even when that file has no Exec line.
std::optional<CDesktopEntry> FindDesktopEntry(const QByteArray& answer, const QStringList& dirs);
