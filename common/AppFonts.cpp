/*
 * Looks up the app's two named faces in the font registry, each with a fallback when its face is
 * missing: the regular face falls back to the system font, the semibold face to the regular face
 * given DemiBold weight.
 */
#include "common/AppFonts.h"

#include "platform/ui/Font.h"
#include "platform/ui/FontRegistry.h"

QFont poppinsRegular(double pointSize) {
  if (auto regular = platform::FontRegistry::font(QStringLiteral("Poppins-Regular"), pointSize))
    return *regular;
  return platform::Font::systemFont(pointSize);
}

QFont screenTitleFont(double pointSize) {
  if (auto semibold = platform::FontRegistry::font(QStringLiteral("Poppins-SemiBold"), pointSize))
    return *semibold;
  QFont font = poppinsRegular(pointSize);
  font.setWeight(QFont::DemiBold);
  return font;
}
