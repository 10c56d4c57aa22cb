#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRect>

// Converts dialog-template units to pixels for a font, the way dialog
// templates are laid out: the horizontal base unit is the average width of
// the letters A-Z and a-z, the vertical one the font's height; a template x
// is x * base / 4 pixels and a template y is y * base / 8, each rounded.
class CDialogUnits {
public:
    explicit CDialogUnits(const QFont& font)
    {
        const QFontMetrics fm(font);
        const int nWidth = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        m_nBaseX = (nWidth / 26 + 1) / 2;
        m_nBaseY = fm.height();
    }

    int X(int x) const { return MulDiv(x, m_nBaseX, 4); }
    int Y(int y) const { return MulDiv(y, m_nBaseY, 8); }
    QRect Rect(int x, int y, int cx, int cy) const { return QRect(X(x), Y(y), X(cx), Y(cy)); }

private:
    // a * b / c rounded to the nearest integer, halves away from zero.
    static int MulDiv(int a, int b, int c)
    {
        const long long n = static_cast<long long>(a) * b;
        return static_cast<int>(n >= 0 ? (n + c / 2) / c : (n - c / 2) / c);
    }

    int m_nBaseX = 0;
    int m_nBaseY = 0;
};
