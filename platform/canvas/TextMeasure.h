#pragma once

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <limits>

#include "platform/canvas/LayeredAttributedString.h"

class QPaintDevice;

namespace platform::canvas {

// String-drawing options of the measuring calls.
enum DrawingOption : unsigned {
  // Lay the text out in lines from the top-left corner (else: one line, measured from its
  // baseline, so the rectangle's y is minus the ascent).
  UsesLineFragmentOrigin = 1u << 0,
  // Line height includes the font's leading.
  UsesFontLeading = 1u << 1,
};
using DrawingOptions = unsigned;

// A width or height that means "unlimited".
inline constexpr qreal kUnlimited = std::numeric_limits<double>::max();

// The rectangle that `text` occupies when laid out within `size` (kUnlimited: no limit). Lines
// break at the text's own line breaks and, for a limited width, where the paragraph style's
// line-break mode wraps. Sizes are points: a font's point size is its size in canvas units.
QRectF boundingRect(const LayeredAttributedString& text, const QSizeF& size, DrawingOptions options);
QRectF boundingRect(const QString& text, const QSizeF& size, DrawingOptions options,
                    const TextAttributes& attributes);

// How many measurements the two calls above have made in this process (benchmarks report it).
quint64 textMeasurementCount();

// Fonts are made in whole pixels, so canvas text is laid out against a device of kTextScale
// pixels per point: sizes keep a sixteenth of a point and text measures and draws the same on
// screen, in images and in PDF. Lengths from layouts made against it are divided by kTextScale.
inline constexpr qreal kTextScale = 16;
QPaintDevice* textReferenceDevice();

// A font prepared for canvas text: unhinted, so advances scale linearly with the size and do not
// depend on the device it is drawn on.
QFont canvasFont(const QFont& font);

}  // namespace platform::canvas
