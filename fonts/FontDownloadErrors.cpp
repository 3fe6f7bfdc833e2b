/*
 * Builds the font download errors, each with code 0; the first two share the app's domain, while
 * the folder error uses a separate file domain and names the path in its message.
 */
#include "fonts/FontDownloadErrors.h"

namespace {
const QString kAppDomain = QStringLiteral("YourApp");
}

platform::Error noDataReceivedError() {
  return platform::Error(kAppDomain, 0, QStringLiteral("No data received"));
}

platform::Error noFontInstallError() {
  return platform::Error(kAppDomain, 0, QStringLiteral("No Font Install"));
}

platform::Error folderError(const QString& path) {
  return platform::Error(QStringLiteral("FileError"), 0,
                         QStringLiteral("The folder \u201c%1\u201d could not be created.").arg(path));
}
