#pragma once

#include <QFont>

namespace platform {

// Interface fonts by size. Fonts by name come from FontRegistry.
class Font {
 public:
  // The default interface font (the one a label falls back to), at `pointSize`.
  static QFont systemFont(double pointSize = 17);
  // Makes the family of systemFont() the application's default, so that widgets with the default font find their
  // face directly instead of resolving the generic name again.
  static void adoptSystemFamily();
  // `font` with the same face at another size.
  static QFont withSize(const QFont& font, double pointSize);
};

}  // namespace platform
