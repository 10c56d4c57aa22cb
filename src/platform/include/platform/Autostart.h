#pragma once

#include <QString>

// The entry that starts Dozemark at login, armed and in the notification
// area, with a schedule file.
class CAutostart {
public:
    virtual ~CAutostart() = default;
    // Whether there is an entry, whoever wrote it.
    virtual bool Exists() = 0;
    // Writes the entry for the schedule file, replacing any. False when it
    // was not written, with why in *pError (when given), a sentence for the
    // user; the previous entry is then left as it was.
    virtual bool Write(const QString& strScheduleFile, QString* pError) = 0;
    // True when no entry is left, including when there was none.
    virtual bool Remove() = 0;
    // Where the entry is, for messages.
    virtual QString Path() = 0;
};
