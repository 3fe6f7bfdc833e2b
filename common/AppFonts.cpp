#include "common/AppFonts.h"

#include "platform/ui/Font.h"
#include "platform/ui/FontRegistry.h"

QFont poppinsRegular(double pointSize) {
  return platform::FontRegistry::font(QStringLiteral("Poppins-Regular"), pointSize)
      .value_or(platform::Font::systemFont(pointSize));
}
