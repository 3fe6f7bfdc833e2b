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
