/*
 * Draws a two-line handwritten remark and a curved arrow with one round-tipped pen on a
 * transparent image. Glyph supplies a letter's strokes in x-height units, and Letter scales,
 * slants, tilts and places them one after another. The About box shows only the left
 * kRemarkArrowWidth (21) pixels of the remark's picture, so the arrow must stay left of that
 * column and the words right of it.
 */
#include "MakerRemark.h"

#include "Palette.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// One letter as pen strokes in x-height units, baseline at 0, y upward
// negative, and the advance to the next letter.
struct SGlyph {
    QPainterPath path;
    qreal fAdvance;
};

// Only the characters of "that's" and "me!" have strokes, so a new wording needs new cases here.
SGlyph Glyph(char c)
{
    QPainterPath p;
    switch (c) {
    case 't':
        p.moveTo(0.3, -1.65);
        p.lineTo(0.3, -0.25);
        p.quadTo(0.32, 0.02, 0.7, -0.05);
        p.moveTo(0.0, -1.0);
        p.lineTo(0.72, -1.04);
        return {p, 0.85};
    case 'h':
        p.moveTo(0.05, -1.75);
        p.lineTo(0.05, 0.0);
        p.moveTo(0.05, -0.6);
        p.cubicTo(0.2, -1.1, 0.8, -1.15, 0.8, -0.55);
        p.lineTo(0.82, 0.0);
        return {p, 1.05};
    case 'a':
        p.moveTo(0.78, -0.75);
        p.cubicTo(0.6, -1.1, 0.0, -1.0, 0.02, -0.4);
        p.cubicTo(0.05, 0.1, 0.65, 0.05, 0.78, -0.45);
        p.moveTo(0.8, -1.0);
        p.lineTo(0.8, -0.15);
        p.quadTo(0.82, 0.0, 0.95, -0.05);
        return {p, 1.1};
    case '\'':
        p.moveTo(0.12, -1.75);
        p.lineTo(0.05, -1.35);
        return {p, 0.35};
    case 's':
        p.moveTo(0.68, -0.88);
        p.cubicTo(0.5, -1.1, 0.0, -1.0, 0.12, -0.66);
        p.cubicTo(0.22, -0.42, 0.78, -0.45, 0.66, -0.14);
        p.cubicTo(0.55, 0.1, 0.1, 0.05, 0.0, -0.12);
        return {p, 0.9};
    case 'm':
        p.moveTo(0.0, -1.0);
        p.lineTo(0.0, 0.0);
        p.moveTo(0.0, -0.65);
        p.cubicTo(0.1, -1.08, 0.5, -1.08, 0.5, -0.6);
        p.lineTo(0.5, 0.0);
        p.moveTo(0.5, -0.65);
        p.cubicTo(0.6, -1.08, 1.0, -1.08, 1.0, -0.6);
        p.lineTo(1.0, 0.0);
        return {p, 1.25};
    case 'e':
        p.moveTo(0.08, -0.5);
        p.lineTo(0.76, -0.56);
        p.cubicTo(0.8, -1.0, 0.08, -1.12, 0.04, -0.5);
        p.cubicTo(0.0, 0.05, 0.6, 0.08, 0.8, -0.22);
        return {p, 1.0};
    case '!':
        p.moveTo(0.18, -1.75);
        p.lineTo(0.12, -0.45);
        // A stroke of 0.01 units, about 0.1 pixel at size 10.5, which the pen's round cap widens
        // to a dot.
        p.moveTo(0.09, -0.06);
        p.lineTo(0.09, -0.05);
        return {p, 0.45};
    default:
        // Draws nothing but still advances; a character outside Latin-1 lands here too, as
        // toLatin1 gives 0.
        return {p, 0.55};
    }
}

// Writes strText from ptBaseline with letters fSize pixels high at x-height,
// each letter slightly tilted and bobbing like handwriting.
void Letter(QPainter& painter, const QString& strText, QPointF ptBaseline, qreal fSize)
{
    // Degrees, picked by position in the text: the two t's of "that's" get -4 and 5.
    static constexpr qreal kTilt[] = {-4, 3, -2, 5, -3, 2};
    static constexpr qreal kBob[] = {0.0, -0.6, 0.4, -0.3, 0.5, -0.2};
    qreal fX = ptBaseline.x();
    for (qsizetype i = 0; i < strText.size(); ++i) {
        const SGlyph glyph = Glyph(strText.at(i).toLatin1());
        // The call made last applies first: the path is scaled, sheared, rotated, then moved, so
        // the bob is in pixels whatever fSize is.
        QTransform transform;
        transform.translate(fX, ptBaseline.y() + kBob[i % 6]);
        transform.rotate(kTilt[i % 6]);
        transform.shear(-0.18, 0);
        transform.scale(fSize, fSize);
        // Mapping the path instead of scaling the painter keeps the pen 1.9 pixels wide.
        painter.drawPath(transform.map(glyph.path));
        fX += glyph.fAdvance * fSize;
    }
}

} // namespace

QImage DrawMakerRemark()
{
    QImage image(75, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kInk, 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);

    // The advances add up to 5.1, so the word ends near 22 + 5.1 * 9.5 = 70.5 of 75 pixels.
    Letter(painter, QStringLiteral("that's"), QPointF(22, 38), 9.5);
    Letter(painter, QStringLiteral("me!"), QPointF(36, 57), 10.5);

    // The arrow sweeps from beside the words up to the top left corner.
    QPainterPath arrow;
    arrow.moveTo(18, 36);
    arrow.cubicTo(8, 30, 5, 18, 4, 4);
    painter.drawPath(arrow);
    QPainterPath head;
    head.moveTo(0.5, 10);
    head.lineTo(4, 3.5);
    head.lineTo(9.5, 8);
    painter.drawPath(head);
    return image;
}
