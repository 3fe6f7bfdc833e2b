/*
 * Merges attribute sets field by field, where only attributes present in the later set replace
 * earlier ones. Also copies a font at a new point size.
 */
#include "platform/canvas/TextAttributes.h"

namespace platform::canvas {

void TextAttributes::merge(const TextAttributes& later) {
  if (later.font) font = later.font;
  if (later.foregroundColor) foregroundColor = later.foregroundColor;
  if (later.paragraphStyle) paragraphStyle = later.paragraphStyle;
  if (later.kern) kern = later.kern;
  if (later.underline) underline = later.underline;
}

QFont fontWithSize(const QFont& font, qreal pointSize) {
  QFont sized = font;
  if (pointSize > 0) sized.setPointSizeF(pointSize);
  return sized;
}

}  // namespace platform::canvas
