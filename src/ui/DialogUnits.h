#pragma once

#include <QRect>

class QFont;

// Converts dialog-template units to pixels for a font, the way dialog
// templates are laid out: the horizontal base unit is the average width of
// the letters A-Z and a-z, the vertical one the font's height; a template x
// is x * base / 4 pixels and a template y is y * base / 8, each rounded.
class CDialogUnits {
public:
    explicit CDialogUnits(const QFont& font);

    int BaseX() const { return m_nBaseX; }
    int BaseY() const { return m_nBaseY; }
    int X(int x) const;
    int Y(int y) const;
    QRect Rect(int x, int y, int cx, int cy) const;

private:
    int m_nBaseX;
    int m_nBaseY;
};
