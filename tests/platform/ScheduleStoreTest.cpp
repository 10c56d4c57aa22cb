/*
 * Runs the schedule file store against real files, links, FIFOs and devices, since its rules
 * concern what the file system holds. The tests prepare a temporary folder with Qt and plain
 * system calls, call Save, Load or the line break check, and compare the returned cause with the
 * expected one. Many then look at what is left on disk: the target's bytes, its mode and the
 * complete folder listing, where a forgotten temporary file would show. The fixture is built anew
 * for each test, so changes to its week or folder do not reach the next one.
 */
#include "platform/ScheduleFileStore.h"

#include "schedule/Week.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <future>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Real files in a fresh folder; the week has a distinct media path per day.
class ScheduleStoreTest : public ::testing::Test {
protected:
    // Deletes the folder and its contents when the fixture is destroyed, so the tests need no
    // cleanup of their own for names it can remove.
    QTemporaryDir m_dir;
    CWeek m_week = MakeWeek(CTime(2026, 12, 16, 7, 15, 42));
    // Three days after the moment m_week is made from, so loading does not happen at the moment of
    // the week's making.
    const CTime m_loadMoment{2026, 12, 19, 8, 0, 0};
    CScheduleFileStore m_store;

    // Gives day 0 "/music/day 0.ogg", day 1 "/music/day 1.ogg" and so on. With equal paths, a day
    // loaded into the wrong place would go unnoticed. The space also checks that a path is read to
    // the end of its line.
    ScheduleStoreTest()
    {
        for (std::size_t i = 0; i < m_week.size(); ++i)
            m_week[i].m_strMediaFile = "/music/day " + std::to_string(i) + ".ogg";
    }

    // Joins the name to the folder without touching the disk, so it also serves for files that do
    // not exist yet.
    QString Path(const QString& strName) const { return m_dir.filePath(strName); }
    // System calls and the store take names as bytes, so a QString has to be encoded first.
    static std::string Native(const QString& strPath) { return QFile::encodeName(strPath).toStdString(); }

    // The store on the names' bytes.
    EStoreCause Save(const QString& strPath, const CWeek& week) { return m_store.Save(Native(strPath), week); }
    // The week goes through by reference: a successful load fills the caller's object, and the
    // refusal tests check that the same object is unchanged.
    CStoreFault Load(const QString& strPath, CWeek& week, CTime loadMoment)
    {
        return m_store.Load(Native(strPath), week, loadMoment);
    }

    // Replaces whatever the file held. The file is closed on return, so the bytes are there for
    // the store to read. A failed ASSERT leaves this helper but not the calling test, which goes
    // on with the failure recorded.
    static void Write(const QString& strPath, const QByteArray& bytes)
    {
        QFile f(strPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // An unreadable or missing file gives the same empty result as an empty file, so callers
    // compare with text that is not empty.
    static QByteArray Bytes(const QString& strPath)
    {
        QFile f(strPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Uses lstat, so a link is described itself and not what it points to. If the call fails, the
    // failure is recorded and the zeroed struct returned, which passes for neither a regular file
    // nor a link.
    static struct stat Stat(const QString& strPath)
    {
        struct stat st {};
        EXPECT_EQ(::lstat(Native(strPath).c_str(), &st), 0) << strPath.toStdString();
        return st;
    }
    // Everything in the folder, hidden files, links and FIFOs included, by
    // the names' bytes (QDir leaves out names that are not UTF-8).
    static std::set<std::string> Entries(const QString& strFolder)
    {
        std::set<std::string> names;
        DIR* dir = ::opendir(Native(strFolder).c_str());
        EXPECT_NE(dir, nullptr) << strFolder.toStdString();
        // With a null dir the condition is null at once, so a folder that cannot be opened gives a
        // recorded failure and an empty set, not a crash.
        while (const dirent* entry = dir ? ::readdir(dir) : nullptr) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.insert(name);
        }
        if (dir)
            ::closedir(dir);
        return names;
    }
    static std::string LinkTarget(const QString& strLink)
    {
        std::string target(4096, '\0');
        // readlink adds no terminating zero and returns the length, so the buffer is cut to that
        // length; -1 for an error becomes an empty target.
        const ssize_t n = ::readlink(Native(strLink).c_str(), target.data(), target.size());
        target.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
        return target;
    }

    // Loads into a week of its own, so m_week stays the reference for what was saved. It compares
    // the media paths, which differ from day to day; the other fields are not looked at here.
    void ExpectHoldsTheWeek(const QString& strPath)
    {
        CWeek loaded = MakeWeek(m_loadMoment);
        ASSERT_EQ(Load(strPath, loaded, m_loadMoment).cause, EStoreCause::None) << strPath.toStdString();
        for (std::size_t i = 0; i < loaded.size(); ++i)
            EXPECT_EQ(loaded[i].m_strMediaFile, m_week[i].m_strMediaFile) << strPath.toStdString() << " day " << i;
    }
};

// Opening a FIFO for reading normally waits for a writer, and reading /dev/zero never reaches an
// end. Load therefore has to recognise such files by their type instead of trying to read them.
TEST_F(ScheduleStoreTest, LoadRefusesAnythingButARegularFileWithoutBlocking)
{
    const QString fifo = Path("fifo.dzm");
    ASSERT_EQ(::mkfifo(Native(fifo).c_str(), 0644), 0);
    const QString folder = Path("folder.dzm");
    ASSERT_TRUE(QDir().mkdir(folder));

    const struct {
        QString strPath;
        EStoreCause cause;
    } kCases[] = {
        {fifo, EStoreCause::NotRegular},
        {QStringLiteral("/dev/zero"), EStoreCause::NotRegular},
        {QStringLiteral("/dev/urandom"), EStoreCause::NotRegular},
        {folder, EStoreCause::IsFolder},
        {QStringLiteral("/"), EStoreCause::IsFolder},
    };
    for (const auto& c : kCases) {
        const std::string strPath = c.strPath.toStdString();
        CWeek week = m_week;
        // A mark that is not in m_week, to show that a refused load leaves the caller's week
        // alone.
        week[2].m_strMediaFile = "/kept.ogg";
        // Runs Load on another thread, so that a blocked call becomes a failure after five seconds
        // and does not hang the whole run. The lambda holds references to week and c, which is
        // sound because get() below waits for it before the iteration ends.
        auto loading = std::async(std::launch::async, [&] { return Load(c.strPath, week, m_loadMoment); });
        if (loading.wait_for(5s) != std::future_status::ready) {
            // A writer that comes and goes ends a blocked open or read of the FIFO.
            ::close(::open(Native(fifo).c_str(), O_WRONLY | O_NONBLOCK));
            // Records the failure without leaving the test, so that get() is still reached and the
            // thread is finished before week goes away.
            ADD_FAILURE() << "Load blocked on " << strPath;
        }
        // Has to come before the check of week: until get() returns, the other thread may still be
        // using it.
        EXPECT_EQ(loading.get().cause, c.cause) << strPath;
        EXPECT_EQ(week[2].m_strMediaFile, "/kept.ogg");
    }
}

// Each case damages one line of a good file. The fault must give the line counted from 1, the
// field and the offending text, and the week passed in must stay as it was.
TEST_F(ScheduleStoreTest, LoadRefusesAValueOutOfRangeNamingItsLineAndLeavesTheWeek)
{
    ASSERT_EQ(Save(Path("week.dzm"), m_week), EStoreCause::None);
    const QByteArray good = Bytes(Path("week.dzm"));
    // Lines end in CR LF, so splitting at the line feed leaves the carriage return on each piece.
    const QList<QByteArray> lines = good.split('\n');
    // Replaces line n (1-based) of the saved week.
    const auto with = [&](int nLine, const QByteArray& text) {
        QList<QByteArray> changed = lines;
        changed[nLine - 1] = text + '\r';
        return changed.join('\n');
    };
    // pszValue is the bad number alone, not its line: "07 60 00" is reported as Minute with "60".
    // The first case has more digits than an int can hold and must still be reported in full,
    // neither wrapped nor cut.
    const struct {
        QByteArray bytes;
        int nLine;
        EScheduleField field;
        const char* pszValue;
    } kCases[] = {
        {with(10, "99999999999999 00 00"), 10, EScheduleField::Hour, "99999999999999"},
        {with(1, "07 60 00"), 1, EScheduleField::Minute, "60"},
        {with(1, "07 00 61"), 1, EScheduleField::Second, "61"},
        {with(12, "-2"), 12, EScheduleField::Track, "-2"},
        {with(13, "0"), 13, EScheduleField::MediaKind, "0"},
        {with(59, "-5"), 59, EScheduleField::Drive, "-5"},
        {with(62, "2147483647"), 62, EScheduleField::BeepFreq, "2147483647"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nLine);
        Write(Path("bad.dzm"), c.bytes);
        CWeek week = m_week;
        // Set in memory after the file was saved, so the week that has to survive carries a change
        // of its own. It sits in the last day, near the lines that the last two cases damage.
        week[6].m_nBeepFreq = 1234;
        const CWeek before = week;
        const CStoreFault fault = Load(Path("bad.dzm"), week, m_loadMoment);
        EXPECT_EQ(fault.cause, EStoreCause::BadValue);
        EXPECT_EQ(fault.value.nLine, c.nLine);
        EXPECT_EQ(fault.value.field, c.field);
        EXPECT_EQ(fault.value.strValue, c.pszValue);
        for (std::size_t i = 0; i < week.size(); ++i) {
            EXPECT_EQ(week[i].m_time, before[i].m_time) << i;
            EXPECT_EQ(week[i].m_strMediaFile, before[i].m_strMediaFile) << i;
            EXPECT_EQ(week[i].m_nBeepFreq, before[i].m_nBeepFreq) << i;
        }
    }
    // The unchanged file still loads.
    Write(Path("good.dzm"), good);
    EXPECT_EQ(Load(Path("good.dzm"), m_week, m_loadMoment).cause, EStoreCause::None);
}

// The limit itself is allowed: a file of exactly kMaxFileSize bytes loads, and one byte more is
// refused.
TEST_F(ScheduleStoreTest, LoadReadsUpToOneMebibyteAndRefusesMore)
{
    ASSERT_EQ(Save(Path("week.dzm"), m_week), EStoreCause::None);
    ExpectHoldsTheWeek(Path("week.dzm"));

    // The same week followed by ignored lines up to the limit.
    QByteArray bytes = Bytes(Path("week.dzm"));
    // Appends as many line feeds as are missing. With a limit of 1048576 and a saved week of 600
    // bytes, that would be 1047976. The cast makes the subtraction signed, like the size of a
    // QByteArray.
    bytes.append(QByteArray(static_cast<qsizetype>(CScheduleStore::kMaxFileSize) - bytes.size(), '\n'));
    Write(Path("full.dzm"), bytes);
    ExpectHoldsTheWeek(Path("full.dzm"));

    // One more ignored line feed, so the size is the only thing that can make this file fail.
    bytes.append('\n');
    Write(Path("over.dzm"), bytes);
    CWeek week = m_week;
    week[2].m_strMediaFile = "/kept.ogg";
    EXPECT_EQ(Load(Path("over.dzm"), week, m_loadMoment).cause, EStoreCause::TooLarge);
    EXPECT_EQ(week[2].m_strMediaFile, "/kept.ogg");
}

// Replacing a file by renaming needs write permission on the folder, not on the file, so the
// system itself would not protect a read-only target. The store has to check this before it
// replaces anything.
TEST_F(ScheduleStoreTest, SaveRefusesTargetsItMayNotReplaceAndLeavesThemAlone)
{
    Write(Path("readonly.dzm"), "the old week\r\n");
    ASSERT_EQ(::chmod(Native(Path("readonly.dzm")).c_str(), 0444), 0);
    ASSERT_EQ(::symlink("readonly.dzm", Native(Path("link.dzm")).c_str()), 0);
    ASSERT_TRUE(QDir().mkdir(Path("folder.dzm")));
    ASSERT_EQ(::mkfifo(Native(Path("fifo.dzm")).c_str(), 0644), 0);
    // Taken after the setup and compared at the end, so that an added, renamed or missing entry
    // shows.
    const std::set<std::string> before = Entries(m_dir.path());

    // Root included: a file without any write bit is protected.
    for (const char* pszName : {"readonly.dzm", "link.dzm", "folder.dzm", "fifo.dzm"}) {
        const QString strPath = Path(QString::fromLatin1(pszName));
        // st_mode holds the file type as well as the permissions, so comparing it also finds a
        // link, folder or FIFO that was replaced by a regular file.
        const mode_t mode = Stat(strPath).st_mode;
        // Save gives AccessDenied for the folder and the FIFO as well, where Load tells them apart
        // as IsFolder and NotRegular.
        EXPECT_EQ(Save(strPath, m_week), EStoreCause::AccessDenied) << pszName;
        EXPECT_EQ(Stat(strPath).st_mode, mode) << pszName;
    }
    EXPECT_EQ(Bytes(Path("readonly.dzm")), "the old week\r\n");
    EXPECT_EQ(Entries(m_dir.path()), before);
}

TEST_F(ScheduleStoreTest, SaveThroughLinksReplacesTheFinalTargetAndKeepsTheLinks)
{
    ASSERT_TRUE(QDir().mkdir(Path("real")));
    Write(Path("real/old.dzm"), "the old week\r\n");
    // The first three cases replace this file, and the mode is checked after the loop, so it has
    // to survive each replacement.
    ASSERT_EQ(::chmod(Native(Path("real/old.dzm")).c_str(), 0640), 0);

    // The order matters, as later links run through earlier ones. The third case goes from abs.dzm
    // to real/up.dzm, then by "../rel.dzm", taken from inside real, to rel.dzm, and from there to
    // real/old.dzm.
    const struct {
        const char* pszLink;
        std::string target;
        const char* pszFinal;
    } cases[] = {
        {"rel.dzm", "real/old.dzm", "real/old.dzm"},
        // Relative to the link's own folder, through the link above.
        {"real/up.dzm", "../rel.dzm", "real/old.dzm"},
        {"abs.dzm", Native(Path("real/up.dzm")), "real/old.dzm"},
        // A dangling link gets its target created.
        {"dangling.dzm", "real/new.dzm", "real/new.dzm"},
    };
    for (const auto& c : cases) {
        const QString link = Path(QString::fromLatin1(c.pszLink));
        ASSERT_EQ(::symlink(c.target.c_str(), Native(link).c_str()), 0) << c.pszLink;
        // A different path for each case, so that the load below proves this save reached the file
        // and does not find the week of an earlier one.
        m_week[0].m_strMediaFile = std::string("/saved through ") + c.pszLink;
        EXPECT_EQ(Save(link, m_week), EStoreCause::None) << c.pszLink;
        EXPECT_TRUE(S_ISLNK(Stat(link).st_mode)) << c.pszLink;
        EXPECT_EQ(LinkTarget(link), c.target);
        EXPECT_TRUE(S_ISREG(Stat(Path(QString::fromLatin1(c.pszFinal))).st_mode)) << c.pszLink;
        ExpectHoldsTheWeek(Path(QString::fromLatin1(c.pszFinal)));
    }
    EXPECT_EQ(Stat(Path("real/old.dzm")).st_mode & 07777, 0640u);
    // The exact listings of both folders show that no temporary file stayed beside the links or
    // beside the targets.
    EXPECT_EQ(Entries(Path("real")), (std::set<std::string>{"new.dzm", "old.dzm", "up.dzm"}));
    EXPECT_EQ(Entries(m_dir.path()), (std::set<std::string>{"abs.dzm", "dangling.dzm", "real", "rel.dzm"}));
}

// In a world-writable sticky folder, a link is followed if it belongs to the saving user or to the
// folder's owner. This resembles the Linux rule for protected symlinks, but here a refusal has to
// come back as AccessDenied with the target unchanged.
TEST_F(ScheduleStoreTest, SaveFollowsALinkInASharedStickyFolderOnlyFromTheUserOrTheFolderOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a link to another user";
    constexpr uid_t kMe = 0;
    // Plain numbers are enough, as chown does not need an account to exist for an id.
    constexpr uid_t kOther = 65534;
    constexpr uid_t kThird = 65533;
    ASSERT_TRUE(QDir().mkdir(Path("real")));
    const QString target = Path("real/week.dzm");
    // World-writable: sticky and the user's, sticky and another's, plain.
    const struct {
        const char* pszName;
        mode_t mode;
        uid_t owner;
    } folders[] = {{"shared", 01777, kMe}, {"theirs", 01777, kOther}, {"open", 0777, kMe}};
    for (const auto& f : folders) {
        const QString folder = Path(QString::fromLatin1(f.pszName));
        ASSERT_TRUE(QDir().mkdir(folder));
        ASSERT_EQ(::chown(Native(folder).c_str(), f.owner, f.owner), 0);
        // chmod is not subject to the umask, unlike the mode given when a folder is made, so the
        // folder gets exactly these bits.
        ASSERT_EQ(::chmod(Native(folder).c_str(), f.mode), 0);
    }

    // In theirs/third.dzm the folder belongs to 65534, the link to 65533 and the saver is 0, so
    // neither match holds and the save is refused. The folder "open" lacks the sticky bit, so a
    // foreign link there is followed. The last two cases go through links made by earlier ones and
    // depend on this order.
    const struct {
        const char* pszLink;
        uid_t owner;
        // Where the link points, the target when empty.
        const char* pszTo;
        EStoreCause cause;
    } cases[] = {
        {"shared/mine.dzm", kMe, "", EStoreCause::None},
        {"shared/foreign.dzm", kOther, "", EStoreCause::AccessDenied},
        {"theirs/owners.dzm", kOther, "", EStoreCause::None},
        {"theirs/third.dzm", kThird, "", EStoreCause::AccessDenied},
        {"open/foreign.dzm", kOther, "", EStoreCause::None},
        // Every hop is checked: the second is the foreign one.
        {"open/to-foreign.dzm", kMe, "shared/foreign.dzm", EStoreCause::AccessDenied},
        {"shared/to-owners.dzm", kMe, "theirs/owners.dzm", EStoreCause::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszLink);
        // Written anew for each case: after a refusal the old text must still be there, and after
        // a success it must be gone.
        Write(target, "the old week\r\n");
        const QString link = Path(QString::fromLatin1(c.pszLink));
        const std::string to = *c.pszTo ? Native(Path(QString::fromLatin1(c.pszTo))) : Native(target);
        ASSERT_EQ(::symlink(to.c_str(), Native(link).c_str()), 0);
        // lchown changes the owner of the link itself; chown would follow it and change the
        // target.
        ASSERT_EQ(::lchown(Native(link).c_str(), c.owner, c.owner), 0);

        EXPECT_EQ(Save(link, m_week), c.cause);
        EXPECT_TRUE(S_ISLNK(Stat(link).st_mode));
        if (c.cause == EStoreCause::None)
            ExpectHoldsTheWeek(target);
        else
            EXPECT_EQ(Bytes(target), "the old week\r\n");
    }
    // No temporary file left anywhere.
    EXPECT_EQ(Entries(Path("real")), std::set<std::string>{"week.dzm"});
    EXPECT_EQ(Entries(Path("shared")), (std::set<std::string>{"foreign.dzm", "mine.dzm", "to-owners.dzm"}));
    EXPECT_EQ(Entries(Path("theirs")), (std::set<std::string>{"owners.dzm", "third.dzm"}));
    EXPECT_EQ(Entries(Path("open")), (std::set<std::string>{"foreign.dzm", "to-foreign.dzm"}));
}

TEST_F(ScheduleStoreTest, SaveThroughALinkToAnotherFileSystemWritesBesideTheTarget)
{
    QTemporaryDir other(QStringLiteral("/dev/shm/dozemark-test-XXXXXX"));
    // The validity check comes first, as Stat on a folder that was not created would record a
    // failure instead of letting the test be skipped.
    if (!other.isValid() || Stat(other.path()).st_dev == Stat(m_dir.path()).st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    const QString target = other.filePath(QStringLiteral("week.dzm"));
    Write(target, "the old week\r\n");
    ASSERT_EQ(::symlink(Native(target).c_str(), Native(Path("link.dzm")).c_str()), 0);

    // A temporary file beside the link could not be renamed across.
    EXPECT_EQ(Save(Path("link.dzm"), m_week), EStoreCause::None);
    ExpectHoldsTheWeek(target);
    EXPECT_TRUE(S_ISLNK(Stat(Path("link.dzm")).st_mode));
    // Nothing may be left on either file system, neither beside the target nor beside the link.
    EXPECT_EQ(Entries(other.path()), std::set<std::string>{"week.dzm"});
    EXPECT_EQ(Entries(m_dir.path()), std::set<std::string>{"link.dzm"});
}

// A missing final file is fine when its folder exists, as the dangling link above shows. Here the
// folder "missing" is absent too, so there is nowhere to create the file, and the second link
// points to itself and never reaches a target.
TEST_F(ScheduleStoreTest, SaveThroughABrokenLinkChainFails)
{
    const struct {
        const char* pszLink;
        const char* pszTarget;
        EStoreCause cause;
    } cases[] = {
        {"nowhere.dzm", "missing/week.dzm", EStoreCause::NotFound},
        {"loop.dzm", "loop.dzm", EStoreCause::BadPath},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(::symlink(c.pszTarget, Native(Path(QString::fromLatin1(c.pszLink))).c_str()), 0);
        EXPECT_EQ(Save(Path(QString::fromLatin1(c.pszLink)), m_week), c.cause) << c.pszLink;
    }
    EXPECT_EQ(Entries(m_dir.path()), (std::set<std::string>{"loop.dzm", "nowhere.dzm"}));
}

TEST_F(ScheduleStoreTest, SaveKeepsModeAndOwnerOfAReplacedFileAndHonoursTheUmask)
{
    Write(Path("kept.dzm"), "the old week\r\n");
    ASSERT_EQ(::chmod(Native(Path("kept.dzm")).c_str(), 0640), 0);
    EXPECT_EQ(Save(Path("kept.dzm"), m_week), EStoreCause::None);
    EXPECT_EQ(Stat(Path("kept.dzm")).st_mode & 07777, 0640u);
    ExpectHoldsTheWeek(Path("kept.dzm"));

    // A new file with the usual 0666 under umask 027 becomes 0640. A temporary file's private 0600
    // kept after the rename would fail this check. The umask belongs to the whole process, so it
    // is restored before anything is checked.
    const mode_t oldMask = ::umask(027);
    const EStoreCause cause = Save(Path("new.dzm"), m_week);
    ::umask(oldMask);
    EXPECT_EQ(cause, EStoreCause::None);
    EXPECT_EQ(Stat(Path("new.dzm")).st_mode & 07777, 0640u);

    if (::geteuid() != 0)
        return; // only root can hand a file to another user
    Write(Path("theirs.dzm"), "their old week\r\n");
    ASSERT_EQ(::chown(Native(Path("theirs.dzm")).c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(Native(Path("theirs.dzm")).c_str(), 0600), 0);
    // Root writes the replacement, which would belong to root unless the store passes on the old
    // file's user and group.
    EXPECT_EQ(Save(Path("theirs.dzm"), m_week), EStoreCause::None);
    const struct stat st = Stat(Path("theirs.dzm"));
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    ExpectHoldsTheWeek(Path("theirs.dzm"));
}

// Linux file systems commonly allow 255 bytes in a name. 251 letters and ".dzm" make exactly 255,
// so a temporary name formed by adding to the target's name would be too long; 252 letters make
// 256 and must be refused.
TEST_F(ScheduleStoreTest, SaveTakesAnyLegalFileName)
{
    const QString longest = Path(QString(251, QLatin1Char('a')) + QStringLiteral(".dzm"));
    EXPECT_EQ(Save(longest, m_week), EStoreCause::None);
    ExpectHoldsTheWeek(longest);

    const QString tooLong = Path(QString(252, QLatin1Char('b')) + QStringLiteral(".dzm"));
    EXPECT_EQ(Save(tooLong, m_week), EStoreCause::BadPath);
    EXPECT_EQ(Entries(m_dir.path()), std::set<std::string>{std::string(251, 'a') + ".dzm"});
}

TEST_F(ScheduleStoreTest, SaveRemovesTemporaryFilesLeftByDeadProcesses)
{
    // Gets a process id that was real but no longer belongs to a running process. The child leaves
    // with _exit, so it does not run the exit handlers or flush the buffers it shares with the
    // test program.
    const pid_t dead = ::fork();
    ASSERT_GE(dead, 0);
    if (dead == 0)
        ::_exit(0);
    // Until it is waited for, the ended child still occupies its id and would look alive to a
    // check by signal.
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);

    // The two names differ just in the process id, so that part alone decides: the dead process's
    // file goes, while the one with this test's own id stays. ".dozemark-notes" has the prefix but
    // no id and must be kept as well.
    const std::string strStale = ".dozemark-" + std::to_string(dead) + "-a1B2c3";
    const std::string strLive = ".dozemark-" + std::to_string(::getpid()) + "-a1B2c3";
    for (const std::string& strName : {strStale, strLive, std::string(".dozemark-notes")})
        Write(Path(QString::fromStdString(strName)), "half a week");

    EXPECT_EQ(Save(Path("week.dzm"), m_week), EStoreCause::None);
    EXPECT_EQ(Entries(m_dir.path()), (std::set<std::string>{strLive, ".dozemark-notes", "week.dzm"}));
}

TEST_F(ScheduleStoreTest, MediaPathsKeepTheirBytes)
{
    // A lone 0xE9 is not valid UTF-8, and the next path ends in the middle of a sequence. Passing
    // either through a text conversion would replace bytes, so the store has to treat paths as raw
    // bytes.
    m_week[3].m_strMediaFile = "/music/caf\xe9.ogg";
    m_week[4].m_strMediaFile = "/music/\xff\xfe\x80 \xc3";
    ASSERT_EQ(Save(Path("week.dzm"), m_week), EStoreCause::None);
    EXPECT_TRUE(Bytes(Path("week.dzm")).contains("\r\n/music/caf\xe9.ogg\r\n"));
    ExpectHoldsTheWeek(Path("week.dzm"));
}

TEST_F(ScheduleStoreTest, FileNamesAreTheirBytes)
{
    // Saved and loaded under a name that is not UTF-8.
    const std::string strName = Native(m_dir.path()) + "/caf\xe9\xff.dzm";
    // Calls the store directly, because the fixture's Save takes a QString, which could not carry
    // these bytes unchanged.
    ASSERT_EQ(m_store.Save(strName, m_week), EStoreCause::None);
    EXPECT_EQ(Entries(m_dir.path()), std::set<std::string>{"caf\xe9\xff.dzm"});
    CWeek loaded = MakeWeek(m_loadMoment);
    ASSERT_EQ(m_store.Load(strName, loaded, m_loadMoment).cause, EStoreCause::None);
    for (std::size_t i = 0; i < loaded.size(); ++i)
        EXPECT_EQ(loaded[i].m_strMediaFile, m_week[i].m_strMediaFile) << "day " << i;
    // QTemporaryDir cannot remove a name that is not UTF-8.
    EXPECT_EQ(::unlink(strName.c_str()), 0);
}

// The file keeps one value on each line, so a line break inside a path would shift the lines after
// it. FirstDayWithLineBreak finds such a path, and Save must refuse the week.
TEST_F(ScheduleStoreTest, LineBreakInAMediaPathIsFoundAndNeverSaved)
{
    // The answer is the lowest day, not the first one listed: with breaks in days 5 and 2 it is 2.
    // A break counts at the start, in the middle or at the end of a path, and CR counts as much as
    // LF.
    const struct {
        std::vector<std::pair<int, const char*>> paths;
        std::optional<int> day;
    } cases[] = {
        {{}, std::nullopt},
        {{{4, "/a\nb.ogg"}}, 4},
        {{{5, "/a.ogg\n"}, {2, "\r/b.ogg"}}, 2},
        {{{0, "\r\n"}, {6, "\n"}}, 0},
    };
    for (const auto& c : cases) {
        CWeek week = m_week;
        for (const auto& [nDay, pszPath] : c.paths)
            week[static_cast<std::size_t>(nDay)].m_strMediaFile = pszPath;
        EXPECT_EQ(FirstDayWithLineBreak(week), c.day);
    }

    Write(Path("old.dzm"), "the old week\r\n");
    m_week[6].m_strMediaFile = "/a\rb.ogg";
    // Tried on an existing file and on a new name: the first must keep its old text, and the
    // second must not appear at all.
    for (const QString& strPath : {Path("old.dzm"), Path("new.dzm")})
        EXPECT_EQ(Save(strPath, m_week), EStoreCause::BadPath);
    EXPECT_EQ(Bytes(Path("old.dzm")), "the old week\r\n");
    EXPECT_EQ(Entries(m_dir.path()), std::set<std::string>{"old.dzm"});
}

} // namespace
