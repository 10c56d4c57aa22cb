#include "platform/DesktopOpener.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {

// Keeps the event loop going until bDone or nTimeoutMs; bDone's last value.
template <class Condition>
bool WaitFor(Condition bDone, int nTimeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!bDone() && timer.elapsed() < nTimeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return bDone();
}

// Whether the process runs (a zombie does not).
bool IsRunning(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype nState = line.lastIndexOf(')') + 2;
    return nState < line.size() && line[nState] != 'Z' && line[nState] != 'X';
}

// Watched openings made one after the other and left to run together; each
// record keeps every verdict told, with its time since that Open().
class CVerdicts {
public:
    struct CRecord {
        std::vector<std::string> verdicts;
        qint64 nFirstMs = -1;
        bool bInsideOpen = false;
        bool bToldInsideOpen = false;
        bool bBegun = false;
    };

    CVerdicts() { m_sinceFirst.start(); }

    const CRecord& Open(COpener& opener, const std::string& strTarget)
    {
        CRecord& record = m_records.emplace_back();
        QElapsedTimer sinceOpen;
        sinceOpen.start();
        record.bInsideOpen = true;
        record.bBegun = opener.Open(strTarget, [&record, sinceOpen](const std::string& strFailure) {
            if (record.verdicts.empty())
                record.nFirstMs = sinceOpen.elapsed();
            record.bToldInsideOpen |= record.bInsideOpen;
            record.verdicts.push_back(strFailure);
        });
        record.bInsideOpen = false;
        m_nLastOpenMs = m_sinceFirst.elapsed();
        return record;
    }

    // Until each opening has its verdict.
    bool WaitForAll()
    {
        return WaitFor(
            [this] { return std::ranges::all_of(m_records, [](const CRecord& r) { return !r.verdicts.empty(); }); },
            COpener::kVerdictMs + 1000);
    }

    // Until the last opening's deadline is well past, so that a second
    // verdict would have come.
    void WaitOutDeadlines()
    {
        WaitFor([this] { return m_sinceFirst.elapsed() > m_nLastOpenMs + COpener::kVerdictMs + 500; },
                COpener::kVerdictMs + 60000);
    }

private:
    std::deque<CRecord> m_records;
    QElapsedTimer m_sinceFirst;
    qint64 m_nLastOpenMs = 0;
};

// A fake desktop: stand-in programs first on PATH (bin/), the user's
// entries in home/applications, the system's in sys/applications, the
// files to open in files/. Stand-in players write their arguments,
// NUL-terminated, to bin/<name>.args, and beside it what else they saw:
// their parent (.ppid), folder (.pwd) and open descriptors (.fds).
class DesktopOpenerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char* pszDir : {"bin", "home/applications", "sys/applications", "files"})
            ASSERT_TRUE(QDir(m_dir.path()).mkpath(QString::fromLatin1(pszDir)));
        MakePlayer(QStringLiteral("xdg-open"));
        MakePlayer(QStringLiteral("cdplayer"));
        // Answers with $STANDIN_ENTRY; "fail" fails, "hang" hangs with a
        // child, both telling their process ids in xdg-mime.pids.
        MakeScript(QStringLiteral("xdg-mime"), "printf '%s\\0' \"$@\" > \"$0.args\"\n"
                                               "case \"$STANDIN_ENTRY\" in\n"
                                               "fail) exit 1 ;;\n"
                                               "hang) sleep 60 & echo $$ $! > \"$0.pids\"; wait; exit 0 ;;\n"
                                               "esac\n"
                                               "echo \"$STANDIN_ENTRY\"\n");
        qputenv("PATH", Bin().toLocal8Bit() + ":" + m_oldPath);
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("home")).toLocal8Bit());
        // The system's own folder stays for the MIME database.
        qputenv("XDG_DATA_DIRS", m_dir.filePath(QStringLiteral("sys")).toLocal8Bit() + ":/usr/share");
    }

    void TearDown() override
    {
        // Names that are not UTF-8 are beyond QTemporaryDir.
        std::filesystem::remove_all(m_dir.filePath(QStringLiteral("files")).toStdString());
        for (const auto& [pszName, value] : m_oldEnvironment)
            if (value)
                qputenv(pszName, *value);
            else
                qunsetenv(pszName);
        qunsetenv("STANDIN_ENTRY");
    }

    QString Bin() const { return m_dir.filePath(QStringLiteral("bin")); }

    void MakeScript(const QString& strName, const QByteArray& body)
    {
        QFile script(Bin() + QLatin1Char('/') + strName);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n" + body);
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A stand-in player that records what it got, then runs tail.
    void MakePlayer(const QString& strName, const QByteArray& tail = {})
    {
        MakeScript(strName, "echo $PPID > \"$0.ppid\"; pwd > \"$0.pwd\"; ls /proc/$$/fd > \"$0.fds\"\n"
                            "printf '%s\\0' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n"
                                + tail);
    }

    // The arguments that the named stand-in was started with, waiting for
    // it up to nWaitMs; nothing when it was not started. Forgets them.
    std::optional<QByteArrayList> RecordedBytes(const QString& strName, int nWaitMs = 5000)
    {
        QFile args(Bin() + QLatin1Char('/') + strName + QStringLiteral(".args"));
        for (int nWaited = 0; nWaited < nWaitMs && !args.exists(); nWaited += 20)
            QThread::msleep(20);
        if (!args.open(QIODevice::ReadOnly))
            return std::nullopt;
        QByteArrayList list = args.readAll().split('\0');
        list.removeLast();
        args.remove();
        return list;
    }

    std::optional<QStringList> Recorded(const QString& strName, int nWaitMs = 5000)
    {
        const std::optional<QByteArrayList> bytes = RecordedBytes(strName, nWaitMs);
        if (!bytes)
            return std::nullopt;
        QStringList list;
        for (const QByteArray& arg : *bytes)
            list << QString::fromUtf8(arg);
        return list;
    }

    // What the named stand-in recorded beside its arguments, trimmed.
    QByteArray Seen(const QString& strName, const char* pszWhat) const
    {
        QFile file(Bin() + QLatin1Char('/') + strName + QLatin1Char('.') + QLatin1String(pszWhat));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    }

    // Writes a desktop entry to home/ or sys/ + strPath.
    void WriteEntry(const QString& strPath, const QByteArray& content)
    {
        QFile entry(m_dir.filePath(strPath));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(entry).path()));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write(content);
    }

    // A file to open, by the bytes of its name in files/.
    std::string MakeFile(const std::string& strName, const QByteArray& content = "x")
    {
        const std::string strPath = m_dir.filePath(QStringLiteral("files/")).toStdString() + strName;
        FILE* pFile = std::fopen(strPath.c_str(), "w");
        EXPECT_TRUE(pFile);
        if (pFile) {
            std::fwrite(content.constData(), 1, content.size(), pFile);
            std::fclose(pFile);
        }
        return strPath;
    }

    QTemporaryDir m_dir;
    const QByteArray m_oldPath = qgetenv("PATH");
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_oldEnvironment = [] {
        std::vector<std::pair<const char*, std::optional<QByteArray>>> old;
        for (const char* pszName : {"PATH", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
            old.emplace_back(pszName,
                             qEnvironmentVariableIsSet(pszName) ? std::optional(qgetenv(pszName)) : std::nullopt);
        return old;
    }();
    CDesktopOpener m_opener{m_dir.filePath(QStringLiteral("bin/cdplayer"))};
};

} // namespace

// ---------------------------------------------------------------------------
// Unwatched: handed over and left alone

TEST_F(DesktopOpenerTest, FileIsOneArgumentHoldingItsEncodedUrl)
{
    const struct {
        const char* pszPath;
        const char* pszUrl;
    } kCases[] = {
        {"/tmp/x/-my song;'\".mp3", "file:///tmp/x/-my%20song%3B%27%22.mp3"},
        {"/tmp/x/r\xc3\xa9veil #1 $(ls) & `id`.ogg",
         "file:///tmp/x/r%C3%A9veil%20%231%20%24%28ls%29%20%26%20%60id%60.ogg"},
        {"/tmp/x/--help", "file:///tmp/x/--help"},
        {"/tmp/x/caf\xe9.ogg", "file:///tmp/x/caf%E9.ogg"},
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

// ---------------------------------------------------------------------------
// Watched files: the associated program is started by this opener

// Every opening runs at once; each must have exactly one verdict, success,
// and its program the arguments its Exec line gives, also when the program
// ends at once with 0 (it handed the file over), runs past the deadline, or
// ends with a failure only after it. How entries are found and read and
// their Exec lines expanded is DesktopEntryTest's.
TEST_F(DesktopOpenerTest, StartsTheAssociatedProgramWithTheFile)
{
    const QByteArray files = m_dir.filePath(QStringLiteral("files/")).toUtf8();
    const QByteArray work = m_dir.filePath(QStringLiteral("files")).toUtf8();
    const struct {
        const char* pszEntry;  // xdg-mime's answer
        const char* pszFile;   // where the entry is
        QByteArray content;    // its text
        const char* pszPlayer; // the program its Exec line names
        QByteArray tail;       // what the player does after recording
        std::string strName;   // the file opened, in files/
        QByteArrayList args;   // what the player must get
        // clang-format off
    } kCases[] = {
        {"dozemark-plain.desktop", "home/applications/dozemark-plain.desktop",
         "[Desktop Entry]\nType=Application\nExec=player-plain %f\n", "player-plain", "",
         "my \"quoted\" 'song' caf\xe9.ogg", {files + "my \"quoted\" 'song' caf\xe9.ogg"}},
        {"acme-tools-url.desktop", "sys/applications/acme/tools-url.desktop",
         "[Desktop Entry]\nExec = player-url --play %u\n", "player-url", "", "b b\xe9.ogg",
         {"--play", "file://" + QByteArray(files).toPercentEncoding("/") + "b%20b%E9.ogg"}},
        // The first entry that is found; Path is the program's folder.
        {"gone.desktop;dozemark-second.desktop", "home/applications/dozemark-second.desktop",
         "[Other]\nExec=wrong\n[Desktop Entry]\nPath=" + work + "\nExec=player-second %f\n", "player-second",
         "", "e.ogg", {files + "e.ogg"}},
        // Handed over to a player that runs already.
        {"dozemark-hands-over.desktop", "home/applications/dozemark-hands-over.desktop",
         "[Desktop Entry]\nExec=player-hands-over %f\n", "player-hands-over", "exit 0\n", "h.ogg",
         {files + "h.ogg"}},
        // Its end with a failure after the deadline is no failure of the opening.
        {"dozemark-dies.desktop", "home/applications/dozemark-dies.desktop",
         "[Desktop Entry]\nExec=player-dies %f\n", "player-dies", "echo $$ > \"$0.pid\"; sleep 6; exit 3\n",
         "f.ogg", {files + "f.ogg"}},
        // Still playing at the deadline: left alone.
        {"dozemark-stays.desktop", "home/applications/dozemark-stays.desktop",
         "[Desktop Entry]\nExec=player-stays %f\n", "player-stays", "echo $$ > \"$0.pid\"; exec sleep 60\n",
         "g.ogg", {files + "g.ogg"}},
    };
    // clang-format on
    // A descriptor this program leaves inheritable must not reach them.
    const int nLeaked = ::fcntl(STDERR_FILENO, F_DUPFD, 100);
    ASSERT_GE(nLeaked, 100);

    CVerdicts verdicts;
    std::vector<const CVerdicts::CRecord*> records;
    for (const auto& c : kCases) {
        WriteEntry(QString::fromLatin1(c.pszFile), c.content);
        MakePlayer(QString::fromLatin1(c.pszPlayer), c.tail);
        qputenv("STANDIN_ENTRY", c.pszEntry);
        records.push_back(&verdicts.Open(m_opener, MakeFile(c.strName)));
    }
    qputenv("STANDIN_ENTRY", "");
    const auto& web = verdicts.Open(m_opener, "https://example.org/wake up");
    verdicts.WaitOutDeadlines();
    ::close(nLeaked);

    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        const auto& c = kCases[i];
        const QString strPlayer = QString::fromLatin1(c.pszPlayer);
        EXPECT_EQ(records[i]->verdicts, std::vector<std::string>{""}) << c.pszEntry;
        EXPECT_TRUE(records[i]->bBegun) << c.pszEntry;
        EXPECT_FALSE(records[i]->bToldInsideOpen) << c.pszEntry;
        EXPECT_LE(records[i]->nFirstMs, COpener::kVerdictMs) << c.pszEntry;
        EXPECT_EQ(RecordedBytes(strPlayer, 0), c.args) << c.pszEntry;
        EXPECT_NE(Seen(strPlayer, "ppid").toInt(), ::getpid()) << c.pszEntry;
        EXPECT_FALSE(Seen(strPlayer, "fds").split('\n').contains(QByteArray::number(nLeaked))) << c.pszEntry;
    }
    EXPECT_EQ(Seen(QStringLiteral("player-second"), "pwd"), work);
    const pid_t nDied = Seen(QStringLiteral("player-dies"), "pid").toInt();
    EXPECT_GT(nDied, 0);
    EXPECT_TRUE(WaitFor([nDied] { return !IsRunning(nDied); }, 3000));
    const pid_t nStays = Seen(QStringLiteral("player-stays"), "pid").toInt();
    ASSERT_GT(nStays, 0);
    EXPECT_TRUE(IsRunning(nStays));
    ::kill(nStays, SIGKILL);

    EXPECT_EQ(web.verdicts, std::vector<std::string>{""});
    EXPECT_EQ(Recorded(QStringLiteral("xdg-open"), 0), QStringList{"https://example.org/wake up"});
}

// The kind asked for is the file's, by its content when its name does not
// tell.
TEST_F(DesktopOpenerTest, AsksXdgMimeForTheKindOfTheFile)
{
    const std::string strFile = MakeFile("alarm", QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16));
    CVerdicts verdicts;
    verdicts.Open(m_opener, strFile);
    ASSERT_TRUE(verdicts.WaitForAll());
    const std::optional<QStringList> args = Recorded(QStringLiteral("xdg-mime"), 0);
    ASSERT_TRUE(args);
    ASSERT_EQ(args->size(), 3);
    EXPECT_EQ(args->mid(0, 2), QStringList({"query", "default"}));
    EXPECT_TRUE(args->at(2).startsWith(QLatin1String("audio/"))) << args->at(2).toStdString();
    EXPECT_EQ(args->at(2), QMimeDatabase().mimeTypeForFile(QString::fromStdString(strFile)).name());
}

// Every failure is told once, from the event loop, and a hung xdg-mime
// within the time allowed; it and what it started are killed. A program
// that fails or crashes soon after it started has not opened the file.
TEST_F(DesktopOpenerTest, FailsWhenNoProgramCanBeStarted)
{
    WriteEntry(QStringLiteral("home/applications/missing-program.desktop"),
               "[Desktop Entry]\nExec=no-such-player %f\n");
    WriteEntry(QStringLiteral("home/applications/open-quote.desktop"), "[Desktop Entry]\nExec=player \"%f\n");
    WriteEntry(QStringLiteral("home/applications/fails.desktop"), "[Desktop Entry]\nExec=player-fails %f\n");
    WriteEntry(QStringLiteral("home/applications/crashes.desktop"), "[Desktop Entry]\nExec=player-crashes %f\n");
    MakePlayer(QStringLiteral("player"));
    MakePlayer(QStringLiteral("player-fails"), "sleep 1; exit 3\n");
    MakePlayer(QStringLiteral("player-crashes"), "kill -SEGV $$\n");
    const std::string strCrashed = "The program player-crashes stopped unexpectedly right after it started ("
                                   + QString::fromLocal8Bit(::strsignal(SIGSEGV)).toStdString() + ").";
    const std::string strFile = MakeFile("song.ogg");
    const char* const pszNoProgram = "No program is associated with this kind of file.";
    const struct {
        const char* pszCase;
        std::string strTarget;
        const char* pszEntry; // xdg-mime's answer
        QByteArray path;      // PATH while opening
        bool bBegun;
        std::string strFailure;
    } kCases[] = {
        {"nothing chosen", "", "", {}, false, "No media file has been chosen."},
        {"missing file", strFile + ".gone", "", {}, false, "The file does not exist."},
        {"unreachable file", strFile + "/x", "", {}, false, "The file cannot be reached: Not a directory."},
        {"no answer", strFile, "", {}, true, pszNoProgram},
        {"xdg-mime fails", strFile, "fail", {}, true, pszNoProgram},
        {"no xdg-mime", strFile, "x.desktop", m_dir.filePath(QStringLiteral("empty")).toLocal8Bit(), false,
         pszNoProgram},
        {"entry not found", strFile, "nowhere.desktop", {}, true, pszNoProgram},
        {"unfinished quote", strFile, "open-quote.desktop", {}, true, pszNoProgram},
        {"program missing",
         strFile,
         "missing-program.desktop",
         {},
         true,
         "The program no-such-player could not be started."},
        {"program fails",
         strFile,
         "fails.desktop",
         {},
         true,
         "The program player-fails failed right after it started (exit status 3)."},
        {"program crashes", strFile, "crashes.desktop", {}, true, strCrashed},
        {"no xdg-open", "https://example.org/", "", m_dir.filePath(QStringLiteral("empty")).toLocal8Bit(), false,
         "The program xdg-open could not be started."},
        {"xdg-mime hangs", strFile, "hang", {}, true, "The desktop did not answer in time."},
    };
    const QByteArray path = qgetenv("PATH");
    CVerdicts verdicts;
    std::vector<const CVerdicts::CRecord*> records;
    for (const auto& c : kCases) {
        qputenv("STANDIN_ENTRY", c.pszEntry);
        qputenv("PATH", c.path.isEmpty() ? path : c.path);
        records.push_back(&verdicts.Open(m_opener, c.strTarget));
    }
    qputenv("PATH", path);
    verdicts.WaitOutDeadlines();

    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        const auto& c = kCases[i];
        EXPECT_EQ(records[i]->verdicts, std::vector<std::string>{c.strFailure}) << c.pszCase;
        EXPECT_EQ(records[i]->bBegun, c.bBegun) << c.pszCase;
        EXPECT_FALSE(records[i]->bToldInsideOpen) << c.pszCase;
        EXPECT_LE(records[i]->nFirstMs, COpener::kVerdictMs) << c.pszCase;
    }
    EXPECT_EQ(Recorded(QStringLiteral("player"), 0), std::nullopt);
    const QList<QByteArray> hung = Seen(QStringLiteral("xdg-mime"), "pids").split(' ');
    ASSERT_EQ(hung.size(), 2);
    for (const QByteArray& pid : hung)
        EXPECT_TRUE(WaitFor([nPid = pid.toInt()] { return !IsRunning(nPid); }, 1000)) << pid.toStdString();
}

// ---------------------------------------------------------------------------
// Watched CD tracks: the CD player's "playing" is the success

TEST_F(DesktopOpenerTest, CdPlayerSucceedsOncePlayingAndFailsWithItsReason)
{
    const struct {
        const char* pszPlayer;
        QByteArray tail; // after recording its arguments
        bool bBegun;
        const char* pszFailure;
    } kCases[] = {
        {"cd-plays", "echo $$ > \"$0.pid\"; echo playing; exec sleep 60\n", true, ""},
        {"cd-plays-then-fails", "echo playing; sleep 1; echo 'Can not read.' >&2; exit 1\n", true, ""},
        {"cd-no-disc", "echo 'warming up'; echo 'No audio CD is in /dev/sr0.' >&2; exit 1\n", true,
         "No audio CD is in /dev/sr0."},
        {"cd-crashes", "kill -SEGV $$\n", true, "The program that opens it stopped unexpectedly."},
        {"cd-quiet-end", "exit 0\n", true, "The CD player ended before it began playing."},
        {"cd-hangs", "echo $$ > \"$0.pid\"; printf play; exec sleep 60\n", true,
         "The CD player did not begin playing in time."},
        {"cd-missing", "", false, ""},
    };
    std::deque<CDesktopOpener> openers;
    CVerdicts verdicts;
    std::vector<const CVerdicts::CRecord*> records;
    for (const auto& c : kCases) {
        const QString strPlayer = QString::fromLatin1(c.pszPlayer);
        if (!c.tail.isEmpty())
            MakePlayer(strPlayer, c.tail);
        records.push_back(&verdicts.Open(openers.emplace_back(Bin() + QLatin1Char('/') + strPlayer),
                                         "/dev/sr0/Track03.cda"));
    }
    verdicts.WaitOutDeadlines();

    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        const auto& c = kCases[i];
        const std::string strFailure = c.bBegun ? c.pszFailure
                                                : "The program " + Bin().toStdString() + "/" + c.pszPlayer
                                                      + " could not be started.";
        EXPECT_EQ(records[i]->verdicts, std::vector<std::string>{strFailure}) << c.pszPlayer;
        EXPECT_EQ(records[i]->bBegun, c.bBegun) << c.pszPlayer;
        EXPECT_FALSE(records[i]->bToldInsideOpen) << c.pszPlayer;
        EXPECT_LE(records[i]->nFirstMs, COpener::kVerdictMs) << c.pszPlayer;
        if (c.bBegun) {
            EXPECT_EQ(Recorded(QString::fromLatin1(c.pszPlayer), 0),
                      QStringList({"--no-dialog", "--", "/dev/sr0", "3"}))
                << c.pszPlayer;
        }
    }
    // The one that plays is left playing; the one that never began is gone.
    const pid_t nPlays = Seen(QStringLiteral("cd-plays"), "pid").toInt();
    ASSERT_GT(nPlays, 0);
    EXPECT_TRUE(IsRunning(nPlays));
    const pid_t nHangs = Seen(QStringLiteral("cd-hangs"), "pid").toInt();
    ASSERT_GT(nHangs, 0);
    EXPECT_TRUE(WaitFor([nHangs] { return !IsRunning(nHangs); }, 1000));
    // Ended where the event loop does not see it, the player is reaped by
    // its opener as that goes, which the sanitizers' leak check tells.
    ::kill(nPlays, SIGKILL);
    for (int i = 0; i < 100 && IsRunning(nPlays); ++i)
        QThread::msleep(10);
    EXPECT_FALSE(IsRunning(nPlays));
}
