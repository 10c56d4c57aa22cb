#pragma once

#include "alarm/TimeZone.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

// The zone file of the system (/etc/localtime): a change to it, or to the
// link it is, is told; Switch makes the C library read it again. A zone
// given by TZ when the program started is the user's own and is kept: then
// nothing is told.
class CSystemTimeZone : public QObject, public CTimeZone {
    Q_OBJECT
public:
    explicit CSystemTimeZone(QString strZoneFile = QStringLiteral("/etc/localtime"));
    // With bFollow, the zone file is followed whatever TZ says, for tests.
    CSystemTimeZone(QString strZoneFile, bool bFollow);

    void SetChangedHandler(std::function<void()> onChanged) override;
    void Switch() override;

private:
    // What the zone file is now: where its link leads and what it holds.
    QByteArray Signature() const;
    void OnMaybeChanged();

    QString m_strZoneFile;
    bool m_bFollow;
    QFileSystemWatcher m_watcher;
    QByteArray m_signature;
    std::function<void()> m_onChanged;
    bool m_bOtherSpelling = false; // the spelling of TZ last set, so that each switch differs
};
