#pragma once

#include <QImage>

class QPainter;
class QRectF;

// The alarm clock of the application icon at nSize x nSize pixels; at 16
// pixels it is pixel art, larger sizes are drawn from one design.
QImage DrawClockIcon(int nSize);

// The clock painted into the square rcTarget; the schedule-file icon uses
// it too.
void PaintClock(QPainter& painter, const QRectF& rcTarget);
