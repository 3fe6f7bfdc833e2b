/*
 * Builds interface fonts at a point size in the registry's system family.
 */
#include "platform/ui/Font.h"

#include "platform/ui/FontRegistry.h"

namespace platform {

QFont Font::systemFont(double pointSize) {
  QFont font(FontRegistry::systemFamily());
  font.setPointSizeF(pointSize);
  return font;
}

QFont Font::withSize(const QFont& font, double pointSize) {
  QFont sized = font;
  // A size of zero or less keeps the font's own size.
  if (pointSize > 0) sized.setPointSizeF(pointSize);
  return sized;
}

}  // namespace platform
