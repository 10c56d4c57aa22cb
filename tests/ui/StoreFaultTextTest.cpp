/*
 * Checks the sentences that StoreFaultText builds from a fault and a path. Both tests walk a table
 * of faults and compare each result with the exact text expected, so changing a message's wording
 * means changing its row here too. The first table covers causes that need only the path, the
 * second a value out of range in a schedule file.
 */
#include "ui/StoreFaultText.h"

#include <gtest/gtest.h>

namespace {

TEST(StoreFaultTextTest, EachCauseNamesThePath)
{
    // The percent sign and the space must come back unchanged: used as a printf-style format, the
    // path would have "% w" read as a conversion.
    const QString strPath = QStringLiteral("/home/me/100% week.dzm");
    const struct {
        EStoreCause cause;
        const char* pszText;
    } kCases[] = {
        {EStoreCause::Unknown, "An unknown error occurred while accessing /home/me/100% week.dzm."},
        {EStoreCause::NotFound, "/home/me/100% week.dzm was not found."},
        {EStoreCause::BadPath, "/home/me/100% week.dzm contains an invalid path."},
        {EStoreCause::TooManyOpenFiles,
         "/home/me/100% week.dzm could not be opened because there are too many open files."},
        {EStoreCause::AccessDenied, "Access to /home/me/100% week.dzm was denied."},
        {EStoreCause::HardwareIo, "A hardware I/O error was reported while accessing /home/me/100% week.dzm."},
        {EStoreCause::DiskFull, "Disk full while accessing /home/me/100% week.dzm."},
        {EStoreCause::InUse, "/home/me/100% week.dzm is in use by another program."},
        {EStoreCause::TooLarge, "/home/me/100% week.dzm is too large to be a schedule file."},
        {EStoreCause::IsFolder, "/home/me/100% week.dzm is a folder."},
        {EStoreCause::NotRegular, "/home/me/100% week.dzm is not a regular file."},
        {EStoreCause::Empty, "/home/me/100% week.dzm is empty."},
        {EStoreCause::NotSchedule, "/home/me/100% week.dzm is not a schedule file."},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(StoreFaultText({c.cause, {}}, strPath).toStdString(), c.pszText);
    // A value-initialised fault gives empty text, unlike EStoreCause::Unknown, which has a
    // sentence of its own.
    EXPECT_TRUE(StoreFaultText({}, strPath).isEmpty());
}

// A bad value names the file, its line and the value; a "%2" in the file's
// name is part of the name.
TEST(StoreFaultTextTest, ABadValueNamesItsLineAndValue)
{
    // Only the last part of this path is expected in the text. With chained QString::arg calls, a
    // "%2" put in with the name would be taken for a marker and replaced by a later argument.
    const QString strPath = QStringLiteral("/home/me/bad%2.dzm");
    const struct {
        // The value is held as text, so 99999999999999, too big for a 32-bit int, is still quoted
        // digit for digit.
        CScheduleFault fault;
        // The ranges contain an en dash, which toStdString gives as UTF-8, so these literals must
        // be compiled as UTF-8 to match.
        const char* pszText;
    } kCases[] = {
        {{EScheduleFault::OutOfRange, 10, EScheduleField::Hour, "99999999999999"},
         "bad%2.dzm, line 10: 99999999999999 is not an hour (0–23)."},
        {{EScheduleFault::OutOfRange, 1, EScheduleField::Minute, "60"},
         "bad%2.dzm, line 1: 60 is not a minute (0–59)."},
        {{EScheduleFault::OutOfRange, 1, EScheduleField::Second, "61"},
         "bad%2.dzm, line 1: 61 is not a second (0–59)."},
        {{EScheduleFault::OutOfRange, 12, EScheduleField::Track, "-2"},
         "bad%2.dzm, line 12: -2 is not a track number (0 or more, -1 for none)."},
        {{EScheduleFault::OutOfRange, 13, EScheduleField::MediaKind, "0"},
         "bad%2.dzm, line 13: 0 is not a kind of alarm sound (1–3)."},
        {{EScheduleFault::OutOfRange, 59, EScheduleField::Drive, "-5"},
         "bad%2.dzm, line 59: -5 is not a drive number (0 or more, -1 for none)."},
        {{EScheduleFault::OutOfRange, 62, EScheduleField::BeepFreq, "2147483647"},
         "bad%2.dzm, line 62: 2147483647 is not a beep frequency (37–15000 Hz)."},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(StoreFaultText({EStoreCause::BadValue, c.fault}, strPath).toStdString(), c.pszText);
}

} // namespace
