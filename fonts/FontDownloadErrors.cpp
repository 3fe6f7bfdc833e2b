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

std::optional<platform::Error> statusError(const std::optional<platform::URLResponse>& response) {
  if (!response || response->statusCode == 0) return std::nullopt;
  const int status = response->statusCode;
  if (status >= 200 && status < 300) return std::nullopt;
  return platform::Error(QStringLiteral("HTTPStatus"), status,
                         QStringLiteral("The server answered with HTTP status %1.").arg(status));
}
