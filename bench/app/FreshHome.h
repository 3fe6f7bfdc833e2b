#pragma once

#include <QProcessEnvironment>
#include <QString>

// This process's environment with HOME and the app's folders (settings, data, caches, documents,
// runtime) all inside `home`, for a child started as on a first run.
inline QProcessEnvironment freshHomeEnvironment(const QString& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", home);
  env.insert("XDG_CONFIG_HOME", home + "/.config");
  env.insert("XDG_DATA_HOME", home + "/.local/share");
  env.insert("XDG_CACHE_HOME", home + "/.cache");
  env.insert("XDG_DOCUMENTS_DIR", home + "/Documents");
  env.insert("XDG_RUNTIME_DIR", home);
  return env;
}
