/*
 * Drives the window's Save As and Load commands against real files in a temporary folder, then
 * checks the week in memory, the bytes on disk and the messages shown. A file name is queued in
 * m_files.m_answers before the click that opens a dialog; with none queued, the dialog counts as
 * cancelled. Save As first takes the form into the current entry, while a successful Load replaces
 * the week and shows today's entry. After a failure the week, or the old file, has to be just as
 * it was.
 */
#include "WakeDlgFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace {

// GoogleTest builds a new fixture object for each test, so no test sees another's files, and
// QTemporaryDir deletes the folder with its contents on destruction. The listings below can
// therefore be compared with an exact set of names.
class ScheduleFileDlgTest : public WakeDlgTest {
protected:
    QTemporaryDir m_dir;
    QString Path(const char* pszName) const { return m_dir.filePath(QString::fromLatin1(pszName)); }
    // A file that cannot be opened gives an empty array, just as an empty file does, so a
    // comparison with non-empty content fails in both cases.
    static QByteArray Bytes(const QString& strPath)
    {
        QFile f(strPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(ScheduleFileDlgTest, SaveProposesTheNameAndTheFilterAndStoresTheFormFirst)
{
    Start();
    Type(IDC_HOUR, "6");
    Type(IDC_MINUTE, "45");
    Click(IDC_SAVE_AS); // cancelled
    ASSERT_EQ(m_files.m_calls.size(), 1u);
    EXPECT_TRUE(m_files.m_calls[0].bSave);
    EXPECT_EQ(m_files.m_calls[0].strFileName, "myalarm.dzm");
    EXPECT_EQ(m_files.m_calls[0].strDefaultExt, "dzm");
    EXPECT_EQ(m_files.m_calls[0].strFilter, "Dozemark Files (*.dzm)|*.dzm|All Files (*.*)|*.*||");
    // The typed 6:45 is in Wednesday's entry although the dialog was cancelled: storing the form
    // does not depend on a file being chosen.
    EXPECT_EQ(Day(3).m_time, CTime(2026, 12, 16, 6, 45, 0));
    EXPECT_EQ(m_dlg->CurrentDay(), 3);
}

TEST_F(ScheduleFileDlgTest, SavedWeekLoadsBackEachDayOnItsNextDate)
{
    Start();
    LoadWeek([](CWeek& week) {
        for (int i = 0; i < 7; ++i) {
            // The values differ from day to day so that entries read back in the wrong order would
            // show. Wednesday, i = 3, gets frequency 103, track 3, kind 1 + 3 % 3 = 1 and skip 3 %
            // 2 = 1, which is why its skip box has to be cleared below.
            CDayAlarm& day = week[static_cast<std::size_t>(i)];
            day.m_strMediaFile = "/music/day " + std::to_string(i) + ".ogg";
            day.m_nBeepFreq = 100 + i;
            day.m_nTrack = i;
            day.m_nMediaKind = 1 + i % 3;
            day.m_nSkip = i % 2;
        }
    });
    // Wednesday's form changed back: Beep at the default frequency, no path, not skipped.
    Click(IDC_DEFAULT_FREQ);
    Type(IDC_MEDIA_FILE, "");
    SkipBox()->setChecked(false);
    // Hour 9 with PM is stored as 21, so the saved entry begins with 21 05 00.
    Type(IDC_HOUR, "9");
    Click(IDC_PM);
    Type(IDC_MINUTE, "5");
    m_files.m_answers.push_back(Path("week.dzm"));
    Click(IDC_SAVE_AS);
    ASSERT_TRUE(m_messages.m_shown.empty()) << m_messages.Texts().join("|").toStdString();
    const QByteArray saved = Bytes(Path("week.dzm"));
    // Seven entries of nine lines, eight values and the ==== separator, give 7 × 9 = 63 line ends.
    EXPECT_EQ(saved.count('\n'), 63);
    EXPECT_TRUE(saved.startsWith("07 15 00\r\n/music/day 0.ogg\r\n0\r\n1\r\n0\r\n0\r\n0\r\n100\r\n===="));
    // Wednesday as the form held it: 9:05 PM, no path, Beep, no drive selected.
    EXPECT_TRUE(saved.contains("21 05 00\r\n\r\n3\r\n3\r\n-1\r\n0\r\n1\r\n500\r\n"));
    // Hidden files are listed too, so a temporary file left behind by the save would fail this
    // check.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"week.dzm"});

    // Next Saturday, another tab selected, everything else changed.
    m_clock.m_now = CTime(2026, 12, 19, 8, 0, 0);
    // Overwriting paths and frequencies in memory means that the values expected after the load
    // can come from the file alone.
    LoadWeek([](CWeek& week) {
        for (CDayAlarm& day : week) {
            day.m_strMediaFile = "changed";
            day.m_nBeepFreq = 40;
        }
    });
    ClickTab(1);
    m_files.m_answers.push_back(Path("week.dzm"));
    Click(IDC_LOAD);
    // The load moves from Monday's tab to the entry of the current day, which by the clock set
    // above is Saturday, index 6.
    EXPECT_EQ(Tabs()->currentIndex(), 6);
    EXPECT_EQ(m_dlg->CurrentDay(), 6);
    // Each entry on its own weekday, from Saturday the 19th on.
    for (int i = 0; i < 7; ++i) {
        const CLocalFields f = Day(i).m_time.GetLocalFields();
        EXPECT_EQ(f.nDayOfWeek, i) << i;
        // Sunday, i = 0, falls on the 20th and Friday, i = 5, on the 25th; Saturday is today and
        // keeps the 19th.
        EXPECT_EQ(f.nDay, i == 6 ? 19 : 20 + i) << i;
        EXPECT_EQ(Day(i).m_nBeepFreq, i == 3 ? 500 : 100 + i) << i;
        EXPECT_EQ(Day(i).m_strMediaFile, i == 3 ? "" : "/music/day " + std::to_string(i) + ".ogg");
    }
    EXPECT_EQ(Day(3).m_time, CTime(2026, 12, 23, 21, 5, 0));
    EXPECT_EQ(Edit(IDC_MEDIA_FILE)->text(), "/music/day 6.ogg");
    EXPECT_EQ(Edit(IDC_BEEP_FREQ)->text(), "106Hz");
    EXPECT_EQ(Edit(IDC_DATE)->text(), "Saturday, December 19, 2026");
    // Loading stored nothing from the form into Monday.
    EXPECT_EQ(Day(1).m_strMediaFile, "/music/day 1.ogg");
}

TEST_F(ScheduleFileDlgTest, CancelledLoadChangesNothing)
{
    Start();
    const std::string before = Day(2).m_strMediaFile;
    Click(IDC_LOAD);
    EXPECT_EQ(m_files.m_calls.back().bSave, false);
    EXPECT_EQ(m_files.m_calls.back().strFilter, "Dozemark Files (*.dzm)|*.dzm|All Files (*.*)|*.*||");
    EXPECT_EQ(Day(2).m_strMediaFile, before);
    EXPECT_TRUE(m_messages.m_shown.empty());
}

TEST_F(ScheduleFileDlgTest, FailedLoadShowsTheCauseAndChangesNothing)
{
    Start();
    LoadWeek([](CWeek& week) { week[2].m_strMediaFile = "/kept.ogg"; });
    // A successful load selects today's tab. Starting from Monday, which is not today, lets the
    // checks below show that a failed load left the selection alone.
    ClickTab(1);
    const std::string strSunday = Day(0).m_strMediaFile;
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {Path("missing.dzm"), Path("missing.dzm") + " was not found."},
        {m_dir.path(), m_dir.path() + " is a folder."},
        {Path("bad.dzm"), "bad.dzm, line 10: 24 is not an hour (0–23)."}, // Monday's time
        {Path("empty.dzm"), Path("empty.dzm") + " is empty."},
        {Path("short.dzm"), Path("short.dzm") + " is not a schedule file."},
    };
    // A failed ASSERT_TRUE returns from this lambda only, not from the test, which would go on
    // without the file.
    const auto write = [this](const char* pszName, const QByteArray& content) {
        QFile file(Path(pszName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    // Sunday whole, then Monday's hour out of range.
    write("bad.dzm", "06 30 00\r\n/sunday.ogg\r\n0\r\n1\r\n0\r\n0\r\n0\r\n500\r\n====\r\n24 00 00\r\n");
    write("empty.dzm", "");
    // Sunday whole but for its beep frequency and separator.
    write("short.dzm", "19 30 00\r\n/sunday.ogg\r\n2\r\n1\r\n0\r\n0\r\n1\r\n");
    for (const auto& c : cases) {
        m_messages.m_shown.clear();
        m_files.m_answers.push_back(c.path);
        Click(IDC_LOAD);
        ASSERT_EQ(m_messages.m_shown.size(), 1u);
        EXPECT_EQ(m_messages.m_shown[0].strText, c.message);
        EXPECT_EQ(m_messages.m_shown[0].icon, CMessageBox::Icon::Stop);
        EXPECT_EQ(Day(2).m_strMediaFile, "/kept.ogg");
        EXPECT_EQ(Day(0).m_strMediaFile, strSunday); // no day read before the fault is kept
        EXPECT_EQ(Tabs()->currentIndex(), 1);
        EXPECT_EQ(m_dlg->CurrentDay(), 1);
    }
}

TEST_F(ScheduleFileDlgTest, FailedSaveIsReportedAndLeavesTheOldFileIntact)
{
    Start();
    const QString strPath = Path("old.dzm");
    QFile f(strPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the old schedule\r\n");
    f.close();

    // The file system refuses writes past 100 bytes: the new file cannot be written.
    struct rlimit old {};
    // The limit holds for the whole process, so the old value is kept for restoring. Only the soft
    // limit is lowered, since an unprivileged process cannot raise its hard limit again. A week
    // has 63 lines ending in two bytes, 126 bytes of line ends alone, so it cannot fit in 100.
    getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit small = old;
    small.rlim_cur = 100;
    // By default SIGXFSZ ends the process. Once it is ignored, the write past the limit returns an
    // error that the save can report, so this has to come before the limit is lowered.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    m_files.m_answers.push_back(strPath);
    Click(IDC_SAVE_AS);
    // The limit goes back before the signal handler, and before the checks, which may themselves
    // write output to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(m_messages.Texts(), QStringList{"Disk full while accessing " + strPath + "."});
    EXPECT_EQ(Bytes(strPath), "the old schedule\r\n");
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.dzm"});

    // A folder that does not exist.
    m_messages.m_shown.clear();
    m_files.m_answers.push_back(Path("no/such/folder/x.dzm"));
    Click(IDC_SAVE_AS);
    EXPECT_EQ(m_messages.Texts(), QStringList{Path("no/such/folder/x.dzm") + " was not found."});
}

} // namespace

namespace {

TEST_F(ScheduleFileDlgTest, LineBreakInAPathIsNeverTypedNorSaved)
{
    Start();
    // Typing or pasting a line break into the field is refused.
    Edit(IDC_MEDIA_FILE)->setFocus();
    QTest::keyClicks(Edit(IDC_MEDIA_FILE), "/a");
    // The insertion is refused as a whole: the field keeps "/a" and does not become "/ab".
    Edit(IDC_MEDIA_FILE)->insert("\nb");
    EXPECT_EQ(Edit(IDC_MEDIA_FILE)->text(), "/a");
    // A path chosen elsewhere (file names may hold one) stops Save As.
    ClickTab(5);
    m_files.m_answers.push_back(QString("/music/two\nlines.ogg"));
    Click(IDC_BROWSE);
    // Browse has recorded a call of its own; clearing it lets the empty list below prove that Save
    // As opened no dialog.
    m_files.m_calls.clear();
    // This answer is there to be left unused: if the dialog did open, the save would have a name
    // to write to and week.dzm would exist.
    m_files.m_answers.push_back(Path("week.dzm"));
    Click(IDC_SAVE_AS);
    EXPECT_EQ(m_messages.Texts(),
              QStringList{"The media file of Friday holds a line break, which a schedule file cannot keep. "
                          "Nothing was saved."});
    EXPECT_TRUE(m_files.m_calls.empty());
    EXPECT_FALSE(QFile::exists(Path("week.dzm")));
}

} // namespace
