#pragma once

#include <QImage>

// The picture "ausgang4" of the string sender's button, drawn by the program:
// 120 × 120 pixels, RGB, light grey background with a dark grey double chevron
// pointing right, 82 pixels wide and 59 high, centred.
constexpr int kAusgang4Size = 120;
constexpr QRgb kAusgang4Background = 0xFFDDDDDD;
constexpr QRgb kAusgang4Chevron = 0xFF707070;
QImage Ausgang4Picture();

// Scales source to width × height by area averaging: every target pixel is the
// mean of the source pixels it covers, weighted by the covered area, first
// along the rows and then along the columns; each channel is rounded to the
// nearest integer. Returns an ARGB32 picture; a null or empty request gives a
// null picture.
QImage ScaleByAreaAverage(const QImage& source, int width, int height);

// source scaled to a square of side pixels by area averaging, with every pixel
// of the transparent colour made fully transparent.
QImage TransparentGlyph(const QImage& source, int side, QRgb transparent);
