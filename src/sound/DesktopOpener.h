#pragma once

#include "Opener.h"

#include <QString>

// Opens targets the way the desktop does, always in a process of its own
// that is left running:
// - a CD track entry (a path whose last part is TrackNN.cda, as CdTrackPath
//   builds it) starts the CD player program with the arguments "--", the
//   drive (the path before the entry, without its trailing "/") and the
//   track number (NN without leading zeros);
// - an http: or https: address is handed to xdg-open as it stands;
// - any other path is made absolute and handed to xdg-open as a file:// URL
//   in which every byte but letters, digits, "-._~" and "/" is
//   percent-encoded.
// Programs get their arguments directly, never through a shell, so any name
// is only ever a name.
class CDesktopOpener : public COpener {
public:
    // strCdPlayer is the CD player program to start. Empty: the
    // dozemark-cdplayer beside this program, else the one on PATH.
    explicit CDesktopOpener(QString strCdPlayer = {});
    // False for an empty target, or when the program could not be started.
    bool Open(const std::string& strTarget) override;

private:
    QString CdPlayer() const;

    QString m_strCdPlayer;
};
