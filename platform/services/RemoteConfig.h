#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QMutex>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "platform/core/Error.h"

namespace platform {

enum class RemoteConfigFetchStatus { NoFetchYet = 0, Success = 1, Failure = 2, Throttled = 3 };

struct RemoteConfigSettings {
  // Seconds during which a successful fetch is reused instead of asking the source again.
  double minimumFetchInterval = 12 * 60 * 60;
};

// One configuration value, of any JSON type.
class RemoteConfigValue {
 public:
  RemoteConfigValue() = default;
  explicit RemoteConfigValue(QJsonValue value) : value_(std::move(value)) {}
  // The text form: text as it is, a number or Boolean as its JSON text, an array or object as
  // compact JSON; empty for null and when the key has no value.
  QString stringValue() const;
  bool isText() const { return value_.isString(); }
  bool exists() const { return !value_.isUndefined(); }
  QJsonValue jsonValue() const { return value_; }

 private:
  QJsonValue value_{QJsonValue::Undefined};
};

// Remote configuration client. Its source is a URL that answers a JSON object (values of any type):
// https, http on the loopback address, or a file URL. Fetched values become visible to
// configValue() only after activate(). Completions run on the URL session's worker thread.
//
// The source is, by priority: setSourceURL() (the command line), the user setting
// "remoteConfigUrl", then the sample configuration generated next to the sample assets.
class RemoteConfig {
 public:
  using FetchCompletion = std::function<void(RemoteConfigFetchStatus status, std::optional<Error> error)>;
  using ActivateCompletion = std::function<void(bool changed, std::optional<Error> error)>;

  static RemoteConfig& shared();
  static QUrl defaultSourceURL();
  static const QString kSourceSettingKey;  // "remoteConfigUrl"

  RemoteConfig() = default;
  RemoteConfig(const RemoteConfig&) = delete;
  RemoteConfig& operator=(const RemoteConfig&) = delete;

  void setConfigSettings(const RemoteConfigSettings& settings);

  // An empty URL falls back to the setting or the default.
  void setSourceURL(const QUrl& url);
  QUrl sourceURL() const;

  void fetch(FetchCompletion completion);
  void activate(ActivateCompletion completion);
  RemoteConfigValue configValue(const QString& key) const;
  RemoteConfigFetchStatus lastFetchStatus() const;

  // Whether `text`, a value of the active configuration, may name a server the app reads from: an
  // https URL, an http URL on the loopback address, or a file URL when the active configuration was
  // itself read from a file URL. A configuration served over the network cannot point the app at
  // its own files, nor at a plain-HTTP server elsewhere.
  bool acceptsServerURL(const QString& text) const;

 private:
  void finishFetch(const QUrl& source, std::optional<QByteArray> data, int statusCode,
                   std::optional<Error> error, const FetchCompletion& completion);
  void deliver(std::function<void()> work);

  mutable QMutex mutex_;
  RemoteConfigSettings settings_;
  QUrl sourceOverride_;
  RemoteConfigFetchStatus lastStatus_ = RemoteConfigFetchStatus::NoFetchYet;
  std::optional<QJsonObject> fetched_;
  QJsonObject active_;
  QUrl fetchedFrom_;
  QUrl activeFrom_;
  QDateTime lastSuccess_;
  QDateTime throttledUntil_;
};

}  // namespace platform
