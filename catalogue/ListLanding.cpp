/*
 * Holds the non-template steps of landing a download: judging the transfer, reading the temporary
 * file, and wording a decoding failure. land() in the header runs them in that order.
 */
#include "catalogue/ListLanding.h"

#include <QFile>

namespace ListLanding {

std::optional<QString> transferFailure(const std::optional<QUrl>& tempURL,
                                       const std::optional<platform::URLResponse>& response,
                                       const std::optional<platform::Error>& error) {
  // An error page is a failed download, not a list.
  const std::optional<platform::Error> failure = error ? error : platform::httpStatusError(response);
  // A transport error takes precedence over the status check. With no transport error, a 404
  // answer yields the HTTP status error's description.
  if (failure) return failure->localizedDescription();
  if (!tempURL) return QStringLiteral("Unknown error");
  return std::nullopt;
}

std::optional<QByteArray> readDownload(const QUrl& tempURL, QString* problem) {
  QFile file(tempURL.toLocalFile());
  if (file.open(QIODevice::ReadOnly)) {
    QByteArray bytes = file.readAll();
    // A read error after a successful open also falls through to the file's error string.
    if (file.error() == QFileDevice::NoError) return bytes;
  }
  *problem = file.errorString();
  return std::nullopt;
}

QString notAListDescription(const DecodingError& error) {
  return QStringLiteral("The downloaded list is not valid: ") + QString::fromStdString(error.text());
}

}  // namespace ListLanding
