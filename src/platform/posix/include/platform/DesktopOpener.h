#pragma once

#include "alarm/Opener.h"

#include <QCoreApplication>
#include <QPointer>
#include <QString>

#include <vector>

class QProcess;

// Opens targets the way the desktop does, always in a process of its own.
//
// Unwatched, the target is handed over and left alone: a CD track entry (a
// path whose last part is TrackNN.cda, as CdTrackPath builds it) starts the
// CD player program with "--", the drive (the path before the entry,
// without its trailing "/") and the track number (NN without leading
// zeros); an http: or https: address goes to xdg-open as it stands; any
// other path goes to xdg-open as a file:// URL of its absolute path in
// which every byte but letters, digits, "-._~" and "/" is percent-encoded.
//
// Watched, the verdict is about starting the program only:
// - a file must be there; its kind (MIME type) names, through
//   "xdg-mime query default", the desktop entry whose Exec line is started
//   on its own with the file's absolute path (%f %F) or URL (%u %U). A
//   missing xdg-mime, no answer, or an entry that cannot be found or has
//   no Exec line means no program is associated. The program is watched
//   until kGiveUpMs after Open(): ending by then with a failure status or
//   by a signal is a failure, named with its status or signal; ending with
//   0 (a player that handed the file to one running already) or still
//   running then is success. How it ends later is not watched;
// - a web address is success once xdg-open has started;
// - a CD track entry starts the CD player with "--no-dialog" first and
//   watches it until it prints "playing" (success) or ends (its last line
//   of error output is the failure).
// Whatever has no verdict kGiveUpMs after Open() fails then: a hung
// xdg-mime is killed with everything it started, a CD player that has not
// begun playing is killed too.
//
// Path bytes are passed on as they are, valid UTF-8 or not. Programs get
// their arguments directly, never through a shell, so any name is only
// ever a name. No opened program is ever killed, not even when this
// program ends, so a player started by the opening keeps playing; a
// program started for a file is not even this program's child. The
// reasons for a failure are sentences in the user's language.
class CDesktopOpener : public COpener {
    Q_DECLARE_TR_FUNCTIONS(CDesktopOpener)

public:
    // Early enough that the verdict is in before kVerdictMs.
    static constexpr int kGiveUpMs = kVerdictMs - 500;

    // strCdPlayer is the CD player program to start. Empty: the
    // dozemark-cdplayer beside this program, else the one on PATH.
    explicit CDesktopOpener(QString strCdPlayer = {});
    // Reaps the CD players it started that have ended meanwhile.
    ~CDesktopOpener() override;
    CDesktopOpener(const CDesktopOpener&) = delete;
    CDesktopOpener& operator=(const CDesktopOpener&) = delete;
    // False for an empty target, or when the opening could not be begun.
    bool Open(const std::string& strTarget, CVerdict onVerdict = {}) override;

private:
    QString CdPlayer() const;

    QString m_strCdPlayer;
    // The CD players started, watched from the event loop until they end.
    std::vector<QPointer<QProcess>> m_cdPlayers;
};
