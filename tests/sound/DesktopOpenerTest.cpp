/*
 * Checks which program the opener starts for a given text, and with which arguments. Shell scripts
 * take the place of the real programs: each records its arguments in a file, which Recorded()
 * waits for, reads and deletes. A track entry goes to the CD player, while a file or web address
 * goes to xdg-open, so the tests tell the routes apart by which script left a record.
 */
#include "sound/DesktopOpener.h"

#include <QDir>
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
        // The old PATH stays behind the test's folder because the scripts themselves need mv.
        qputenv("PATH", m_dir.path().toLocal8Bit() + ":" + m_oldPath);
    }

    void TearDown() override { qputenv("PATH", m_oldPath); }

    void MakeRecorder(const QString& strName)
    {
        QFile script(m_dir.filePath(strName));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        const QString strOut = m_dir.filePath(strName);
        // The arguments go to a .tmp file that is then renamed, so a waiting test never reads a
        // half-written record.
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
        // The started program runs on its own, so its record may appear only after Open() has
        // returned.
        for (int nWaited = 0; nWaited < nWaitMs && !args.exists(); nWaited += 20)
            QThread::msleep(20);
        if (!args.open(QIODevice::ReadOnly))
            return std::nullopt;
        QStringList list = QString::fromUtf8(args.readAll()).split(QLatin1Char('\0'));
        // Each argument ends in NUL, so splitting "a\0b\0" gives "a", "b" and an empty piece,
        // dropped here.
        list.removeLast();
        // Without this the next case could read the record of the one before.
        args.remove();
        return list;
    }

    QTemporaryDir m_dir;
    // Read when the fixture is built, before SetUp() changes PATH.
    const QByteArray m_oldPath = qgetenv("PATH");
    // Takes its path from m_dir, which must be declared first.
    CDesktopOpener m_opener{m_dir.filePath(QStringLiteral("cdplayer"))};
};

} // namespace

TEST_F(DesktopOpenerTest, FileIsOneArgumentHoldingItsEncodedUrl)
{
    // The last two names only resemble track entries: one has letters before "Track", the other
    // does not end in .cda, so both open as files.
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
    // The current folder matters only during this call and is restored before the results are
    // checked.
    const bool bStarted = m_opener.Open("wake up/alarm.wav");
    QDir::setCurrent(strOldDir);
    EXPECT_TRUE(bStarted);
    EXPECT_EQ(Recorded(QStringLiteral("xdg-open")),
              QStringList{QStringLiteral("file://") + m_dir.path() + QStringLiteral("/wake%20up/alarm.wav")});
}

TEST_F(DesktopOpenerTest, WebAddressIsPassedAsItIs)
{
    // The second address keeps its capitals and its raw space.
    for (const char* pszAddress : {"https://example.org/wake?x=1&y=%20two", "HTTP://example.org/a b"}) {
        EXPECT_TRUE(m_opener.Open(pszAddress)) << pszAddress;
        EXPECT_EQ(Recorded(QStringLiteral("xdg-open")), QStringList{QString::fromUtf8(pszAddress)}) << pszAddress;
    }
}

TEST_F(DesktopOpenerTest, TrackEntryStartsTheCdPlayerWithDriveAndTrackNumber)
{
    // Leading zeros go, so Track02 gives "2", and the drive loses its final slash. An entry
    // without a folder gives an empty drive.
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
    // Nothing is expected, so the whole wait is spent; 500 ms keeps it short.
    EXPECT_EQ(Recorded(QStringLiteral("xdg-open"), 500), std::nullopt);
}

TEST_F(DesktopOpenerTest, FailsWhenNothingCanBeStarted)
{
    EXPECT_FALSE(CDesktopOpener(m_dir.filePath(QStringLiteral("no-player"))).Open("/dev/sr0/Track01.cda"));
    EXPECT_FALSE(m_opener.Open(""));
    // PATH now names a folder that does not exist, so xdg-open cannot be found; TearDown() puts it
    // back.
    qputenv("PATH", m_dir.filePath(QStringLiteral("empty")).toLocal8Bit());
    EXPECT_FALSE(m_opener.Open("/tmp/x/song.mp3"));
}
