#include "tests/support/TestEnvironment.h"

#include <QBuffer>
#include <QDir>
#include <QWidget>

namespace testenv {

namespace {
QString& homePath() {
  static QString path;
  return path;
}
}  // namespace

void pointHomeAt(const QString& home) {
  homePath() = home;
  const QByteArray h = home.toUtf8();
  qputenv("HOME", h);
  qputenv("XDG_CONFIG_HOME", h + "/.config");
  qputenv("XDG_DATA_HOME", h + "/.local/share");
  qputenv("XDG_CACHE_HOME", h + "/.cache");
  qputenv("XDG_STATE_HOME", h + "/.local/state");
  qputenv("XDG_RUNTIME_DIR", h + "/.runtime");
  for (const char* sub :
       {".config", ".local/share", ".cache", ".local/state", ".runtime", "Documents", "Pictures"})
    QDir(home).mkpath(sub);
  QFile::setPermissions(home + "/.runtime",
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // Qt reads the documents and pictures folders from user-dirs.dirs.
  QFile dirs(home + "/.config/user-dirs.dirs");
  if (dirs.open(QIODevice::WriteOnly))
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
}

QString home() { return homePath(); }

QString saveScreen(const QImage& image, const QString& name) {
  QString dir = qEnvironmentVariable("TAVRIN_SCREENS_DIR");
  if (dir.isEmpty()) dir = QStringLiteral(TAVRIN_BUILD_DIR "/screens");
  QDir().mkpath(dir);
  const QString path = dir + "/" + name + ".png";
  image.save(path);
  return path;
}

QString saveScreen(QWidget* widget, const QString& name) {
  return saveScreen(widget->grab().toImage(), name);
}

QByteArray pngBytes(const QColor& color, QSize size) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace testenv
