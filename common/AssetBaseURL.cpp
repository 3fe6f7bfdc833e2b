#include "common/AssetBaseURL.h"

#include <QtGlobal>

#include "platform/core/MainQueue.h"

namespace {
std::optional<QString>& storedBaseURL() {
  static std::optional<QString> value;
  return value;
}
}  // namespace

std::optional<QString> assetBaseURL() { return storedBaseURL(); }

void setAssetBaseURL(const QString& value) {
  Q_ASSERT_X(platform::MainQueue::isMainThread(), "setAssetBaseURL",
             "the asset base URL is written on the main queue");
  storedBaseURL() = value;
}

void resetAssetBaseURL() { storedBaseURL().reset(); }

std::optional<QUrl> assetURL(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  QString encoded = text;
  const std::optional<QString> base = storedBaseURL();
  if (base && !base->isEmpty() && text.startsWith(*base)) {
    // Left as they are: the path separator, "+" (a blank in the server's names) and the characters a
    // path segment may hold; "%" and everything else is escaped.
    static const QByteArray kLiteral = QByteArrayLiteral("/+!$&'()*,;=:@");
    encoded = *base + QString::fromLatin1(QUrl::toPercentEncoding(text.mid(base->size()), kLiteral));
  }
  const QUrl url(encoded, QUrl::TolerantMode);
  if (!url.isValid()) return std::nullopt;
  return url;
}
