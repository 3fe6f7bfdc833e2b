#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace platform {

// The app's own folder inside the user's documents folder ("<XDG documents>/Tavrin"), created
// when first asked for. Tests may point it at another folder.
class DocumentsFolder {
 public:
  // The folder's path, created with any missing parents; none when it cannot be created.
  static std::optional<QString> path();
  static std::optional<QUrl> url();

  // Replaces the folder (an empty path restores the default).
  static void setOverride(const QString& path);
};

// The app's private data folder (logs, crash reports), created on demand; none when it cannot be
// created.
class AppDataFolder {
 public:
  static std::optional<QString> path();
};

}  // namespace platform
