#include "common/AppFonts.h"

#include "common/BundledFonts.h"
#include "platform/ui/Font.h"

QFont poppinsRegular(double pointSize) {
  return platform::Font::named(QStringLiteral("Poppins-Regular"), pointSize)
      .value_or(platform::Font::systemFont(pointSize));
}

QFont screenTitleFont(double pointSize) {
  if (auto semibold = BundledFonts::font(QStringLiteral("Poppins-SemiBold"), pointSize)) return *semibold;
  QFont font = poppinsRegular(pointSize);
  font.setWeight(QFont::DemiBold);
  return font;
}
