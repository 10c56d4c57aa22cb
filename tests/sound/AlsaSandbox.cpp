/*
 * Writes an ALSA configuration that redefines the default device, and builds an environment that
 * leads a child process to it. Each constructor composes the text for one kind of device and ends
 * in WriteConfig; Environment() then points XDG_CONFIG_HOME at the same directory, where ALSA
 * looks for alsa/asoundrc.
 */
#include "AlsaSandbox.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

CAlsaSandbox::CAlsaSandbox(Sink sink)
{
    // The "!" replaces an existing default instead of merging with it. The null slave discards the
    // sound while the file plugin keeps a copy.
    if (sink == Sink::WavFile)
        WriteConfig(QStringLiteral("pcm.!default { type file; slave.pcm \"null\"; file \"%1\"; format \"wav\" }\n")
                        .arg(WavPath())
                        .toUtf8());
    else if (sink == Sink::NoCard)
        WriteConfig("pcm.!default { type hw; card 99 }\n");
    else if (sink == Sink::UnknownCard)
        WriteConfig("pcm.!default { type hw; card \"NoSuchCard\" }\n");
    else if (sink == Sink::UnreadFifo)
        WriteFileSink(UnreadFifo());
    else
        WriteFileSink(QStringLiteral("|head -c %1 > /dev/null").arg(kShortPipeBytes));
}

QString CAlsaSandbox::UnreadFifo()
{
    // Should the pipe not be made, the plugin writes a plain file, which
    // never blocks, and the test that counts on it fails.
    const QString strPath = m_dir.filePath(QStringLiteral("unread.fifo"));
    mkfifo(QFile::encodeName(strPath).constData(), 0600);
    return strPath;
}

// A name starting with "|" is run as a command fed through a pipe. With head, the reader leaves
// after kShortPipeBytes, so later writes meet a closed pipe.
void CAlsaSandbox::WriteFileSink(const QString& strFile)
{
    WriteConfig(QStringLiteral("pcm.!default { type file; slave.pcm \"null\"; file \"%1\"; format \"raw\" }\n")
                    .arg(strFile)
                    .toUtf8());
}

CAlsaSandbox::CAlsaSandbox(const QString& strCardModule, unsigned nMaxBufferBytes)
{
    // pcm_type names the library that ALSA loads for the type "clocked"; log and max_buffer_bytes
    // are settings handed to it.
    WriteConfig(QStringLiteral("pcm_type.clocked { lib \"%1\" }\n"
                               "pcm.!default { type clocked; log \"%2\"; max_buffer_bytes %3 }\n")
                    .arg(strCardModule, CardLogPath())
                    .arg(nMaxBufferBytes)
                    .toUtf8());
}

void CAlsaSandbox::WriteConfig(const QByteArray& config)
{
    // The directory must come first, since opening a file for writing does not create its parent.
    QDir(m_dir.path()).mkdir(QStringLiteral("alsa"));
    QFile rc(m_dir.filePath(QStringLiteral("alsa/asoundrc")));
    if (rc.open(QIODevice::WriteOnly))
        rc.write(config);
}

QProcessEnvironment CAlsaSandbox::Environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.path());
    // Offscreen lets a Qt program run without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}
