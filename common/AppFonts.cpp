#include "common/AppFonts.h"

#include "platform/ui/Font.h"

QFont poppinsRegular(double pointSize) {
  return platform::Font::named(QStringLiteral("Poppins-Regular"), pointSize)
      .value_or(platform::Font::systemFont(pointSize));
}
