#include "res/Pictures.h"
#include "res/StringTable.h"
#include "res/resource.h"

#include <gtest/gtest.h>

namespace {

TEST(StringTableTest, TextsByNumber)
{
    const struct {
        int nID;
        const char* pszText;
    } cases[] = {
        {IDC_SAVE_AS, "Save a .dzm file"},
        {IDC_BROWSE, "Be lazy, dont type.  Just Browse"},
        {IDC_DEFAULT_FREQ, "Set Beep Frequency to the Defualt of 500 Hz"},
        {IDC_RUN, "Run the app.  (Hit Test First to see if your media will play correctly)"},
        {IDS_ABOUTBOX, "&About Dozemark..."},
        {IDP_FILE_NONE, "No error occurred."},
        {IDP_FILE_NONE + 9, "Seek failed on %1"},
        {IDP_FILE_NONE + 14, "An attempt was made to access %1 past its end."},
        // Controls without a tip, and numbers past either end of the tables.
        {IDC_HOUR, ""},
        {IDC_TRACK, ""},
        {IDOK, ""},
        {IDC_PICTURE_BUTTON, ""},
        {IDP_FILE_NONE - 1, ""},
        {IDP_FILE_NONE + 15, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadResString(c.nID), QString::fromLatin1(c.pszText)) << c.nID;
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
