/*
 * Checks that WriteSchedule and ReadSchedule agree on one text format: seven days from Sunday on,
 * each with eight lines of values and a separator line. A fixture file and the table kWeek hold
 * the same week, so bytes can be compared on writing and fields on reading. The reading tests feed
 * the fixture whole, cut or altered, and check the kind, line and value of the fault reported. The
 * file holds no dates, so a fixed load moment in a fixed time zone makes the expected ones
 * repeatable.
 */
#include "ScopedTimeZone.h"
#include "schedule/ScheduleFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <optional>
#include <sstream>

namespace {

std::string ReadBytes(const std::string& path)
{
    // Binary mode keeps each CR LF pair as stored; text mode on Windows would turn it into LF and
    // the byte comparison would fail. A file that cannot be opened gives an empty string, not an
    // error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string kFixture = ReadBytes(DOZEMARK_SCHEDULE_FIXTURES "/week.dzm");

struct Fields {
    int hour, minute, second;
    const char* path;
    int track, kind, drive, skip, pm, freq;
};

// The week that fixtures/week.dzm holds.
const Fields kWeek[7] = {
    {19, 30, 0, "", 0, 3, 0, 0, 1, 500},     {7, 5, 9, "/home/me/Music/wake up.mp3", 4, 1, 1, 1, 0, 880},
    {12, 45, 0, "", 11, 2, -1, 0, 0, 15000}, {0, 0, 0, "C:\\odd; 'name\".ogg", 0, 3, 0, 2, 0, 37},
    {6, 30, 0, "", 0, 3, 0, 0, 0, 500},      {23, 59, 59, "-leading dash.wav", 98, 1, 3, 0, 1, 1000},
    {8, 0, 0, "", 0, 3, 0, 1, 0, 500},
};

class ScheduleFileTest : public ::testing::Test {
protected:
    ScopedTimeZone m_tz{"Europe/Berlin"};
    // Declared after m_tz, since members are built in that order and local fields need the zone in
    // place to become a moment. Wednesday's entry is at 0:00:00, already past at this time, yet
    // LoadDate(3) is still the 16th: 16 + (3 + 4) % 7 = 16.
    const CTime m_load{2026, 12, 16, 10, 11, 12}; // a Wednesday

    // The date a read at m_load gives entry i: the next on its weekday,
    // from Wednesday 2026-12-16 to Tuesday 2026-12-22.
    static CTime LoadDate(int i) { return CTime(2026, 12, 16 + (i + 4) % 7, 12, 0, 0); }

    // Entries dated on their own weekdays of an earlier week, as spread.
    CWeek FixtureWeek() const
    {
        CWeek week;
        for (int i = 0; i < 7; ++i) {
            const Fields& f = kWeek[i];
            CDayAlarm& day = week[static_cast<std::size_t>(i)];
            // 1 November 2026 is a Sunday, so 1 + i falls on weekday i. LoadDate gives other
            // dates, so reading the week back shows that they come from the load moment.
            day.SetMoment(CTime(2026, 11, 1 + i, f.hour, f.minute, f.second));
            day.m_strMediaFile = f.path;
            day.m_nTrack = f.track;
            day.m_nMediaKind = f.kind;
            day.m_nDrive = f.drive;
            day.m_nSkip = f.skip;
            day.m_nPM = f.pm;
            day.m_nBeepFreq = f.freq;
        }
        return week;
    }

    // The fixture with line nLine (1-based) replaced by text.
    static std::string FixtureWith(int nLine, const std::string& text)
    {
        std::string file = kFixture;
        std::size_t nStart = 0;
        for (int i = 1; i < nLine; ++i)
            nStart = file.find('\n', nStart) + 1;
        return file.replace(nStart, file.find('\r', nStart) - nStart, text);
    }

    static void ExpectFields(const CDayAlarm& day, const Fields& f, const CTime& date)
    {
        const CLocalFields t = day.m_time.GetLocalFields();
        const CLocalFields d = date.GetLocalFields();
        EXPECT_EQ(t.nYear, d.nYear);
        EXPECT_EQ(t.nMonth, d.nMonth);
        EXPECT_EQ(t.nDay, d.nDay);
        EXPECT_EQ(t.nHour, f.hour);
        EXPECT_EQ(t.nMinute, f.minute);
        EXPECT_EQ(t.nSecond, f.second);
        EXPECT_EQ(day.m_strMediaFile, f.path);
        EXPECT_EQ(day.m_nTrack, f.track);
        EXPECT_EQ(day.m_nMediaKind, f.kind);
        EXPECT_EQ(day.m_nDrive, f.drive);
        EXPECT_EQ(day.m_nSkip, f.skip);
        EXPECT_EQ(day.m_nPM, f.pm);
        EXPECT_EQ(day.m_nBeepFreq, f.freq);
    }
};

TEST_F(ScheduleFileTest, WritesExactlyTheFixtureBytes)
{
    std::ostringstream out;
    ASSERT_TRUE(WriteSchedule(out, FixtureWeek()));
    EXPECT_EQ(out.str(), kFixture);
    EXPECT_EQ(std::count(kFixture.begin(), kFixture.end(), '\n'), 63);
    EXPECT_TRUE(kFixture.ends_with("===============================\r\n"));
}

constexpr const char* kGerman = "de_DE.UTF-8";

#ifdef _WIN32
// Digits grouped as German groups them: 15000 reads "15.000".
class CGermanDigits : public std::numpunct<char> {
protected:
    char do_thousands_sep() const override { return '.'; }
    char do_decimal_point() const override { return ','; }
    // The string holds counts as character values: "\3" means groups of three, the last count
    // repeating, while "3" would ask for groups of 51 digits.
    std::string do_grouping() const override { return "\3"; }
};
#else
bool CanLoadLocale(const char* name)
{
    try {
        std::locale loc(name);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}
#endif

// Makes the German locale the global one, the C library's included, until
// destroyed. When the system lacks it, localedef generates it into a folder
// of this object's own, read through LOCPATH while it loads. Generating it
// into the system would not do: a process that has once failed to open the
// system's locale archive never opens it again. On Windows, whose C++
// library here loads no named locale, the German grouping of digits on the
// classic locale stands in.
class ScopedGermanLocale {
public:
    ScopedGermanLocale() = default;
    ~ScopedGermanLocale()
    {
        // std::locale::global also sets the C library's locale when the given one has a name, so
        // the saved C setting goes in second to have the last word. Nothing is put back if Set
        // never reached MakeGlobal.
        if (m_bSet) {
            std::locale::global(m_old);
            std::setlocale(LC_ALL, m_strOldC.c_str());
        }
        if (!m_strFolder.empty())
            std::filesystem::remove_all(m_strFolder);
    }
    ScopedGermanLocale(const ScopedGermanLocale&) = delete;
    ScopedGermanLocale& operator=(const ScopedGermanLocale&) = delete;

    // Empty once set, else why it cannot be.
    std::string Set()
    {
#ifdef _WIN32
        // The locale takes over the facet and deletes it with its last copy, so this new needs no
        // delete.
        MakeGlobal(std::locale(std::locale::classic(), new CGermanDigits));
        return {};
#else
        if (CanLoadLocale(kGerman)) {
            MakeGlobal(std::locale(kGerman));
            return {};
        }
        std::string folder = testing::TempDir() + "dozemark-locales-XXXXXX";
        if (!mkdtemp(folder.data()))
            return "not installed, and no temporary folder to generate it in";
        // Stored before localedef runs, so that the destructor removes the folder even when
        // generating or loading fails.
        m_strFolder = folder;
        const std::string command = "localedef -i de_DE -f UTF-8 '" + m_strFolder + "/" + kGerman + "'";
        if (std::system(command.c_str()) != 0)
            return "not installed, and localedef could not generate it (its sources come with the Debian package locales)";
        const char* pszOld = std::getenv("LOCPATH");
        // Copied, because a later setenv may invalidate the pointer getenv gave. An unset variable
        // is kept apart from an empty one, so that it can be unset again.
        const std::optional<std::string> old = pszOld ? std::optional<std::string>(pszOld) : std::nullopt;
        setenv("LOCPATH", m_strFolder.c_str(), 1);
        const bool bLoads = CanLoadLocale(kGerman);
        // Has to happen while LOCPATH still points at the folder: std::locale::global makes the C
        // library look the name up as well.
        if (bLoads)
            MakeGlobal(std::locale(kGerman));
        if (old)
            setenv("LOCPATH", old->c_str(), 1);
        else
            unsetenv("LOCPATH");
        return bLoads ? "" : "generated by localedef, but it does not load";
#endif
    }

private:
    void MakeGlobal(const std::locale& german)
    {
        // With nullptr setlocale only reports. It must come before the global locale changes,
        // which can change the C one too, and the text is copied since later calls may overwrite
        // it.
        m_strOldC = std::setlocale(LC_ALL, nullptr);
        m_old = std::locale::global(german);
        m_bSet = true;
    }

    std::string m_strFolder;
    std::string m_strOldC;
    std::locale m_old;
    bool m_bSet = false;
};

TEST_F(ScheduleFileTest, WritesTheSameBytesUnderAGermanGlobalLocale)
{
    CWeek week = FixtureWeek();
    week[0].m_nTrack = 12345;
    week[0].m_nBeepFreq = 15000;
    std::ostringstream classic;
    ASSERT_TRUE(WriteSchedule(classic, week));

    ScopedGermanLocale german;
    if (const std::string why = german.Set(); !why.empty())
        GTEST_SKIP() << kGerman << ": " << why;
    std::ostringstream grouped;
    grouped << 15000;
    ASSERT_EQ(grouped.str(), "15.000") << "the German locale must group digits, or this test proves nothing";
    // A stream takes the global locale when it is constructed, so this one starts out German,
    // while classic, made before Set, did not.
    std::ostringstream out;
    ASSERT_TRUE(WriteSchedule(out, week));
    EXPECT_TRUE(out.str().starts_with("19 30 00\r\n\r\n12345\r\n3\r\n0\r\n0\r\n1\r\n15000\r\n")) << out.str();
    EXPECT_EQ(out.str(), classic.str());
    EXPECT_TRUE(out.getloc() == std::locale()); // the caller's stream keeps the German one
}

TEST_F(ScheduleFileTest, RoundTripRestoresEveryFieldOnTheNextDateOfItsWeekday)
{
    std::ostringstream out;
    ASSERT_TRUE(WriteSchedule(out, FixtureWeek()));
    CWeek loaded;
    std::istringstream in(out.str());
    ASSERT_TRUE(ReadSchedule(in, loaded, m_load));
    for (int i = 0; i < 7; ++i)
        ExpectFields(loaded[static_cast<std::size_t>(i)], kWeek[i], LoadDate(i));
}

TEST_F(ScheduleFileTest, ReadsPlainLfLinesToo)
{
    std::string lf = kFixture;
    std::erase(lf, '\r');
    CWeek loaded;
    std::istringstream in(lf);
    ASSERT_TRUE(ReadSchedule(in, loaded, m_load));
    for (int i = 0; i < 7; ++i)
        ExpectFields(loaded[static_cast<std::size_t>(i)], kWeek[i], LoadDate(i));
}

TEST_F(ScheduleFileTest, NumbersAreReadAsPercentDReadsThem)
{
    // Sunday's skip line (line 6), which takes any number.
    const struct {
        const char* line;
        // Leading blanks and a sign are taken, text after the digits is ignored, and a number
        // beyond int stops at its limit: 99999999999 is read as 2147483647. The lowest int is
        // written as a subtraction because 2147483648 itself does not fit an int.
        int expected;
    } cases[] = {
        {"1st", 1},
        {"  -12", -12},
        {"+8", 8},
        {"\t42 junk", 42},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        CWeek week;
        std::istringstream in(FixtureWith(6, c.line));
        ASSERT_TRUE(ReadSchedule(in, week, m_load)) << c.line;
        EXPECT_EQ(week[0].m_nSkip, c.expected) << c.line;
    }
}

// Lines that do not begin with the numbers they must hold make the file no
// week, whatever the line: a time of day needs all three numbers.
TEST_F(ScheduleFileTest, LineWithoutItsNumbersIsNoWeek)
{
    const struct {
        int nLine;
        // A std::string, since one case is eight NULs, which a plain C string would end at once.
        // In "19:30:00" the colon stops the second number, so the time is incomplete.
        std::string text;
    } cases[] = {
        {10, ""},      {10, "19 30"}, {10, "x"}, {10, "19:30:00"}, {10, std::string(8, '\0')},
        {6, "x"},      {6, ""},       {6, "-"},  {6, "- 5"},       {17, "Hz"},
        {57, "track"}, {62, "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.nLine << " " << c.text);
        CWeek week;
        CScheduleFault fault;
        std::istringstream in(FixtureWith(c.nLine, c.text));
        EXPECT_FALSE(ReadSchedule(in, week, m_load, &fault));
        EXPECT_EQ(fault.kind, EScheduleFault::NotAWeek);
        EXPECT_EQ(fault.nLine, c.nLine);
    }
}

// A file cut anywhere before the end of the last entry's last number is no
// week, the line missing or cut short named; cut within the last separator,
// or before it, it is whole.
TEST_F(ScheduleFileTest, FileCutShortIsNoWeekUpToTheLastSeparator)
{
    // The start of Saturday's beep line plus its five characters, CR LF included. A file ending in
    // "500\r" is therefore still one byte short, though the number is all there.
    const std::size_t nWhole = kFixture.rfind("500\r\n") + 5;
    for (std::size_t nSize = 0; nSize <= kFixture.size(); ++nSize) {
        SCOPED_TRACE(nSize);
        const std::string cut = kFixture.substr(0, nSize);
        CWeek week;
        CScheduleFault fault;
        std::istringstream in(cut);
        if (nSize >= nWhole) {
            ASSERT_TRUE(ReadSchedule(in, week, m_load));
            ExpectFields(week[6], kWeek[6], LoadDate(6));
            continue;
        }
        ASSERT_FALSE(ReadSchedule(in, week, m_load, &fault));
        EXPECT_EQ(fault.kind, nSize == 0 ? EScheduleFault::Empty : EScheduleFault::NotAWeek);
        EXPECT_EQ(fault.nLine, std::count(cut.begin(), cut.end(), '\n') + 1);
    }
}

// What stands in for a week after a crash or a slip: no bytes, a few lines
// of text, random bytes, NULs.
TEST_F(ScheduleFileTest, JunkIsNoWeek)
{
    std::string random(3000, '\0');
    unsigned nState = 12345;
    for (char& c : random) {
        nState = nState * 1103515245 + 12345;
        // Bits 16 to 23 are taken because the low bits of such a generator repeat after short
        // cycles.
        c = static_cast<char>(nState >> 16);
    }
    std::string nulLines;
    // As many lines as a real file has, so only their content can give them away.
    for (int i = 0; i < 63; ++i)
        nulLines += std::string(9, '\0') + "\r\n";
    const struct {
        const char* pszCase;
        std::string text;
        EScheduleFault kind;
    } cases[] = {
        {"empty", "", EScheduleFault::Empty},
        {"one line break", "\r\n", EScheduleFault::NotAWeek},
        {"two lines of text", "Dear diary,\nno alarm today.\n", EScheduleFault::NotAWeek},
        {"random bytes", random, EScheduleFault::NotAWeek},
        {"NULs", std::string(4096, '\0'), EScheduleFault::NotAWeek},
        {"lines of NULs", nulLines, EScheduleFault::NotAWeek},
    };
    for (const auto& c : cases) {
        CWeek week;
        CScheduleFault fault;
        std::istringstream in(c.text);
        EXPECT_FALSE(ReadSchedule(in, week, m_load, &fault)) << c.pszCase;
        EXPECT_EQ(fault.kind, c.kind) << c.pszCase;
        EXPECT_EQ(fault.nLine, 1) << c.pszCase;
    }
}

TEST_F(ScheduleFileTest, ValuesOutOfRangeAreRefusedWithTheirLineAndText)
{
    // Sunday (lines 1-9) of the fixture, then Monday with one line replaced.
    const std::string kSunday = "19 30 00\r\n\r\n0\r\n3\r\n0\r\n0\r\n1\r\n500\r\n=\r\n";
    const char* kMonday[9] = {"07 05 09", "/a.ogg", "4", "1", "1", "1", "0", "880", "="};
    const struct {
        int nLine; // 10-18: Monday's lines
        const char* text;
        EScheduleField field;
        // The number as it stands in the file, without blanks before it or text after it: " -2"
        // gives "-2" and "15001Hz" gives "15001". The sign of "+60" stays, and 99999999999999 is
        // not cut down to the limit of int.
        const char* value;
    } cases[] = {
        {10, "24 00 00", EScheduleField::Hour, "24"},
        {10, "-1 00 00", EScheduleField::Hour, "-1"},
        {10, "99999999999999 0 0", EScheduleField::Hour, "99999999999999"},
        {10, "7 60 0", EScheduleField::Minute, "60"},
        {10, "7 0 +60", EScheduleField::Second, "+60"},
        {12, "-2", EScheduleField::Track, "-2"},
        {13, "0", EScheduleField::MediaKind, "0"},
        {13, "4 kinds", EScheduleField::MediaKind, "4"},
        {14, " -2", EScheduleField::Drive, "-2"},
        {17, "36", EScheduleField::BeepFreq, "36"},
        {17, "15001Hz", EScheduleField::BeepFreq, "15001"},
        {17, "2147483647", EScheduleField::BeepFreq, "2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string file = kSunday;
        for (int i = 0; i < 9; ++i)
            file += std::string(10 + i == c.nLine ? c.text : kMonday[i]) + "\r\n";
        CWeek week;
        CScheduleFault fault;
        std::istringstream in(file);
        EXPECT_FALSE(ReadSchedule(in, week, m_load, &fault));
        EXPECT_EQ(fault.kind, EScheduleFault::OutOfRange);
        EXPECT_EQ(fault.nLine, c.nLine);
        EXPECT_EQ(fault.field, c.field);
        EXPECT_EQ(fault.strValue, c.value);
        std::istringstream again(file);
        EXPECT_FALSE(ReadSchedule(again, week, m_load)); // no fault asked for
    }
}

TEST_F(ScheduleFileTest, ValuesAtTheEdgesOfTheirRangesAreRead)
{
    // The inner side of the limits: the test before refuses track -2, kinds 0 and 4, drive -2 and
    // beeps of 36 and 15001, while here -1, 1, 3, -1, 37 and 15000 pass. Skip -7 and PM 2 are
    // taken over as they are.
    CWeek week;
    // Sunday and Monday, then the fixture's Tuesday to Saturday.
    std::istringstream in("23 59 59\r\n\r\n-1\r\n1\r\n-1\r\n-7\r\n2\r\n37\r\n=\r\n"
                          "0 0 0\r\n\r\n2147483647\r\n3\r\n0\r\n0\r\n0\r\n15000\r\n=\r\n"
                          + kFixture.substr(kFixture.find("12 45 00")));
    ASSERT_TRUE(ReadSchedule(in, week, m_load));
    ExpectFields(week[0], {23, 59, 59, "", -1, 1, -1, -7, 2, 37}, LoadDate(0));
    ExpectFields(week[1], {0, 0, 0, "", 2147483647, 3, 0, 0, 0, 15000}, LoadDate(1));
    ExpectFields(week[2], kWeek[2], LoadDate(2));
}

TEST_F(ScheduleFileTest, ExtraLineIsCaughtByTheShiftedValuesAndLinesAfterTheLastAreIgnored)
{
    // The lines carry no labels, so an extra one shows only where a moved value breaks a rule. The
    // 7 itself passes as a track.
    std::string shifted = kFixture;
    shifted.insert(shifted.find("0\r\n3\r\n0\r\n0\r\n1\r\n500"), "7\r\n"); // Sunday's track line doubled
    CWeek week;
    CScheduleFault fault;
    std::istringstream in(shifted);
    EXPECT_FALSE(ReadSchedule(in, week, m_load, &fault));
    // The track's 0 has moved to the media kind's line.
    EXPECT_EQ(fault.nLine, 4);
    EXPECT_EQ(fault.field, EScheduleField::MediaKind);
    EXPECT_EQ(fault.strValue, "0");

    std::istringstream exact(kFixture + "00 00 00\r\nextra 99 99 99\r\n");
    CWeek week2;
    ASSERT_TRUE(ReadSchedule(exact, week2, m_load));
    ExpectFields(week2[6], kWeek[6], LoadDate(6));
}

TEST_F(ScheduleFileTest, LongLinesAreAccepted)
{
    CWeek week = FixtureWeek();
    week[2].m_strMediaFile = std::string(100000, 'a');
    std::ostringstream out;
    ASSERT_TRUE(WriteSchedule(out, week));
    CWeek loaded;
    std::istringstream in(out.str());
    ASSERT_TRUE(ReadSchedule(in, loaded, m_load));
    EXPECT_EQ(loaded[2].m_strMediaFile, week[2].m_strMediaFile);
}

// A stream that fails on reading after a number of bytes.
class FailingBuf : public std::streambuf {
public:
    explicit FailingBuf(std::string text) : m_text(std::move(text))
    {
        // The get area must point into m_text, not into text, which has been moved from and is
        // gone after construction.
        setg(m_text.data(), m_text.data(), m_text.data() + m_text.size());
    }

protected:
    // Called once the bytes are used up. The read functions of istream catch the exception and set
    // badbit, which tells a read error from an end of file; returning eof would look like a file
    // cut short.
    int_type underflow() override { throw std::ios_base::failure("read error"); }

private:
    std::string m_text;
};

TEST_F(ScheduleFileTest, ReadErrorIsReportedAndEarlierEntriesHoldTheirValues)
{
    FailingBuf buf(kFixture.substr(0, kFixture.find("12 45 00")));
    std::istream in(&buf);
    CWeek week;
    // A mark on an entry beyond the error: it must still be there afterwards, since a failed read
    // leaves the days it did not reach alone.
    week[3].m_nBeepFreq = 1234;
    CScheduleFault fault;
    EXPECT_FALSE(ReadSchedule(in, week, m_load, &fault));
    EXPECT_EQ(fault.kind, EScheduleFault::ReadError);
    EXPECT_EQ(fault.nLine, 19);
    ExpectFields(week[0], kWeek[0], LoadDate(0));
    ExpectFields(week[1], kWeek[1], LoadDate(1));
    EXPECT_EQ(week[3].m_nBeepFreq, 1234);
}

TEST_F(ScheduleFileTest, WriteErrorIsReported)
{
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    EXPECT_FALSE(WriteSchedule(out, FixtureWeek()));
}

} // namespace
