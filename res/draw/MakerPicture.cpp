/*
 * Paints a cartoon sleeper in striped pyjamas and a nightcap, waving under a morning sun, into an
 * image of fixed size. Each helper draws one part in absolute pixel coordinates and sets its own
 * pens and brushes, so the helpers share nothing but the painter. What overlaps what is decided by
 * the order of the calls in DrawMakerPicture and of the shapes within each helper.
 */
#include "MakerPicture.h"

#include "Palette.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

const QColor kSkyTop(0x8F, 0xCB, 0xF4);
const QColor kSkyBottom(0xFF, 0xF0, 0xC4);
const QColor kSun(0xFF, 0xCF, 0x3D);
const QColor kSkin(0xFF, 0xD2, 0xAE);
const QColor kSkinLine(0xB9, 0x77, 0x4E);
const QColor kHair(0x7A, 0x4A, 0x26);
const QColor kCap(0xE2, 0x45, 0x3A);
const QColor kCapLine(0x8C, 0x1F, 0x18);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kPyjama(0x4F, 0x86, 0xE0);
const QColor kPyjamaStripe(0xBF, 0xD6, 0xFA);
const QColor kPyjamaLine(0x22, 0x4A, 0x93);
const QColor kEye(0x2A, 0x22, 0x1E);
const QColor kMouth(0x8A, 0x1E, 0x22);
const QColor kTongue(0xF2, 0x7A, 0x7E);
// The alpha of 110 out of 255 lets the skin show through the blush.
const QColor kCheek(0xFF, 0x8A, 0x8A, 110);

void PaintSky(QPainter& painter)
{
    QLinearGradient sky(0, 0, 0, 119);
    sky.setColorAt(0, kSkyTop);
    sky.setColorAt(1, kSkyBottom);
    // Covers the whole image with opaque colour, which is why DrawMakerPicture need not clear it
    // first.
    painter.fillRect(QRect(0, 0, 100, 119), sky);

    // A morning sun in the top right corner.
    painter.setPen(QPen(kSun, 2.5, Qt::SolidLine, Qt::RoundCap));
    for (int nRay = 0; nRay < 5; ++nRay) {
        // With y growing downwards, 95 to 175 degrees sweeps from just past straight down to
        // almost straight left, the only side where the corner sun has picture beside it. The
        // first ray starts near (90.6, 21.9).
        const qreal fRad = qDegreesToRadians(95.0 + nRay * 20.0);
        painter.drawLine(QPointF(92 + 16 * qCos(fRad), 6 + 16 * qSin(fRad)),
                         QPointF(92 + 22 * qCos(fRad), 6 + 22 * qSin(fRad)));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSun);
    painter.drawEllipse(QPointF(92, 6), 12, 12);
}

void PaintBody(QPainter& painter)
{
    QPainterPath shirt;
    shirt.moveTo(8, 119);
    shirt.cubicTo(10, 100, 24, 92, 50, 92);
    shirt.cubicTo(76, 92, 90, 100, 92, 119);
    shirt.closeSubpath();
    painter.setPen(QPen(kPyjamaLine, 1.5));
    painter.setBrush(kPyjama);
    painter.drawPath(shirt);

    painter.save();
    // The clip keeps the slanted stripes, which run from y 90 to the bottom edge, inside the
    // shirt; the restore lifts it before the collar is drawn.
    painter.setClipPath(shirt);
    painter.setPen(QPen(kPyjamaStripe, 3));
    for (int x = 14; x < 92; x += 9)
        painter.drawLine(QPointF(x, 90), QPointF(x - 3, 119));
    painter.restore();

    // Collar.
    painter.setPen(QPen(kPyjamaLine, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(kWhite);
    QPainterPath collar;
    collar.moveTo(38, 93);
    collar.lineTo(50, 106);
    collar.lineTo(62, 93);
    collar.lineTo(56, 91);
    collar.lineTo(50, 97);
    collar.lineTo(44, 91);
    collar.closeSubpath();
    painter.drawPath(collar);
}

void PaintWavingArm(QPainter& painter)
{
    // Sleeve up from the shoulder to the raised hand.
    QPainterPath sleeve;
    sleeve.moveTo(18, 104);
    sleeve.cubicTo(10, 94, 10, 84, 13, 76);
    sleeve.lineTo(24, 78);
    sleeve.cubicTo(22, 86, 24, 94, 30, 100);
    sleeve.closeSubpath();
    painter.setPen(QPen(kPyjamaLine, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(kPyjama);
    painter.drawPath(sleeve);

    painter.setPen(QPen(kSkinLine, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(kSkin);
    painter.drawEllipse(QPointF(18, 70), 7.5, 8);
    // The fingers fan out at -38, -16, 6 and 28 degrees around the palm's centre.
    for (int nFinger = 0; nFinger < 4; ++nFinger) {
        painter.save();
        painter.translate(18, 70);
        painter.rotate(-38 + nFinger * 22);
        painter.drawRoundedRect(QRectF(-2, -14.5, 4, 9), 2, 2);
        painter.restore();
    }
    // A second, slightly smaller palm hides the inner ends of the fingers, which reach in to 5.5
    // units from the centre, so they seem to grow out of the hand.
    painter.drawEllipse(QPointF(18, 70), 6.8, 7.3);
    painter.save();
    painter.translate(18, 70);
    // Turns the thumb to point left and slightly down; coming after the second palm, it stays
    // visible on top of it.
    painter.rotate(-95);
    painter.drawRoundedRect(QRectF(-2, -11, 4, 7), 2, 2);
    painter.restore();
}

void PaintHead(QPainter& painter)
{
    painter.setPen(QPen(kSkinLine, 1.4));
    painter.setBrush(kSkin);
    // Neck and ears come before the face, whose ellipse then covers the neck's top, down to y 87,
    // and the inner half of each ear.
    painter.drawRect(QRectF(44, 82, 12, 11));
    painter.drawEllipse(QPointF(29, 66), 4.5, 6);
    painter.drawEllipse(QPointF(71, 66), 4.5, 6);
    painter.drawEllipse(QPointF(50, 64), 21, 23);

    // Hair showing under the cap: a tuft over each ear and a curl in front.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kHair);
    QPainterPath hair;
    // The two tufts mirror each other about x = 50. Their flat tops at y 51 end up under the cap's
    // band, which reaches down to 53.
    hair.moveTo(29, 51);
    hair.lineTo(38, 51);
    hair.lineTo(35, 55);
    hair.lineTo(33, 53.5);
    hair.lineTo(31.5, 60);
    hair.lineTo(29.5, 56);
    hair.closeSubpath();
    hair.moveTo(71, 51);
    hair.lineTo(62, 51);
    hair.lineTo(65, 55);
    hair.lineTo(67, 53.5);
    hair.lineTo(68.5, 60);
    hair.lineTo(70.5, 56);
    hair.closeSubpath();
    painter.drawPath(hair);
    painter.setPen(QPen(kHair, 1.8, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    QPainterPath curl;
    curl.moveTo(48, 52);
    curl.cubicTo(47, 56, 52, 57, 52, 54.5);
    curl.cubicTo(52, 53, 50, 53, 50, 54.5);
    painter.drawPath(curl);

    // Eyebrows raised in surprise at being awake.
    painter.setPen(QPen(kHair, 2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock, so 30 plus a
    // span of 120 gives the top of the ellipse.
    painter.drawArc(QRectF(35, 54.5, 11, 6), 16 * 30, 16 * 120);
    painter.drawArc(QRectF(54, 54.5, 11, 6), 16 * 30, 16 * 120);

    // Eyes with a highlight.
    painter.setPen(QPen(kEye, 1));
    painter.setBrush(kWhite);
    painter.drawEllipse(QPointF(41, 63), 4.5, 5.2);
    painter.drawEllipse(QPointF(59, 63), 4.5, 5.2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kEye);
    // Each pupil sits 0.8 towards the nose from its eye's centre, while both highlights are
    // shifted 0.8 to the right of their pupil, as if from one light.
    painter.drawEllipse(QPointF(41.8, 64), 2.6, 3);
    painter.drawEllipse(QPointF(58.2, 64), 2.6, 3);
    painter.setBrush(kWhite);
    painter.drawEllipse(QPointF(42.6, 62.8), 1, 1);
    painter.drawEllipse(QPointF(59, 62.8), 1, 1);

    painter.setBrush(kCheek);
    painter.drawEllipse(QPointF(35, 72), 4.5, 3);
    painter.drawEllipse(QPointF(65, 72), 4.5, 3);

    painter.setPen(QPen(kSkinLine, 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // From 200 to 340 degrees, the bottom of the circle, which makes the nose.
    painter.drawArc(QRectF(47, 65, 6, 6), 16 * 200, 16 * 140);

    // A wide grin.
    QPainterPath mouth;
    mouth.moveTo(39, 75);
    // The lower lip sags to y 84.75 at the middle and the upper to 76.5; the second curve ends at
    // the starting point and so closes the shape.
    mouth.cubicTo(42, 88, 58, 88, 61, 75);
    mouth.cubicTo(54, 77, 46, 77, 39, 75);
    painter.setPen(QPen(kMouth, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(kMouth);
    painter.drawPath(mouth);
    painter.save();
    // Tongue and teeth are simple shapes larger than the opening; the clip trims them to the
    // mouth.
    painter.setClipPath(mouth);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kTongue);
    painter.drawEllipse(QPointF(50, 85), 7, 4.5);
    painter.setBrush(kWhite);
    painter.drawRect(QRectF(38, 74, 24, 3.2));
    painter.restore();
}

void PaintNightcap(QPainter& painter)
{
    // A floppy cone that droops over to the right, ending in a pom-pom.
    QPainterPath cap;
    cap.moveTo(28, 49);
    cap.cubicTo(30, 26, 50, 12, 70, 14);
    cap.cubicTo(79, 15, 85, 23, 84, 33);
    cap.cubicTo(80, 27, 76, 26, 72, 29);
    cap.cubicTo(70, 36, 71, 43, 72, 49);
    cap.closeSubpath();
    painter.setPen(QPen(kCapLine, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(kCap);
    painter.drawPath(cap);

    painter.save();
    painter.setClipPath(cap);
    painter.setPen(QPen(kWhite, 3.5));
    for (int nStripe = 0; nStripe < 4; ++nStripe)
        painter.drawLine(QPointF(36 + nStripe * 12, 10), QPointF(26 + nStripe * 12, 50));
    painter.restore();
    // The stripes have painted over the inner half of the outline, so it is drawn again, without a
    // brush so that the stripes survive.
    painter.setPen(QPen(kCapLine, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(cap);

    painter.setBrush(kWhite);
    painter.setPen(QPen(QColor(0xB8, 0xB8, 0xC8), 1.2));
    // Comes after the cap to hide its lower edge at y 49; the pom-pom likewise covers the tip at
    // (84, 33).
    painter.drawRoundedRect(QRectF(25.5, 44, 49, 9), 4.5, 4.5);
    painter.drawEllipse(QPointF(84, 36), 5.5, 5.5);
}

} // namespace

QImage DrawMakerPicture()
{
    QImage image(100, 119, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Back to front: the head must follow the body so the neck lies over the collar, the cap must
    // follow the head, and the arm comes last so its sleeve covers the shirt's edge.
    PaintSky(painter);
    PaintBody(painter);
    PaintHead(painter);
    PaintNightcap(painter);
    PaintWavingArm(painter);
    return image;
}
