#pragma once

#include <QImage>
#include <QRect>

namespace testenv {

// The smallest rectangle, in pixels, holding every pixel where `a` and `b` differ: empty when they
// are alike, the whole of the larger one when their sizes differ.
QRect differingPixels(const QImage& a, const QImage& b);

}  // namespace testenv
