#pragma once

#include <QImage>
#include <QRect>

namespace testenv {

// The smallest rectangle, in pixels, holding every pixel where `a` and `b` differ: empty when they
// are alike, the whole of the larger one when their sizes differ.
QRect differingPixels(const QImage& a, const QImage& b);

// How many pixels of two images of one size differ by more than `tolerance` in a colour or alpha
// channel; every pixel of the larger one when their sizes differ.
qint64 pixelsApart(const QImage& a, const QImage& b, int tolerance);

}  // namespace testenv
