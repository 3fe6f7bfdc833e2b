#include "common/AppFonts.h"

#include "platform/ui/Font.h"
#include "platform/ui/FontRegistry.h"

QFont poppinsRegular(double pointSize) {
  return platform::FontRegistry::font(QStringLiteral("Poppins-Regular"), pointSize)
      .value_or(platform::Font::systemFont(pointSize));
}

QFont screenTitleFont(double pointSize) {
  if (auto semibold = platform::FontRegistry::font(QStringLiteral("Poppins-SemiBold"), pointSize))
    return *semibold;
  QFont font = poppinsRegular(pointSize);
  font.setWeight(QFont::DemiBold);
  return font;
}
