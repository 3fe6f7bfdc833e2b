/*
 * Turns font bytes into a raw font the engine can read and registers the bytes with the app's font
 * registry. The PostScript name read from the raw font is used both to refuse unnamed fonts and to
 * spot a font that is already available.
 */
#include "fonts/FontRegistration.h"

#include "platform/core/Console.h"
#include "platform/ui/FontRegistry.h"

using platform::FontRegistry;

std::optional<QRawFont> loadGraphicsFont(const QByteArray& data) {
  if (data.isEmpty() || data.size() > kMaximumFontFileSize) return std::nullopt;
  QRawFont font(data, 12);
  if (!font.isValid()) return std::nullopt;
  return font;
}

bool registerFont(const QByteArray& data) {
  const std::optional<QRawFont> font = loadGraphicsFont(data);
  const std::optional<QString> name = font ? FontRegistry::postScriptName(*font) : std::nullopt;
  if (!name) {
    platform::Console::print(QStringLiteral("Error loading font."));
    return false;
  }
  // A font found under that name, installed or registered earlier, counts as success, so tapping
  // the same font again does not register it a second time.
  if (FontRegistry::font(*name, 12)) {
    platform::Console::print(QStringLiteral("Font ") + *name + QStringLiteral(" is already installed."));
    return true;
  }
  if (!FontRegistry::registerFontData(data)) {
    platform::Console::print(QStringLiteral("Failed to register font: ") +
                             QStringLiteral("The font database did not accept the font."));
    return false;
  }
  platform::Console::print(QStringLiteral("Font ") + *name + QStringLiteral(" registered successfully."));
  return true;
}
