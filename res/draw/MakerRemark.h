#pragma once

#include <QImage>

// The hand-lettered remark beside the picture button, "that's me!" with an
// arrow up and to the left, on a transparent ground, 75 x 64 pixels.
QImage DrawMakerRemark();
