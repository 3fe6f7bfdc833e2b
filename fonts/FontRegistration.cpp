#include "fonts/FontRegistration.h"

#include "common/BundledFonts.h"
#include "platform/core/Console.h"
#include "platform/ui/Font.h"

std::optional<QRawFont> loadGraphicsFont(const QByteArray& data) {
  if (data.isEmpty() || data.size() > kMaximumFontFileSize) return std::nullopt;
  QRawFont font(data, 12);
  if (!font.isValid()) return std::nullopt;
  return font;
}

std::optional<QFont> availableFont(const QString& postScriptName, double pointSize) {
  if (auto registered = BundledFonts::font(postScriptName, pointSize)) return registered;
  return platform::Font::named(postScriptName, pointSize);
}

bool registerFont(const QByteArray& data) {
  const std::optional<QRawFont> font = loadGraphicsFont(data);
  const std::optional<QString> name = font ? BundledFonts::postScriptName(*font) : std::nullopt;
  if (!name) {
    platform::Console::print(QStringLiteral("Error loading font."));
    return false;
  }
  if (availableFont(*name, 12)) {
    platform::Console::print(QStringLiteral("Font ") + *name + QStringLiteral(" is already installed."));
    return true;
  }
  if (!BundledFonts::registerFontData(data)) {
    platform::Console::print(QStringLiteral("Failed to register font: ") +
                             QStringLiteral("The font database did not accept the font."));
    return false;
  }
  platform::Console::print(QStringLiteral("Font ") + *name + QStringLiteral(" registered successfully."));
  return true;
}
