#pragma once

#include <QImage>

// The picture of the maker on the About box's picture button: a cheerful
// cartoon sleepyhead in a nightcap waving good morning, 100 x 119 pixels.
QImage DrawMakerPicture();
