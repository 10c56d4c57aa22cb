#pragma once

#include "platform/Opener.h"

#include <QCoreApplication>
#include <QString>

// Opens targets the way the desktop does, always in a process of its own:
// - a CD track entry (a path whose last part is TrackNN.cda, as CdTrackPath
//   builds it) starts the CD player program with the arguments "--", the
//   drive (the path before the entry, without its trailing "/") and the
//   track number (NN without leading zeros); a watched opening adds
//   "--no-dialog" first, so the player's complaint comes back as its error
//   output instead of a second message box;
// - an http: or https: address is handed to xdg-open as it stands;
// - any other path is made absolute and handed to xdg-open as a file:// URL
//   in which every byte but letters, digits, "-._~" and "/" is
//   percent-encoded. The path's bytes are used as they are, valid UTF-8 or
//   not.
// Programs get their arguments directly, never through a shell, so any name
// is only ever a name. An unwatched opening is left running on its own. A
// watched one is a child process whose failure (exit status not 0, a crash)
// is reported if it comes within kWatchMs of the start; after that it is
// ignored. No opened program is ever killed, not even when this program
// ends, so a player started by the opening keeps playing. The reasons for a
// failure are sentences in the user's language.
class CDesktopOpener : public COpener {
    Q_DECLARE_TR_FUNCTIONS(CDesktopOpener)

public:
    static constexpr int kWatchMs = 60000;

    // strCdPlayer is the CD player program to start. Empty: the
    // dozemark-cdplayer beside this program, else the one on PATH.
    explicit CDesktopOpener(QString strCdPlayer = {});
    // False for an empty target, or when the program could not be started.
    bool Open(const std::string& strTarget, CFailureReport onFailure = {}) override;

private:
    QString CdPlayer() const;

    QString m_strCdPlayer;
};
