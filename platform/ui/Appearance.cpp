#include "platform/ui/Appearance.h"

#include <QApplication>
#include <QIcon>
#include <QStandardPaths>
#include <QStyleFactory>

namespace platform {

QColor Appearance::tintColor() { return QColor(0, 122, 255); }

QPalette Appearance::lightPalette() {
  QPalette p;
  const QColor window(255, 255, 255);
  const QColor text(0, 0, 0);
  const QColor secondary(142, 142, 147);
  const QColor button(242, 242, 247);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, window);
  p.setColor(QPalette::AlternateBase, QColor(247, 247, 247));
  p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::PlaceholderText, secondary);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, button);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, Qt::white);
  p.setColor(QPalette::Light, Qt::white);
  p.setColor(QPalette::Midlight, QColor(229, 229, 234));
  p.setColor(QPalette::Mid, QColor(199, 199, 204));
  p.setColor(QPalette::Dark, QColor(174, 174, 178));
  p.setColor(QPalette::Shadow, QColor(0, 0, 0, 80));
  p.setColor(QPalette::Highlight, tintColor());
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::Link, tintColor());
  p.setColor(QPalette::LinkVisited, QColor(88, 86, 214));
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, secondary);
  p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(199, 199, 204));
  return p;
}

void Appearance::applyLight() {
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setPalette(lightPalette());
  // System symbols come from the Adwaita theme when the desktop names none; platforms without a
  // desktop theme (offscreen) do not even search the system's icon folders.
  QStringList paths = QIcon::themeSearchPaths();
  for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    if (!paths.contains(data + "/icons")) paths.append(data + "/icons");
  QIcon::setThemeSearchPaths(paths);
  if (QIcon::themeName().isEmpty()) QIcon::setThemeName("Adwaita");
  if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == "hicolor")
    QIcon::setFallbackThemeName("Adwaita");
}

}  // namespace platform
