/*
 * Draws the schedule file's icon: a page with a folded corner, ruled lines and the alarm clock in
 * the lower right. Sizes up to 16 use a character grid; larger ones are laid out in a 64-unit
 * square that the painter scales to the image.
 */
#include "FileIcon.h"

#include "ClockIcon.h"
#include "Palette.h"
#include "PixelArt.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr const char* kFile16[16] = {
    "..gggggggg......",
    "..gWWWWWWgg.....",
    "..gWWWWWWgfg....",
    "..gWbbbbWgffg...",
    "..gWWWWWWggggg..",
    "..gWbbbbbbbWWg..",
    "..gWWWWWWWWWWg..",
    "..gWbbbbbbbWWg..",
    "..gWWWWWWWoooo..",
    "..gWbbbbboRRRRo.",
    "..gWWWWWoRWWNWRo",
    "..gWbbbboRWWNWRo",
    "..gWWWWWoRWWNNRo",
    "..gWWWWWoRWWWWRo",
    "..gWWWWWWoRRRRo.",
    "..ggggggggoooo..",
};

QImage DrawPixelFile()
{
    const SPixelColour key[] = {
        {'g', kPageOutline}, {'W', kPage},       {'f', kPageFold}, {'b', kPageLines},
        {'o', kBodyOutline}, {'R', kBodyLight}, {'N', kHands},
    };
    return DrawPixelArt(kFile16, key);
}

} // namespace

QImage DrawFileIcon(int nSize)
{
    if (nSize <= 16)
        return DrawPixelFile();
    QImage image(nSize, nSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(nSize / 64.0, nSize / 64.0);

    // The page with its top right corner folded over.
    QPainterPath page;
    page.moveTo(9, 2);
    page.lineTo(41, 2);
    page.lineTo(55, 16);
    page.lineTo(55, 62);
    page.lineTo(9, 62);
    page.closeSubpath();
    QLinearGradient paper(0, 2, 0, 62);
    paper.setColorAt(0, kPage);
    paper.setColorAt(1, kPageFold.lighter(104));
    painter.setPen(QPen(kPageOutline, 2, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    painter.setBrush(paper);
    painter.drawPath(page);
    QPainterPath fold;
    fold.moveTo(41, 2);
    fold.lineTo(41, 16);
    fold.lineTo(55, 16);
    fold.closeSubpath();
    painter.setBrush(kPageFold);
    painter.drawPath(fold);

    // Seven short lines, one for each day of the week.
    painter.setPen(QPen(kPageLines, nSize >= 48 ? 2.4 : 3.2, Qt::SolidLine, Qt::RoundCap));
    // Below 48 pixels seven lines would run together, so three thicker ones are drawn 8 units
    // apart, at y 11, 19 and 27, in place of seven from 10 to 37.
    const int nLines = nSize >= 48 ? 7 : 3;
    for (int nLine = 0; nLine < nLines; ++nLine) {
        const qreal fY = nSize >= 48 ? 10 + nLine * 4.5 : 11 + nLine * 8;
        const qreal fRight = nLine % 2 == 0 ? 34 : 28;
        painter.drawLine(QPointF(15, fY), QPointF(fRight, fY));
    }
    // Painted last so it lies over the page. PaintClock sees a width of 36 whatever nSize is,
    // below its limit of 40, so the clock here has the simpler dial with four dots.
    PaintClock(painter, QRectF(24, 27, 36, 36));
    return image;
}
