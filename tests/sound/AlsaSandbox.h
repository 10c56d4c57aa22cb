#pragma once

#include <QProcessEnvironment>
#include <QTemporaryDir>

// A private ALSA set-up for a child process: XDG_CONFIG_HOME names a folder
// whose alsa/asoundrc replaces the "default" PCM, either by a sink that
// writes everything played into a WAV file, by a card that does not exist
// (card 99, or a card by a name that ALSA itself complains about), by the
// clocked test card (ClockedCard.cpp), which plays in real time, or by a
// device that hangs or breaks:
//  - UnreadFifo writes raw sound into a named pipe that nobody opens for
//    reading, so the device's set-up, which opens the file, never returns,
//    as with a sound server that is stuck;
//  - ShortPipe writes raw sound into a pipe to a command that reads
//    kShortPipeBytes and exits, so the write after that fails on a broken
//    pipe, and each time the device is opened again the command runs anew.
class CAlsaSandbox {
public:
    enum class Sink { WavFile, NoCard, UnknownCard, UnreadFifo, ShortPipe };
    static constexpr unsigned kShortPipeBytes = 200000;

    explicit CAlsaSandbox(Sink sink);
    // The clocked card, loaded from strCardModule; its buffer holds at most
    // nMaxBufferBytes.
    CAlsaSandbox(const QString& strCardModule, unsigned nMaxBufferBytes);

    // The file that the WavFile sink writes.
    QString WavPath() const { return m_dir.filePath(QStringLiteral("out.wav")); }
    // The clocked card's log of events.
    QString CardLogPath() const { return m_dir.filePath(QStringLiteral("card.log")); }
    // This process's environment with the sandbox's configuration and the
    // offscreen Qt platform.
    QProcessEnvironment Environment() const;

private:
    void WriteConfig(const QByteArray& config);
    // Makes the named pipe that UnreadFifo writes into; returns its path.
    QString UnreadFifo();
    // The file plugin writing raw sound into strFile.
    void WriteFileSink(const QString& strFile);

    QTemporaryDir m_dir;
};
