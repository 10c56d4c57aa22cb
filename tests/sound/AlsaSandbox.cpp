#include "AlsaSandbox.h"

#include <QDir>
#include <QFile>

CAlsaSandbox::CAlsaSandbox(Sink sink)
{
    QDir(m_dir.path()).mkdir(QStringLiteral("alsa"));
    QFile rc(m_dir.filePath(QStringLiteral("alsa/asoundrc")));
    if (!rc.open(QIODevice::WriteOnly))
        return;
    if (sink == Sink::WavFile)
        rc.write(QStringLiteral("pcm.!default { type file; slave.pcm \"null\"; file \"%1\"; format \"wav\" }\n")
                     .arg(WavPath())
                     .toUtf8());
    else if (sink == Sink::NoCard)
        rc.write("pcm.!default { type hw; card 99 }\n");
    else
        rc.write("pcm.!default { type hw; card \"NoSuchCard\" }\n");
}

QProcessEnvironment CAlsaSandbox::Environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}
