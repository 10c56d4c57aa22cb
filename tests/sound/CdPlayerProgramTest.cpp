#include "AlsaSandbox.h"
#include "CdImage.h"
#include "FifoListener.h"
#include "SignalMeasures.h"
#include "WavFile.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// dozemark-cdplayer run as the opener runs it, with its sound going into a
// WAV file and its messages printed instead of shown.

namespace {

class CdPlayerProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_strCue = QString::fromStdString(WriteCdImage(m_dir.path().toStdString(), {440, 1000, 0}, 2));
    }

    // Runs the player with --no-dialog to its end; false when it did not
    // end by itself.
    bool RunPlayer(const QStringList& args)
    {
        return RunPlayerIn(m_sandbox.Environment(), QStringList{QStringLiteral("--no-dialog")} + args);
    }

    // The same with the environment given; m_nExitCode is -1 when the
    // player ended by a signal.
    bool RunPlayerIn(const QProcessEnvironment& env, const QStringList& args)
    {
        QProcess player;
        player.setProcessEnvironment(env);
        player.start(QStringLiteral(DOZEMARK_CDPLAYER), args);
        const bool bEnded = player.waitForFinished(20000);
        if (!bEnded)
            player.kill();
        m_nExitCode = player.exitStatus() == QProcess::NormalExit ? player.exitCode() : -1;
        m_errors = player.readAllStandardError();
        m_output = player.readAllStandardOutput();
        return bEnded;
    }

    // The sandbox without any display: no X11 or Wayland server, and the
    // Qt platform as given (nullptr: Qt's default).
    QProcessEnvironment NoDisplay(const char* pszPlatform, const char* pszDisplay = nullptr) const
    {
        QProcessEnvironment env = m_sandbox.Environment();
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (pszDisplay)
            env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(pszDisplay));
        if (pszPlatform)
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(pszPlatform));
        return env;
    }

    QTemporaryDir m_dir;
    QString m_strCue;
    CAlsaSandbox m_sandbox{CAlsaSandbox::Sink::WavFile};
    int m_nExitCode = -1;
    QByteArray m_errors;
    QByteArray m_output;
};

} // namespace

TEST_F(CdPlayerProgramTest, PlaysTheWholeChosenTrack)
{
    ASSERT_TRUE(RunPlayer({QStringLiteral("--"), m_strCue + QStringLiteral("/"), QStringLiteral("2")}));
    EXPECT_EQ(m_nExitCode, 0) << m_errors.toStdString();
    EXPECT_EQ(m_output, "playing\n");

    const std::optional<CWav> wav = ReadWav(m_sandbox.WavPath().toStdString());
    ASSERT_TRUE(wav);
    ASSERT_EQ(wav->nRate, 44100u);
    ASSERT_EQ(wav->nChannels, 2u);
    EXPECT_EQ(wav->samples.size(), 2u * 2 * 44100);
    EXPECT_NEAR(ZeroCrossingFrequency(wav->Channel(0), wav->nRate), 1000, 5);
    EXPECT_NEAR(ZeroCrossingFrequency(wav->Channel(1), wav->nRate), 1000, 5);
}

TEST_F(CdPlayerProgramTest, TrackTheDiscDoesNotHoldEndsWithAMessage)
{
    const struct {
        QString strDrive;
        const char* pszTrack;
        const char* pszMessage;
    } kCases[] = {
        {m_strCue, "3", "has no audio track 3"}, // a data track
        {m_strCue, "4", "has no audio track 4"},
        {m_strCue, "0", "has no audio track 0"},
        {m_dir.filePath(QStringLiteral("missing.cue")), "1", "Can't open the CD drive"},
        {m_strCue, "two", "Usage:"},
    };
    for (const auto& c : kCases) {
        ASSERT_TRUE(RunPlayer({c.strDrive, QString::fromLatin1(c.pszTrack)})) << c.pszTrack;
        EXPECT_EQ(m_nExitCode, 1) << c.pszTrack;
        EXPECT_TRUE(m_errors.contains(c.pszMessage)) << m_errors.toStdString();
        EXPECT_EQ(m_output, "") << c.pszTrack;
    }
}

// Without a sound device the disc is read but nothing plays: no "playing".
TEST_F(CdPlayerProgramTest, NoSoundDeviceEndsWithAMessageAndWithoutPlaying)
{
    const CAlsaSandbox noCard(CAlsaSandbox::Sink::NoCard);
    ASSERT_TRUE(RunPlayerIn(noCard.Environment(), {QStringLiteral("--no-dialog"), m_strCue, QStringLiteral("1")}));
    EXPECT_EQ(m_nExitCode, 1);
    EXPECT_TRUE(m_errors.contains("Can't open the sound device.")) << m_errors.toStdString();
    EXPECT_EQ(m_output, "");
}

// "playing" comes as soon as the sound does, not when the track ends: the
// sink takes the sound only at the pace of real playback.
TEST_F(CdPlayerProgramTest, SaysPlayingAsSoonAsTheTrackSounds)
{
    constexpr std::size_t kBytesPerSecond = 44100 * 4;
    QTemporaryDir dir;
    const std::string strCue = WriteCdImage(dir.path().toStdString(), {440}, 10);
    CFifoListener listener(m_sandbox.WavPath().toStdString(), kBytesPerSecond);
    ASSERT_TRUE(listener.IsValid());

    QProcess player;
    player.setProcessEnvironment(m_sandbox.Environment());
    player.start(QStringLiteral(DOZEMARK_CDPLAYER),
                 {QStringLiteral("--no-dialog"), QString::fromStdString(strCue), QStringLiteral("1")});
    ASSERT_TRUE(player.waitForStarted());
    while (!player.canReadLine() && player.waitForReadyRead(8000)) {
    }
    EXPECT_EQ(player.readLine(), "playing\n") << player.readAllStandardError().toStdString();
    EXPECT_EQ(player.state(), QProcess::Running);
    EXPECT_LT(listener.BytesHeard(), 5 * kBytesPerSecond);
    player.kill();
    player.waitForFinished();
    listener.Join();
}

// Without a display --no-dialog plays the track without a window; Qt's
// default platform and xcb both count as no display without a server.
TEST_F(CdPlayerProgramTest, WithoutADisplayPlaysWithoutAWindow)
{
    for (const char* pszPlatform : {static_cast<const char*>(nullptr), "xcb"}) {
        QFile::remove(m_sandbox.WavPath());
        const QStringList args{QStringLiteral("--no-dialog"), m_strCue, QStringLiteral("1")};
        ASSERT_TRUE(RunPlayerIn(NoDisplay(pszPlatform), args));
        EXPECT_EQ(m_nExitCode, 0) << m_errors.toStdString();

        const std::optional<CWav> wav = ReadWav(m_sandbox.WavPath().toStdString());
        ASSERT_TRUE(wav);
        EXPECT_EQ(wav->samples.size(), 2u * 2 * 44100);
        EXPECT_NEAR(ZeroCrossingFrequency(wav->Channel(0), wav->nRate), 440, 5);
    }
}

// Without a display the player neither shows a message box nor aborts: it
// prints why it cannot play and ends with status 1.
TEST_F(CdPlayerProgramTest, WithoutADisplayMessagesArePrinted)
{
    const QString strMissing = m_dir.filePath(QStringLiteral("missing.cue"));
    const struct {
        const char* pszPlatform;
        const char* pszDisplay;
        QStringList args;
        const char* pszMessage;
    } kCases[] = {
        {nullptr, nullptr, {"--no-dialog", strMissing, "1"}, "Can't open the CD drive"},
        {"xcb", nullptr, {"--no-dialog", strMissing, "1"}, "Can't open the CD drive"},
        {nullptr, nullptr, {"--no-dialog", m_strCue, "two"}, "Usage:"},
        {nullptr, nullptr, {m_strCue, "1"}, "no display to show the player on"},
        {"xcb", nullptr, {strMissing, "1"}, "no display to show the player on"},
        // A display that is named but not there shows only when Qt tries it.
        {nullptr, ":4242", {m_strCue, "1"}, "Can't open the display."},
    };
    for (const auto& c : kCases) {
        const std::string strCase = c.args.join(QLatin1Char(' ')).toStdString();
        ASSERT_TRUE(RunPlayerIn(NoDisplay(c.pszPlatform, c.pszDisplay), c.args)) << strCase;
        EXPECT_EQ(m_nExitCode, 1) << strCase;
        EXPECT_TRUE(m_errors.contains(c.pszMessage)) << strCase << ": " << m_errors.toStdString();
    }
}
