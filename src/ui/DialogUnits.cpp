/*
 * Measures the font once, at construction, then scales template coordinates by the two stored base
 * units, rounding each result on its own.
 */
#include "DialogUnits.h"

#include <QFontMetrics>

namespace {

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c)
{
    const long long n = static_cast<long long>(a) * b;
    return static_cast<int>(n >= 0 ? (n + c / 2) / c : (n - c / 2) / c);
}

} // namespace

CDialogUnits::CDialogUnits(const QFont& font)
{
    const QFontMetrics fm(font);
    const int nWidth = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Halves the 52-letter average in two steps, rounding up: width 338 gives 13, then (13 + 1) /
    // 2 = 7.
    m_nBaseX = (nWidth / 26 + 1) / 2;
    m_nBaseY = fm.height();
}

int CDialogUnits::X(int x) const
{
    return MulDiv(x, m_nBaseX, 4);
}

int CDialogUnits::Y(int y) const
{
    return MulDiv(y, m_nBaseY, 8);
}

QRect CDialogUnits::Rect(int x, int y, int cx, int cy) const
{
    return QRect(X(x), Y(y), X(cx), Y(cy));
}
