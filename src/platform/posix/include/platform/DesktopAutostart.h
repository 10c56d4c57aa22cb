#pragma once

#include "alarm/Autostart.h"

#include <QString>

// The autostart entry as a desktop entry:
// $XDG_CONFIG_HOME/autostart/dozemark.desktop, or ~/.config/autostart/...
// when XDG_CONFIG_HOME is unset, empty or not an absolute path.
//
// Write creates the folder; the file is replaced in one step, so a failed
// write leaves the previous entry as it was. It refuses, writing nothing, a
// schedule file whose name is not UTF-8: the entry is UTF-8 and could not
// name it.
class CDesktopAutostart : public CAutostart {
public:
    // strProgram: the program the entry starts.
    explicit CDesktopAutostart(QString strProgram);

    bool Exists() override;
    bool Write(const std::string& strScheduleFile) override;
    bool Remove() override;
    std::string Path() override;

    // The entry's text. Exec runs strProgram with --run, --minimized and the
    // schedule file (made absolute), each quoted so that the desktop hands
    // them over exactly as they are.
    static QString EntryText(const QString& strProgram, const QString& strScheduleFile);

private:
    static QString FilePath();

    QString m_strProgram;
};
