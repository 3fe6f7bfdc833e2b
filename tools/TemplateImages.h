#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The pictures the logo template documents name: badges, wreaths, flowers, banners and paper
// grounds, drawn once and kept among the app's resources as PNG files.
class TemplateImages {
 public:
  static QStringList names();
  // A null image for an unknown name.
  static QImage draw(const QString& name);
  // Writes every picture as <dir>/<name>.png; returns the number written.
  static int writeAll(const QString& dir);
};
