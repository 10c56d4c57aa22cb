#pragma once

#include <QColor>
#include <QImage>

#include <span>

// What a letter of pixel art stands for.
struct SPixelColour {
    char c;
    QColor colour;
};

// Pixel art from its rows, one string per row of pixels, each as long as the
// first: a letter takes its colour from the key, any other is transparent.
QImage DrawPixelArt(std::span<const char* const> rows, std::span<const SPixelColour> key);
