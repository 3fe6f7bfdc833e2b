/*
 * Finds and creates the app's documents folder: the override path when set, else the system
 * Documents folder plus the app name (Info.json's CFBundleName, "Tavrin" when missing). The app
 * data folder is built the same way under the generic data location. A mutex guards the override
 * only.
 */
#include "platform/core/DocumentsFolder.h"

#include <QDir>
#include <QMutex>
#include <QStandardPaths>

#include "platform/core/Bundle.h"

namespace platform {

namespace {
QMutex& overrideMutex() {
  static QMutex mutex;
  return mutex;
}
QString& overridePath() {
  static QString path;
  return path;
}
QString appFolderName() {
  return Bundle::infoValue(QStringLiteral("CFBundleName")).value_or(QStringLiteral("Tavrin"));
}

std::optional<QString> ensureFolder(const QString& path) {
  // Empty paths or a failed mkpath give none; mkpath also succeeds for a folder that already
  // exists.
  if (path.isEmpty() || !QDir().mkpath(path)) return std::nullopt;
  return QDir(path).absolutePath();
}
}  // namespace

std::optional<QString> DocumentsFolder::path() {
  QString folder;
  {
    QMutexLocker lock(&overrideMutex());
    // Copied under the lock, so the folder is created after the lock is released.
    folder = overridePath();
  }
  if (folder.isEmpty()) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) return std::nullopt;
    folder = QDir(documents).filePath(appFolderName());
  }
  return ensureFolder(folder);
}

std::optional<QUrl> DocumentsFolder::url() {
  const auto folder = path();
  if (!folder) return std::nullopt;
  // The trailing slash marks the URL as a folder, so relative URLs resolve inside it.
  return QUrl::fromLocalFile(*folder + QLatin1Char('/'));
}

void DocumentsFolder::setOverride(const QString& path) {
  QMutexLocker lock(&overrideMutex());
  // An empty path removes the override.
  overridePath() = path;
}

std::optional<QString> AppDataFolder::path() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (data.isEmpty()) return std::nullopt;
  return ensureFolder(QDir(data).filePath(appFolderName()));
}

}  // namespace platform
