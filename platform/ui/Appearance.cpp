/*
 * Forces a light look on the whole application: the Fusion style, a palette built from Palette
 * colours with white backgrounds and black text, and icon-theme settings that fall back to
 * Adwaita.
 */
#include "platform/ui/Appearance.h"

#include <QApplication>
#include <QIcon>
#include <QStandardPaths>
#include <QStyleFactory>

#include "platform/ui/Palette.h"

namespace platform {

QColor Appearance::tintColor() { return Palette::tint(); }

QPalette Appearance::lightPalette() {
  QPalette p;
  const QColor window(255, 255, 255);
  const QColor text(0, 0, 0);
  const QColor secondary = Palette::placeholderText();
  const QColor button = Palette::groupedBackground();
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, window);
  p.setColor(QPalette::AlternateBase, Palette::alternateBackground());
  p.setColor(QPalette::ToolTipBase, Palette::toolTipBackground());
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::PlaceholderText, secondary);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, button);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, Qt::white);
  p.setColor(QPalette::Light, Qt::white);
  p.setColor(QPalette::Midlight, Palette::midlight());
  p.setColor(QPalette::Mid, Palette::mid());
  p.setColor(QPalette::Dark, Palette::disabledText());
  p.setColor(QPalette::Shadow, Palette::pickerDim());
  p.setColor(QPalette::Highlight, tintColor());
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::Link, tintColor());
  p.setColor(QPalette::LinkVisited, Palette::visitedLink());
  // Disabled text in all three text roles takes the placeholder grey, and a disabled selection
  // takes the mid grey.
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, secondary);
  p.setColor(QPalette::Disabled, QPalette::Highlight, Palette::mid());
  return p;
}

void Appearance::applyLight() {
  // Style first: switching the application style resets its palette, so setting the palette
  // afterwards keeps it.
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setPalette(lightPalette());
  // System symbols come from the Adwaita theme when the desktop names none; platforms without a
  // desktop theme (offscreen) do not even search the system's icon folders.
  QStringList paths = QIcon::themeSearchPaths();
  // Adds each generic data folder's icons subfolder once, after the paths already searched.
  for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    if (!paths.contains(data + "/icons")) paths.append(data + "/icons");
  QIcon::setThemeSearchPaths(paths);
  if (QIcon::themeName().isEmpty()) QIcon::setThemeName("Adwaita");
  // An empty fallback or hicolor is replaced by Adwaita; any other fallback already set is kept.
  if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == "hicolor")
    QIcon::setFallbackThemeName("Adwaita");
}

}  // namespace platform
