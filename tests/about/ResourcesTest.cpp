#include "res/Pictures.h"
#include "res/StringTable.h"
#include "res/resource.h"

#include <gtest/gtest.h>

namespace {

// The ids that have a text, in the order of the window's controls.
constexpr int kTipIds[] = {IDS_ABOUTBOX,    IDC_LOCAL,      IDC_CD,       IDC_BEEP,        IDC_MEDIA_FILE,
                           IDC_BROWSE,      IDC_SKIP_TODAY, IDC_SAVE_AS,  IDC_LOAD,        IDC_TEST,
                           IDC_ABOUT,       IDC_TIME_LEFT,  IDC_PROGRESS, IDC_RUN,         IDS_RUN_STOP,
                           IDC_UPDATE_TIME, IDC_CD_REFRESH, IDC_DRIVE,    IDC_BEEP_SLIDER, IDC_DEFAULT_FREQ};

TEST(StringTableTest, TextsByNumber)
{
    for (int nID : kTipIds)
        EXPECT_FALSE(LoadResString(nID).isEmpty()) << nID;
    // The Run button tells what it does under each of its captions.
    EXPECT_NE(LoadResString(IDC_RUN), LoadResString(IDS_RUN_STOP));

    // Controls without a tip.
    for (int nID : {IDC_HOUR, IDC_TRACK, IDOK, IDC_PICTURE_BUTTON})
        EXPECT_TRUE(LoadResString(nID).isEmpty()) << nID;
}

// Misspellings the tips once had, and remarks that are false on this
// system: the beep comes from the sound card, whatever the system.
TEST(StringTableTest, TipsAreSpelledRightAndTrueHere)
{
    const char* const kWrong[] = {"dont", "your still", "curent", "defualt", "windows", "computer speaker"};
    for (int nID : kTipIds)
        for (const char* pszWrong : kWrong)
            EXPECT_FALSE(LoadResString(nID).contains(QLatin1String(pszWrong), Qt::CaseInsensitive))
                << nID << ": " << LoadResString(nID).toStdString();
}

TEST(PicturesTest, BitmapsByNumber)
{
    const struct {
        int nID;
        QSize size;
    } cases[] = {
        {IDB_ABOUT_PICTURE, {100, 119}},
        {IDB_ABOUT_STATIC, {75, 64}},
        {IDI_CLOCK, {32, 32}},
        {IDR_MAINFRAME, {32, 32}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadResBitmap(c.nID).size(), c.size) << c.nID;
    EXPECT_TRUE(LoadResBitmap(IDS_ABOUTBOX).isNull());
    EXPECT_TRUE(LoadResBitmap(0).isNull());
}

TEST(PicturesTest, ApplicationIconHasEverySize)
{
    const QIcon icon = LoadResIcon(IDR_MAINFRAME);
    const QList<QSize> sizes = icon.availableSizes();
    for (int nSize : {16, 32, 48, 64, 128, 256})
        EXPECT_TRUE(sizes.contains(QSize(nSize, nSize))) << nSize;
    // The 16-pixel image is its own drawing, not the larger one shrunk.
    EXPECT_EQ(icon.pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32),
              QImage(QStringLiteral(":/res/mainframe-16.png")).convertToFormat(QImage::Format_ARGB32));
    EXPECT_TRUE(LoadResIcon(IDB_ABOUT_STATIC).availableSizes().contains(QSize(75, 64)));
    EXPECT_TRUE(LoadResIcon(IDC_SAVE_AS).isNull());
}

} // namespace
