#include "dialogkit/DialogUnits.h"

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A template x is x quarters of the letters' average width, a template y
// y eighths of the font's height, each rounded half away from zero.
TEST(DialogUnitsTest, TemplateUnitsFollowTheFont)
{
    for (int nPoints : {8, 9, 12, 20}) {
        QFont font;
        font.setPointSize(nPoints);
        const QFontMetrics fm(font);
        const QString strLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        const int nBaseX = static_cast<int>(std::lround(fm.horizontalAdvance(strLetters) / 52.0));
        const int nBaseY = fm.height();
        const CDialogUnits du(font);
        for (int n : {0, 1, 2, 3, 4, 7, 14, 50, 239, -1, -4, -13}) {
            EXPECT_EQ(du.X(n), std::lround(n * nBaseX / 4.0)) << nPoints << " pt, x " << n;
            EXPECT_EQ(du.Y(n), std::lround(n * nBaseY / 8.0)) << nPoints << " pt, y " << n;
        }
        EXPECT_EQ(du.Rect(116, 103, 50, 14), QRect(du.X(116), du.Y(103), du.X(50), du.Y(14))) << nPoints;
    }
}

// The same template is larger in a larger font.
TEST(DialogUnitsTest, ALargerFontMakesALargerDialog)
{
    QFont small;
    small.setPointSize(8);
    QFont large;
    large.setPointSize(16);
    const QRect rcSmall = CDialogUnits(small).Rect(0, 0, 275, 156);
    const QRect rcLarge = CDialogUnits(large).Rect(0, 0, 275, 156);
    EXPECT_GT(rcLarge.width(), rcSmall.width() * 3 / 2);
    EXPECT_GT(rcLarge.height(), rcSmall.height() * 3 / 2);
}

} // namespace
