/*
 * Checks the keeper that stores one copy of a week, with the moment it was kept and the file it
 * came from, and gives it back only when asked for that same file. The tests keep a week, then
 * vary the name asked for, the bytes of the copy, the environment or the folder's permissions, and
 * load again. All of them work in a temporary home through the fixture's shared keeper, so each
 * Keep() that succeeds replaces the copy before it.
 */
#include "platform/KeptWeekFile.h"

#include "../alarm/VariedWeek.h"
#include "TemporaryXdgHome.h"
#include "platform/ScheduleFileStore.h"
#include "schedule/Week.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A temporary home and XDG_STATE_HOME; a week whose every field differs
// from day to day and from the defaults.
class KeptWeekFileTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test goes on without its
    // temporary home.
    void SetUp() override { ASSERT_TRUE(m_xdg.IsValid()); }

    QString Folder() const { return m_xdg.Xdg() + QStringLiteral("/dozemark"); }
    static std::string Native(const QString& strPath) { return QFile::encodeName(strPath).toStdString(); }

    // An unreadable file and an empty one both give no bytes, so callers must check that they got
    // what they need.
    static QByteArray Bytes(const QString& strPath)
    {
        QFile f(strPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A failed ASSERT leaves only this function; the calling test goes on.
    static void Write(const QString& strPath, const QByteArray& bytes)
    {
        QFile f(strPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // The keeper with the names' bytes.
    EStoreCause Keep(const CWeek& week, const QString& strSource, CTime keptAt)
    {
        return m_kept.Keep(week, Native(strSource), keptAt, std::nullopt);
    }
    std::optional<CKeptWeek> Load(const QString& strSource) { return m_kept.Load(Native(strSource)); }
    QString KeptPath() { return QString::fromStdString(m_kept.Path()); }

    void ExpectTheWeek(const CWeek& week, const CWeek& expected) { ExpectKeptWeek(week, expected, m_keptAt); }

    CTemporaryXdgHome m_xdg{"XDG_STATE_HOME"};
    // Looks up its folder anew for each call: tests change XDG_STATE_HOME after it is built and
    // expect the path to follow.
    CKeptWeekFile m_kept;
    CWeek m_week = VariedWeek(MakeWeek(CTime(2026, 12, 13, 0, 0, 0)));
    // The odd seconds matter: a moment cut to whole minutes would not compare equal after loading.
    const CTime m_keptAt{2026, 12, 17, 22, 30, 5};
    const QString m_strSource = QStringLiteral("/home/me/week.dzm");
};

TEST_F(KeptWeekFileTest, RoundTripGivesTheWeekBackForTheSameFile)
{
    const QString strOldDir = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_xdg.Path()));
    // Asked from the system after the change, since it may name the folder differently from
    // m_xdg.Path(), for instance when a symbolic link leads there.
    const std::string strHere = Native(QDir::currentPath());
    const struct {
        std::string strKeptFrom;
        std::string strLoadedAs;
    } cases[] = {
        {Native(m_strSource), Native(m_strSource)},
        {"/home/me/./weeks/../week.dzm", "/home//me/week.dzm"},
        {"week.dzm", strHere + "/week.dzm"},
        {strHere + "/week.dzm", "./week.dzm"},
        {"/home/me/bad\xff.dzm", "/home/me/bad\xff.dzm"},
        // A week that came from no file.
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strKeptFrom);
        // Makes each round's week different, so that a copy left from the round before cannot pass
        // for this one.
        m_week[3].m_strMediaFile = "/kept from " + c.strKeptFrom;
        ASSERT_EQ(m_kept.Keep(m_week, c.strKeptFrom, m_keptAt, std::nullopt), EStoreCause::None);
        const std::optional<CKeptWeek> kept = m_kept.Load(c.strLoadedAs);
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(kept->m_keptAt, m_keptAt);
        ExpectTheWeek(kept->m_week, m_week);
    }
    QDir::setCurrent(strOldDir);

    // The copy is a schedule file as any other; its folder is the user's alone.
    CWeek loaded = MakeWeek(m_keptAt);
    ASSERT_EQ(CScheduleFileStore().Load(Native(KeptPath()), loaded, m_keptAt).cause, EStoreCause::None);
    ExpectTheWeek(loaded, m_week);
    struct stat st {};
    ASSERT_EQ(::stat(Native(Folder()).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Also proves that repeated keeping leaves no temporary or hidden file beside the copy.
    EXPECT_EQ(QDir(Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("armed-week.dzm")});
}

// Names must match as a whole, including case and suffix, and a week from no file matches only the
// empty name.
TEST_F(KeptWeekFileTest, AWeekFromAnotherFileGivesNothing)
{
    const std::string strSource = Native(m_strSource);
    const struct {
        std::string strKeptFrom;
        std::string strLoadedAs;
    } cases[] = {
        {strSource, "/home/me/other.dzm"},
        {strSource, "/home/me/week.dzm.bak"},
        {strSource, "/home/me/Week.dzm"},
        {strSource, ""},
        {"", strSource},
        // The name read lossily is another file.
        {"/home/me/bad\xff.dzm", "/home/me/bad\xef\xbf\xbd.dzm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strKeptFrom + " -> " + c.strLoadedAs);
        ASSERT_EQ(m_kept.Keep(m_week, c.strKeptFrom, m_keptAt, std::nullopt), EStoreCause::None);
        EXPECT_FALSE(m_kept.Load(c.strLoadedAs).has_value());
        // The same copy still loads under its own name, so the refusal above came from the name
        // and not from a bad copy.
        EXPECT_TRUE(m_kept.Load(c.strKeptFrom).has_value());
    }
}

TEST_F(KeptWeekFileTest, AMissingUnreadableOrCorruptCopyGivesNothing)
{
    EXPECT_FALSE(Load(m_strSource).has_value()) << "nothing kept yet";

    ASSERT_EQ(Keep(m_week, m_strSource, m_keptAt), EStoreCause::None);
    const QByteArray good = Bytes(KeptPath());
    // Finds the first match, so the week itself must not contain "kept ", as the media paths of
    // the round trip test do. The moment starts 5 bytes on, which is where "moment changed" puts
    // its "0". With no copy read the result is -1 and the next check stops the test.
    const qsizetype nTrailer = good.indexOf("kept ");
    ASSERT_GT(nTrailer, 0);
    const struct {
        const char* pszWhat;
        std::function<QByteArray(QByteArray)> change;
    } cases[] = {
        {"empty", [](QByteArray) { return QByteArray(); }},
        {"cut in the week", [](QByteArray b) { return b.left(b.size() / 3); }},
        {"last byte lost", [](QByteArray b) { return b.chopped(1); }},
        {"a byte more", [](QByteArray b) { return b + '\n'; }},
        {"media path changed", [](QByteArray b) { return b.replace("day 4", "day 5"); }},
        {"moment changed", [&](QByteArray b) { return b.replace(nTrailer + 5, 1, "0"); }},
        {"source changed", [](QByteArray b) { return b.replace("/home/me/week.dzm", "/home/me/weak.dzm"); }},
        {"sum changed", [](QByteArray b) { return b.replace(b.size() - 3, 1, b.at(b.size() - 3) == '0' ? "1" : "0"); }},
        {"no trailer", [&](QByteArray b) { return b.left(nTrailer); }},
        {"garbage", [](QByteArray b) { return QByteArray(b.size(), 'x'); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const QByteArray bad = c.change(good);
        // A replacement that finds nothing returns the bytes unchanged; without this check such a
        // case would test the good copy.
        ASSERT_NE(bad, good);
        Write(KeptPath(), bad);
        EXPECT_FALSE(Load(m_strSource).has_value());
    }
    // Shows that the refusals came from the changed bytes and not from writing the file by hand.
    Write(KeptPath(), good);
    EXPECT_TRUE(Load(m_strSource).has_value()) << "the untouched copy reads";

    ASSERT_TRUE(QFile::remove(KeptPath()));
    ASSERT_TRUE(QDir().mkdir(KeptPath())); // a folder cannot be read as the copy
    EXPECT_FALSE(Load(m_strSource).has_value());
}

TEST_F(KeptWeekFileTest, StateFolderFallsBackToHomeUnlessXdgStateHomeIsAbsolute)
{
    // The Keep() below needs the fallback still in force when this returns, as it expects the copy
    // under the home folder.
    m_xdg.ExpectFallback([this] { return KeptPath(); }, QStringLiteral(".local/state"),
                         QStringLiteral("dozemark/armed-week.dzm"));

    // The missing folders are made on the way.
    ASSERT_EQ(Keep(m_week, m_strSource, m_keptAt), EStoreCause::None);
    EXPECT_TRUE(QFile::exists(m_xdg.Home() + QStringLiteral("/.local/state/dozemark/armed-week.dzm")));
    EXPECT_TRUE(Load(m_strSource).has_value());
}

TEST_F(KeptWeekFileTest, AFailedKeepReportsWhyAndLeavesTheOldCopy)
{
    ASSERT_EQ(Keep(m_week, m_strSource, m_keptAt), EStoreCause::None);
    // Differs in one day only, so even a partly replaced copy would show in the comparison at the
    // end.
    CWeek newer = m_week;
    newer[2].m_strMediaFile = "/music/newer.ogg";

    // Anyone may write the copy, nobody its folder. Root ignores permission
    // bits, so then the write is made as another user.
    for (const QString& strFolder : {m_xdg.Path(), m_xdg.Xdg()})
        ASSERT_EQ(::chmod(Native(strFolder).c_str(), 0755), 0);
    ASSERT_EQ(::chmod(Native(KeptPath()).c_str(), 0666), 0);
    // Overwriting the copy in place would still succeed with these modes, while creating or
    // renaming a file in the folder fails. The expected AccessDenied therefore shows that the old
    // copy is never opened for writing over it.
    ASSERT_EQ(::chmod(Native(Folder()).c_str(), 0555), 0);
    const bool bRoot = ::geteuid() == 0;
    if (bRoot) {
        // Changes only the effective user; the real one stays root, which is what allows the way
        // back below.
        ASSERT_EQ(::seteuid(65534), 0);
    }
    // The result is only stored here and checked after the user and the folder's mode are
    // restored, so a wrong cause cannot leave the test without its rights.
    const EStoreCause cause = Keep(newer, QStringLiteral("/home/me/newer.dzm"), m_keptAt);
    if (bRoot) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    ::chmod(Native(Folder()).c_str(), 0700);

    EXPECT_EQ(cause, EStoreCause::AccessDenied);
    const std::optional<CKeptWeek> kept = Load(m_strSource);
    ASSERT_TRUE(kept.has_value());
    ExpectTheWeek(kept->m_week, m_week);
    EXPECT_EQ(QDir(Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("armed-week.dzm")});

    // A file where the folder should be.
    qputenv("XDG_STATE_HOME", QFile::encodeName(KeptPath()));
    // The variable now names the copy itself, so the folder wanted would be
    // armed-week.dzm/dozemark, which cannot be made below a regular file.
    EXPECT_EQ(Keep(newer, m_strSource, m_keptAt), EStoreCause::BadPath);
}

} // namespace
