#include "AlsaSandbox.h"
#include "CdImage.h"
#include "SignalMeasures.h"
#include "WavFile.h"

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

    // Runs the player to its end; false when it did not end by itself.
    bool RunPlayer(const QStringList& args)
    {
        QProcess player;
        player.setProcessEnvironment(m_sandbox.Environment());
        player.start(QStringLiteral(DOZEMARK_CDPLAYER), QStringList{QStringLiteral("--no-dialog")} + args);
        const bool bEnded = player.waitForFinished(20000);
        if (!bEnded)
            player.kill();
        m_nExitCode = player.exitStatus() == QProcess::NormalExit ? player.exitCode() : -1;
        m_errors = player.readAllStandardError();
        return bEnded;
    }

    QTemporaryDir m_dir;
    QString m_strCue;
    CAlsaSandbox m_sandbox{CAlsaSandbox::Sink::WavFile};
    int m_nExitCode = -1;
    QByteArray m_errors;
};

} // namespace

TEST_F(CdPlayerProgramTest, PlaysTheWholeChosenTrack)
{
    ASSERT_TRUE(RunPlayer({QStringLiteral("--"), m_strCue + QStringLiteral("/"), QStringLiteral("2")}));
    EXPECT_EQ(m_nExitCode, 0) << m_errors.toStdString();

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
    }
}
