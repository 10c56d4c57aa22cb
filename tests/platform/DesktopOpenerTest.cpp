#include "platform/DesktopOpener.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Stand-ins for xdg-open (first on PATH) and for the CD player: each writes
// its arguments, NUL-terminated, to <name>.args in the test's folder.
class DesktopOpenerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        MakeRecorder(QStringLiteral("xdg-open"));
        MakeRecorder(QStringLiteral("cdplayer"));
        qputenv("PATH", m_dir.path().toLocal8Bit() + ":" + m_oldPath);
    }

    void TearDown() override { qputenv("PATH", m_oldPath); }

    void MakeRecorder(const QString& strName)
    {
        QFile script(m_dir.filePath(strName));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        const QString strOut = m_dir.filePath(strName);
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\0' \"$@\" > '%1.tmp' && mv '%1.tmp' '%1.args'\n")
                         .arg(strOut)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The arguments that the named stand-in was started with, waiting for
    // it up to nWaitMs; nothing when it was not started. Forgets them.
    std::optional<QStringList> Recorded(const QString& strName, int nWaitMs = 5000)
    {
        QFile args(m_dir.filePath(strName + QStringLiteral(".args")));
        for (int nWaited = 0; nWaited < nWaitMs && !args.exists(); nWaited += 20)
            QThread::msleep(20);
        if (!args.open(QIODevice::ReadOnly))
            return std::nullopt;
        QStringList list = QString::fromUtf8(args.readAll()).split(QLatin1Char('\0'));
        list.removeLast();
        args.remove();
        return list;
    }

    QTemporaryDir m_dir;
    const QByteArray m_oldPath = qgetenv("PATH");
    CDesktopOpener m_opener{m_dir.filePath(QStringLiteral("cdplayer"))};
};

} // namespace

TEST_F(DesktopOpenerTest, FileIsOneArgumentHoldingItsEncodedUrl)
{
    const struct {
        const char* pszPath;
        const char* pszUrl;
    } kCases[] = {
        {"/tmp/x/-my song;'\".mp3", "file:///tmp/x/-my%20song%3B%27%22.mp3"},
        {"/tmp/x/r\xc3\xa9veil #1 $(ls) & `id`.ogg", "file:///tmp/x/r%C3%A9veil%20%231%20%24%28ls%29%20%26%20%60id%60.ogg"},
        {"/tmp/x/--help", "file:///tmp/x/--help"},
        {"/home/me/MyTrack01.cda", "file:///home/me/MyTrack01.cda"},
        {"/home/me/Track01.cda.mp3", "file:///home/me/Track01.cda.mp3"},
    };
    for (const auto& c : kCases) {
        EXPECT_TRUE(m_opener.Open(c.pszPath)) << c.pszPath;
        EXPECT_EQ(Recorded(QStringLiteral("xdg-open")), QStringList{QString::fromUtf8(c.pszUrl)}) << c.pszPath;
    }
}

TEST_F(DesktopOpenerTest, RelativePathIsMadeAbsolute)
{
    const QString strOldDir = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    const bool bStarted = m_opener.Open("wake up/alarm.wav");
    QDir::setCurrent(strOldDir);
    EXPECT_TRUE(bStarted);
    EXPECT_EQ(Recorded(QStringLiteral("xdg-open")),
              QStringList{QStringLiteral("file://") + m_dir.path() + QStringLiteral("/wake%20up/alarm.wav")});
}

TEST_F(DesktopOpenerTest, WebAddressIsPassedAsItIs)
{
    for (const char* pszAddress : {"https://example.org/wake?x=1&y=%20two", "HTTP://example.org/a b"}) {
        EXPECT_TRUE(m_opener.Open(pszAddress)) << pszAddress;
        EXPECT_EQ(Recorded(QStringLiteral("xdg-open")), QStringList{QString::fromUtf8(pszAddress)}) << pszAddress;
    }
}

TEST_F(DesktopOpenerTest, TrackEntryStartsTheCdPlayerWithDriveAndTrackNumber)
{
    const struct {
        const char* pszEntry;
        QStringList args;
    } kCases[] = {
        {"/dev/sr0/Track02.cda", {"--", "/dev/sr0", "2"}},
        {"/tmp/my discs/disc.cue/Track10.cda", {"--", "/tmp/my discs/disc.cue", "10"}},
        {"/dev/sr1/track07.CDA", {"--", "/dev/sr1", "7"}},
        {"/dev/sr0/Track00.cda", {"--", "/dev/sr0", "0"}},
        {"Track01.cda", {"--", "", "1"}},
    };
    for (const auto& c : kCases) {
        EXPECT_TRUE(m_opener.Open(c.pszEntry)) << c.pszEntry;
        EXPECT_EQ(Recorded(QStringLiteral("cdplayer")), c.args) << c.pszEntry;
    }
    EXPECT_EQ(Recorded(QStringLiteral("xdg-open"), 500), std::nullopt);
}

TEST_F(DesktopOpenerTest, FailsWhenNothingCanBeStarted)
{
    EXPECT_FALSE(CDesktopOpener(m_dir.filePath(QStringLiteral("no-player"))).Open("/dev/sr0/Track01.cda"));
    EXPECT_FALSE(m_opener.Open(""));
    qputenv("PATH", m_dir.filePath(QStringLiteral("empty")).toLocal8Bit());
    EXPECT_FALSE(m_opener.Open("/tmp/x/song.mp3"));
}

namespace {

// A stand-in that prints $STANDIN_ERR on its error output and exits with
// $STANDIN_STATUS.
void MakeFailingStandIn(const QString& strPath)
{
    QFile script(strPath);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n[ -n \"$STANDIN_ERR\" ] && echo \"$STANDIN_ERR\" >&2\nexit \"${STANDIN_STATUS:-0}\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// What a watched opening reported within nWaitMs; nothing when it reported
// nothing. Fails the test if the report came from inside Open().
std::optional<std::string> WatchedFailure(COpener& opener, const std::string& strTarget, int nWaitMs = 3000)
{
    std::optional<std::string> failure;
    bool bInsideOpen = true;
    bool bReportedInside = false;
    opener.Open(strTarget, [&](const std::string& strWhy) {
        bReportedInside = bInsideOpen;
        failure = strWhy;
    });
    bInsideOpen = false;
    QElapsedTimer timer;
    timer.start();
    while (!failure && timer.elapsed() < nWaitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_FALSE(bReportedInside) << strTarget;
    return failure;
}

} // namespace

TEST_F(DesktopOpenerTest, WatchedOpeningReportsWhyItFailed)
{
    MakeFailingStandIn(m_dir.filePath(QStringLiteral("xdg-open")));
    const QString strSong = m_dir.filePath(QStringLiteral("song.ogg"));
    QFile(strSong).open(QIODevice::WriteOnly);
    const struct {
        const char* pszStatus;
        const char* pszErr;
        std::optional<std::string> failure;
    } kCases[] = {
        {"0", "", std::nullopt},
        {"2", "", "The file does not exist."},
        {"3", "xdg-open: no method available", "No program is associated with this kind of file."},
        {"4", "", "The program associated with it could not open it."},
        {"9", "first line\nthe player's own words", "the player's own words"},
        {"9", "", "The program that opens it ended with status 9."},
    };
    for (const auto& c : kCases) {
        qputenv("STANDIN_STATUS", c.pszStatus);
        qputenv("STANDIN_ERR", c.pszErr);
        EXPECT_EQ(WatchedFailure(m_opener, strSong.toStdString(), c.failure ? 3000 : 500), c.failure) << c.pszStatus;
    }
    qunsetenv("STANDIN_STATUS");
    qunsetenv("STANDIN_ERR");
}

TEST_F(DesktopOpenerTest, WatchedOpeningOfNothingOrAMissingFileFailsWithoutAProgram)
{
    EXPECT_EQ(WatchedFailure(m_opener, ""), "No media file has been chosen.");
    EXPECT_EQ(WatchedFailure(m_opener, m_dir.filePath(QStringLiteral("gone.ogg")).toStdString()),
              "The file does not exist.");
    EXPECT_EQ(Recorded(QStringLiteral("xdg-open"), 300), std::nullopt);
    CDesktopOpener noPlayer(m_dir.filePath(QStringLiteral("no-player")));
    EXPECT_EQ(WatchedFailure(noPlayer, "/dev/sr0/Track01.cda"),
              "The program " + m_dir.filePath(QStringLiteral("no-player")).toStdString() + " could not be started.");
}

TEST_F(DesktopOpenerTest, WatchedCdPlayerTellsWhyInsteadOfShowingItsOwnMessage)
{
    EXPECT_EQ(WatchedFailure(m_opener, "/dev/sr0/Track03.cda", 300), std::nullopt);
    EXPECT_EQ(Recorded(QStringLiteral("cdplayer")), QStringList({"--no-dialog", "--", "/dev/sr0", "3"}));
    MakeFailingStandIn(m_dir.filePath(QStringLiteral("cdplayer")));
    qputenv("STANDIN_STATUS", "1");
    qputenv("STANDIN_ERR", "No audio CD is in /dev/sr0.");
    EXPECT_EQ(WatchedFailure(m_opener, "/dev/sr0/Track03.cda"), "No audio CD is in /dev/sr0.");
    qunsetenv("STANDIN_STATUS");
    qunsetenv("STANDIN_ERR");
}

TEST_F(DesktopOpenerTest, PathBytesThatAreNotUtf8ReachTheUrlUnchanged)
{
    const std::string strLatin1 = m_dir.filePath(QStringLiteral("caf")).toStdString() + "\xe9.ogg";
    EXPECT_TRUE(m_opener.Open(strLatin1));
    EXPECT_EQ(Recorded(QStringLiteral("xdg-open")).value_or(QStringList()).join(u'|').toStdString(),
              "file://" + m_dir.filePath(QStringLiteral("caf%E9.ogg")).toStdString());
}
