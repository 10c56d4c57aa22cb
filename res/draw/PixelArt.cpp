/*
 * Turns rows of characters into an image, looking each one up in the key.
 */
#include "PixelArt.h"

#include <algorithm>
#include <cstring>

QImage DrawPixelArt(std::span<const char* const> rows, std::span<const SPixelColour> key)
{
    // The first row sets the width for all, so no later row may be shorter.
    const int nWidth = rows.empty() ? 0 : static_cast<int>(std::strlen(rows[0]));
    QImage image(nWidth, static_cast<int>(rows.size()), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < nWidth; ++x) {
            const char c = rows[static_cast<std::size_t>(y)][x];
            // The first match wins if a letter is repeated.
            const auto it = std::find_if(key.begin(), key.end(), [c](const SPixelColour& p) { return p.c == c; });
            image.setPixelColor(x, y, it == key.end() ? QColor(Qt::transparent) : it->colour);
        }
    }
    return image;
}
