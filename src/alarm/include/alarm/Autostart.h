#pragma once

#include <string>

// The entry that starts Dozemark at login, armed and in the notification
// area, with a schedule file.
class CAutostart {
public:
    virtual ~CAutostart() = default;
    // Whether there is an entry, whoever wrote it.
    virtual bool Exists() = 0;
    // Writes the entry for the schedule file (UTF-8; a name that is not
    // UTF-8 text is refused), replacing any. False when it was not written;
    // the previous entry is then left as it was.
    virtual bool Write(const std::string& strScheduleFile) = 0;
    // True when no entry is left, including when there was none.
    virtual bool Remove() = 0;
    // Where the entry is, for messages (UTF-8).
    virtual std::string Path() = 0;
};
