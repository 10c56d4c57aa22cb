/*
 * Turns a number of seconds before a fixed alarm into the countdown line and compares it with one
 * table of expected texts, first in English with no translator installed, then in German from the
 * built catalogue. Both tests go through the same helper, so only the installed translator
 * differs.
 */
#include "ui/CountdownText.h"

#include "schedule/Countdown.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// The countdown text for an alarm that many seconds away.
QString TextFor(std::int64_t nSecondsLeft)
{
    // Only the gap to the alarm counts here, so a negative argument puts the present after the
    // alarm: -5 means five seconds late.
    const CTime alarm(100000000);
    std::int64_t nTotal = 100;
    return CountdownText(CountdownTick(alarm - CTimeSpan(nSecondsLeft), alarm, nTotal));
}

struct SCountdownCase {
    std::int64_t nSecondsLeft;
    const char* pszEnglish;
    const char* pszGerman;
};

// The rows cover the plural forms and the borders: 86405 s is one day and 5 s, the singular; zero
// days takes the plural; a late tick stays at zero.
constexpr SCountdownCase kCases[] = {
    {81, "0 days 00:01:21", "0 Tage 00:01:21"},
    {86405, "1 day 00:00:05", "1 Tag 00:00:05"},
    {2 * 86400 + 36000 + 600 + 7, "2 days 10:10:07", "2 Tage 10:10:07"},
    {21 * 86400 + 86399, "21 days 23:59:59", "21 Tage 23:59:59"},
    {-5, "0 days 00:00:00", "0 Tage 00:00:00"}, // a late tick
};

TEST(CountdownTextTest, EnglishWithoutACatalogue)
{
    for (const SCountdownCase& c : kCases)
        EXPECT_EQ(TextFor(c.nSecondsLeft).toStdString(), c.pszEnglish) << c.nSecondsLeft;
}

TEST(CountdownTextTest, GermanFromTheBuiltCatalogue)
{
    // The build puts the catalogues in bin/translations, beside this program.
    const QString strCatalogue =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations/dozemark_de.qm"));
    QTranslator translator;
    ASSERT_TRUE(translator.load(strCatalogue)) << "no German catalogue at " << strCatalogue.toStdString();
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    // EXPECT lets the loop run on after a mismatch, so the translator is still removed below.
    for (const SCountdownCase& c : kCases)
        EXPECT_EQ(TextFor(c.nSecondsLeft).toStdString(), c.pszGerman)
            << c.nSecondsLeft << ": the catalogue must translate \"%n day\" and \"%n days\" in context CWakeDlg";
    QCoreApplication::removeTranslator(&translator);
}

} // namespace
