/*
 * Finds the resources folder (the TAVRIN_RESOURCES environment variable, else the build's folder),
 * reads text values from its Info.json, resolves resource names to existing files inside it, and
 * translates keys under the "Localizable" context. Every lookup calls resourcesPath() again, so a
 * change to the variable applies on the next call.
 */
#include "platform/core/Bundle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace platform {

QString Bundle::resourcesPath() {
  const QString overridden = qEnvironmentVariable("TAVRIN_RESOURCES");
  // An empty variable counts as unset.
  if (!overridden.isEmpty()) return overridden;
  return QStringLiteral(TAVRIN_RESOURCES_DIR);
}

std::optional<QString> Bundle::infoValue(const QString& key) {
  // Read on every call: the file is tiny and tests may point the resources folder elsewhere.
  QFile file(QDir(resourcesPath()).filePath(QStringLiteral("Info.json")));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
  if (!doc.isObject()) return std::nullopt;
  const QJsonValue value = doc.object().value(key);
  if (!value.isString()) return std::nullopt;
  return value.toString();
}

std::optional<QString> Bundle::pathForResource(const QString& name, const QString& extension) {
  if (name.isEmpty()) return std::nullopt;
  // Example: name "icons/star" with extension "png" gives "icons/star.png".
  const QString fileName = extension.isEmpty() ? name : name + QLatin1Char('.') + extension;
  // Resource names can come from downloaded catalogue data, so a name must stay inside the folder.
  if (QDir::isAbsolutePath(fileName)) return std::nullopt;
  const QStringList parts = fileName.split(QLatin1Char('/'));
  // Only whole ".." segments are refused; a name like "a..b" passes.
  if (parts.contains(QStringLiteral(".."))) return std::nullopt;
  const QString path = QDir(resourcesPath()).filePath(fileName);
  // Folders and missing files give none.
  if (!QFileInfo(path).isFile()) return std::nullopt;
  return path;
}

std::optional<QUrl> Bundle::urlForResource(const QString& name, const QString& extension) {
  const auto path = pathForResource(name, extension);
  if (!path) return std::nullopt;
  return QUrl::fromLocalFile(*path);
}

QString Bundle::localizedString(const QString& key) {
  // The key's UTF-8 text is the source text Qt translates.
  return QCoreApplication::translate("Localizable", key.toUtf8().constData());
}

}  // namespace platform
