#pragma once

#include <QFont>

namespace platform {

// Interface fonts by size. Fonts by name come from FontRegistry.
class Font {
 public:
  // The default interface font (the one a label falls back to), at `pointSize`.
  static QFont systemFont(double pointSize = 17);
  // `font` with the same face at another size.
  static QFont withSize(const QFont& font, double pointSize);
};

}  // namespace platform
