#pragma once

#include <QFont>
#include <QString>
#include <optional>

namespace platform {

// Fonts by the names the phone toolkit uses: a family name ("Liberation Sans") or a PostScript-style
// name ("Poppins-Regular", "LiberationSans-Bold").
class Font {
 public:
  // The installed or registered font of that name at `pointSize`; none when no font has it.
  static std::optional<QFont> named(const QString& name, double pointSize);
  // The toolkit's default font (the one a label falls back to), at `pointSize`.
  static QFont systemFont(double pointSize = 17);
  // The name of `font` in the PostScript style (family without blanks, "-", style).
  static QString name(const QFont& font);
  // `font` with the same face at another size.
  static QFont withSize(const QFont& font, double pointSize);
};

}  // namespace platform
