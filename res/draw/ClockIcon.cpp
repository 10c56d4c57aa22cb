/*
 * Draws the alarm clock either from a fixed character grid, for sizes up to 16, or as a vector
 * design laid out in a 64-unit square. PaintClock maps that square onto the target, paints from
 * back to front, then moves the origin to the dial's centre, which the ticks and PaintHand rely
 * on. Its outer save and restore hand the painter back with its old transform, pen and brush.
 */
#include "ClockIcon.h"

#include "Palette.h"
#include "PixelArt.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <utility>

namespace {

// The 16-pixel clock is pixel art so that it stays crisp: a red body around
// a cream face whose hands show three o'clock, with brass bells, hammer and
// feet. Larger sizes show ten past ten.
constexpr const char* kClock16[16] = {
    ".yyy........yyy.",
    "yYYYy..yy..yYYYy",
    "yYYYooooooooYYYy",
    ".yoRRRRRRRRRRoy.",
    "..oRRWWWWWWRRo..",
    ".oRRWWWNWWWWRRo.",
    ".oRWWWWNWWWWWRo.",
    ".oRWWWWNWWWWWRo.",
    ".oRWWWWrNNWWWRo.",
    ".oRWWWWWWWWWWRo.",
    ".orWWWWWWWWWWro.",
    ".orrWWWWWWWWrro.",
    "..orrWWWWWWrro..",
    "...orrrrrrrro...",
    "..y.oooooooo.y..",
    ".yy..........yy.",
};

QImage DrawPixelClock()
{
    // Each letter used in kClock16 needs an entry here; the dot, which marks the background, has
    // none.
    const SPixelColour key[] = {
        {'o', kBodyOutline}, {'R', kBodyLight}, {'r', kBodyDark}, {'W', kFace},
        {'N', kHands},       {'Y', kBellLight}, {'y', kBellDark},
    };
    return DrawPixelArt(kClock16, key);
}

// A bell: a dome whose rim faces the clock's centre, tipped by fAngle degrees.
void PaintBell(QPainter& painter, QPointF ptCentre, qreal fAngle)
{
    painter.save();
    painter.translate(ptCentre);
    painter.rotate(fAngle);
    QPainterPath dome;
    dome.moveTo(-11, 4);
    // With control points at -12 the curve itself peaks at y = -8, so the knob centred at -9.5
    // sits on top of the dome.
    dome.cubicTo(-11, -12, 11, -12, 11, 4);
    dome.closeSubpath();
    QLinearGradient gradient(-11, -8, 11, 4);
    gradient.setColorAt(0, kBellLight);
    gradient.setColorAt(1, kBellMid);
    painter.setPen(QPen(kBellDark, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(gradient);
    painter.drawPath(dome);
    painter.setBrush(kBellDark);
    painter.drawEllipse(QPointF(0, -9.5), 2.2, 2.2);
    painter.restore();
}

// Degrees run clockwise from twelve o'clock; the minus before the cosine is there because y grows
// downwards. At 60 degrees and length 12.5 the tip lands near (10.8, -6.3). The origin must
// already be the dial's centre.
void PaintHand(QPainter& painter, qreal fDegrees, qreal fLength, qreal fWidth)
{
    const qreal fRad = qDegreesToRadians(fDegrees);
    painter.setPen(QPen(kHands, fWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(0, 0), QPointF(fLength * qSin(fRad), -fLength * qCos(fRad)));
}

} // namespace

// Drawn on a 64-unit grid and scaled to the target; small targets get fewer details.
void PaintClock(QPainter& painter, const QRectF& rcTarget)
{
    const qreal fScale = rcTarget.width() / 64.0;
    // Compares the width in the painter's own units, not in device pixels, so a caller that has
    // scaled the painter can get the simpler clock in a large image.
    const bool bDetailed = rcTarget.width() >= 40;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rcTarget.topLeft());
    painter.scale(fScale, fScale);

    // Feet and hammer in brass, each a dark stroke under a lighter one.
    for (const auto& [colour, fGrow] : {std::pair{kBellDark, 2.0}, std::pair{kBellMid, 0.0}}) {
        painter.setPen(QPen(colour, 4.5 + fGrow, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(19, 50), QPointF(12, 59.5));
        painter.drawLine(QPointF(45, 50), QPointF(52, 59.5));
        painter.setPen(QPen(colour, 3 + fGrow, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(32, 13), QPointF(32, 6));
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(32, 5), 2.5 + fGrow / 2, 2.5 + fGrow / 2);
    }

    // Painted before the body so that it covers the rims' inner edge. Each bell's centre is about
    // 26.6 units from the body's and its rim 4 units nearer, just inside the radius of 23.
    PaintBell(painter, QPointF(14.5, 15.5), -40);
    PaintBell(painter, QPointF(49.5, 15.5), 40);

    const QPointF ptCentre(32, 35.5);
    // The gradient's centre lies up and left of the body's, so the light seems to fall from there.
    QRadialGradient body(QPointF(25, 27), 30);
    body.setColorAt(0, kBodyLight);
    body.setColorAt(1, kBodyDark);
    painter.setPen(QPen(kBodyOutline, bDetailed ? 2 : 2.5));
    painter.setBrush(body);
    painter.drawEllipse(ptCentre, 23, 23);

    painter.setPen(bDetailed ? QPen(kFaceRim, 1.2) : Qt::NoPen);
    painter.setBrush(kFace);
    painter.drawEllipse(ptCentre, 17, 17);

    painter.translate(ptCentre);
    if (bDetailed) {
        for (int nHour = 0; nHour < 12; ++nHour) {
            const bool bMajor = nHour % 3 == 0;
            painter.save();
            painter.rotate(nHour * 30);
            painter.setPen(QPen(kTicks, bMajor ? 2.2 : 1.2, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(0, -14.5), QPointF(0, bMajor ? -11.5 : -13));
            painter.restore();
        }
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kTicks);
        for (int nQuarter = 0; nQuarter < 4; ++nQuarter) {
            painter.save();
            painter.rotate(nQuarter * 90);
            painter.drawEllipse(QPointF(0, -13), 1.6, 1.6);
            painter.restore();
        }
    }
    // Hour hand first: -60 degrees is ten o'clock at 30 degrees an hour, and the longer hand's 60
    // degrees is ten minutes at 6 degrees a minute.
    PaintHand(painter, -60, 9, bDetailed ? 3.2 : 4);
    PaintHand(painter, 60, 12.5, bDetailed ? 2.4 : 3.2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBodyDark);
    painter.drawEllipse(QPointF(0, 0), bDetailed ? 2 : 2.8, bDetailed ? 2 : 2.8);

    if (bDetailed) {
        // Turns the highlight to the upper left, 20 units out, in the red ring between the face's
        // 17 and the body's 23.
        painter.rotate(-45);
        painter.setBrush(QColor(255, 255, 255, 110));
        painter.drawEllipse(QPointF(0, -20), 4.5, 1.6);
    }
    painter.restore();
}

QImage DrawClockIcon(int nSize)
{
    if (nSize <= 16)
        return DrawPixelClock();
    QImage image(nSize, nSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the clock leaves the corners uncovered.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintClock(painter, QRectF(0, 0, nSize, nSize));
    return image;
}
