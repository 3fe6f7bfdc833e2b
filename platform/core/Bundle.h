#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace platform {

// The app's resources folder and its information values (name, version, build).
// The folder is the one the build configured, unless the environment variable TAVRIN_RESOURCES
// names another one.
class Bundle {
 public:
  static QString resourcesPath();

  // The information value for `key` ("CFBundleName", "CFBundleShortVersionString",
  // "CFBundleVersion", ...) from Info.json; none when the key is missing or its value is not text.
  static std::optional<QString> infoValue(const QString& key);

  // The path of the resource file `name` + "." + `extension` (no dot when `extension` is empty);
  // `name` may include subfolders. None when no such file exists or the name leaves the folder.
  static std::optional<QString> pathForResource(const QString& name, const QString& extension);
  static std::optional<QUrl> urlForResource(const QString& name, const QString& extension);

  // The localised text for `key`; the key itself when there is no translation.
  static QString localizedString(const QString& key);
};

}  // namespace platform
