/*
 * Fetches a JSON object of configuration values from a URL and keeps it apart from the values the
 * app reads until activate() copies it over. sourceURL() picks the URL: the override, then the
 * user setting, then the default file. fetch() answers early when throttled, when a recent fetch
 * from the same source is still fresh, or when checkSource() refuses the URL. Otherwise it starts
 * a session data task whose callback runs finishFetch(), which stores the parsed object and, after
 * an HTTP 429, a throttle deadline. Each field is read and written under mutex_, so fetch,
 * activate and the readers can run on different threads.
 */
#include "platform/services/RemoteConfig.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <variant>

#include "platform/core/URLSession.h"
#include "platform/core/UserDefaults.h"

namespace platform {

namespace {
const QString kDomain = QStringLiteral("RemoteConfig");
// Codes carried in the Error with kDomain; callers can tell a refused source, a transport failure,
// a bad status, unparseable content and throttling apart.
enum ErrorCode { InvalidSource = 1, TransportFailed = 2, BadStatus = 3, BadContent = 4, Throttled = 5 };
constexpr int kDefaultRetryAfterSeconds = 60;

Error configError(ErrorCode code, const QString& text) { return Error(kDomain, code, text); }

bool isLoopbackHost(const QString& host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

// Where the app may read from: https anywhere, http on this machine only, and file URLs when
// `allowFile`.
bool isAllowedServer(const QUrl& url, bool allowFile) {
  if (!url.isValid() || url.isRelative()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("file")) return allowFile;
  // File URLs return before this test because they normally have no host; an https or http URL
  // without one is refused.
  if (url.host().isEmpty()) return false;
  if (scheme == QLatin1String("https")) return true;
  return scheme == QLatin1String("http") && isLoopbackHost(url.host());
}

// None when the source may be used, else why not.
std::optional<Error> checkSource(const QUrl& url) {
  // This repeats isAllowedServer()'s first test so that an unparseable URL gets its own message
  // rather than the one about schemes.
  if (!url.isValid() || url.isRelative())
    return configError(
        InvalidSource,
        QStringLiteral("The remote configuration source is not a valid URL: %1").arg(url.toString()));
  // File sources are always allowed here; acceptsServerURL() applies the narrower rule to URLs
  // found inside the configuration.
  if (isAllowedServer(url, true)) return std::nullopt;
  return configError(
      InvalidSource,
      QStringLiteral("The remote configuration source must be an https URL, an http URL on the "
                     "loopback address or a file URL: %1")
          .arg(url.toString()));
}

// The values of a JSON object, or the reason the bytes are not one. A value of any type is kept:
// which keys matter, and as what, is for the reader of each key to decide.
std::variant<QJsonObject, Error> parseValues(const QByteArray& bytes) {
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
  // A syntax error is reported with Qt's description of it, e.g. an unterminated object.
  if (parseError.error != QJsonParseError::NoError)
    return configError(
        BadContent,
        QStringLiteral("The remote configuration is not valid JSON: %1").arg(parseError.errorString()));
  // Valid JSON that is an array or a scalar is still refused; only an object maps keys to values.
  if (!doc.isObject())
    return configError(BadContent, QStringLiteral("The remote configuration is not a JSON object."));
  return doc.object();
}
}  // namespace

QString RemoteConfigValue::stringValue() const {
  switch (value_.type()) {
    case QJsonValue::String:
      return value_.toString();
    case QJsonValue::Null:
    case QJsonValue::Undefined:
      return QString();
    default: {
      // A one-element array writes the value as JSON text; the brackets come off.
      const QByteArray json = QJsonDocument(QJsonArray{value_}).toJson(QJsonDocument::Compact);
      // Worked examples: 3 gives "[3]", then mid(1, 1) gives "3"; true gives "[true]" and then
      // "true"; {"a":1} gives [{"a":1}] and then {"a":1}.
      return QString::fromUtf8(json.mid(1, json.size() - 2));
    }
  }
}

const QString RemoteConfig::kSourceSettingKey = QStringLiteral("remoteConfigUrl");

RemoteConfig& RemoteConfig::shared() {
  // Built on first use (function-local statics start up thread-safely) and never deleted, so it
  // stays valid for callbacks that arrive late.
  static RemoteConfig* client = new RemoteConfig();
  return *client;
}

QUrl RemoteConfig::defaultSourceURL() {
  return QUrl::fromLocalFile(QStringLiteral(TAVRIN_ASSETS_DIR "/RemoteConfig.json"));
}

void RemoteConfig::setConfigSettings(const RemoteConfigSettings& settings) {
  QMutexLocker lock(&mutex_);
  settings_ = settings;
}

void RemoteConfig::setSourceURL(const QUrl& url) {
  QMutexLocker lock(&mutex_);
  sourceOverride_ = url;
}

// The lock is released before UserDefaults is read, so mutex_ is not held across that call.
QUrl RemoteConfig::sourceURL() const {
  {
    QMutexLocker lock(&mutex_);
    if (!sourceOverride_.isEmpty()) return sourceOverride_;
  }
  const std::optional<QString> setting = UserDefaults::standard().stringForKey(kSourceSettingKey);
  // A setting that does not parse yields an invalid QUrl, which checkSource() refuses when fetch()
  // runs.
  if (setting && !setting->isEmpty()) return QUrl(*setting);
  return defaultSourceURL();
}

void RemoteConfig::deliver(std::function<void()> work) {
  // Early answers from fetch() and every activate() answer take the session's delegate queue, the
  // same path as network answers, instead of being called directly from the caller's stack.
  URLSession::shared().performOnDelegateQueue(std::move(work));
}

void RemoteConfig::fetch(FetchCompletion completion) {
  // Read before locking: sourceURL() locks mutex_ itself, and a QMutex is not recursive, so
  // calling it inside the lock below would deadlock.
  const QUrl source = sourceURL();
  const QDateTime now = QDateTime::currentDateTimeUtc();
  {
    QMutexLocker lock(&mutex_);
    if (throttledUntil_.isValid() && now < throttledUntil_) {
      lastStatus_ = RemoteConfigFetchStatus::Throttled;
      // secsTo() drops the fraction; the +1 keeps the advice past the deadline. Example: 30.4 s
      // left gives 30, so the message says 31.
      const qint64 wait = now.secsTo(throttledUntil_) + 1;
      deliver([completion, wait] {
        if (completion)
          completion(
              RemoteConfigFetchStatus::Throttled,
              configError(Throttled, QStringLiteral("Remote configuration fetches are throttled; try again "
                                                    "in %1 seconds.")
                                         .arg(wait)));
      });
      return;
    }
    // Example with the default 43200 s interval: a success one hour ago from the same URL
    // (3,600,000 ms < 43,200,000 ms) is reused without a request. Changing the source makes
    // fetchedFrom_ differ, so the next fetch goes to the network.
    const bool fresh = fetched_ && fetchedFrom_ == source && lastSuccess_.isValid() &&
                       lastSuccess_.msecsTo(now) < qint64(settings_.minimumFetchInterval * 1000);
    if (fresh) {
      lastStatus_ = RemoteConfigFetchStatus::Success;
      deliver([completion] {
        if (completion) completion(RemoteConfigFetchStatus::Success, std::nullopt);
      });
      return;
    }
  }
  // The source is checked only after the throttle and freshness tests, so a refused source still
  // answers Throttled while a throttle is in force.
  if (std::optional<Error> refused = checkSource(source)) {
    {
      QMutexLocker lock(&mutex_);
      lastStatus_ = RemoteConfigFetchStatus::Failure;
    }
    deliver([completion, error = *refused] {
      if (completion) completion(RemoteConfigFetchStatus::Failure, error);
    });
    return;
  }
  URLSession::shared()
      .dataTask(source, TransferKind::RemoteConfiguration,
                [this, source, completion](std::optional<QByteArray> data,
                                           std::optional<URLResponse> response, std::optional<Error> error) {
                  // With no response, as for a transport failure or some file reads, the status is
                  // 0, which the HTTP checks in finishFetch() skip.
                  finishFetch(source, std::move(data), response ? response->statusCode : 0, std::move(error),
                              completion);
                })
      ->resume();
}

void RemoteConfig::finishFetch(const QUrl& source, std::optional<QByteArray> data, int statusCode,
                               std::optional<Error> error, const FetchCompletion& completion) {
  RemoteConfigFetchStatus status = RemoteConfigFetchStatus::Failure;
  std::optional<Error> reported;
  std::optional<QJsonObject> values;

  // The status first: the session reports a non-success status as an error too.
  if (statusCode == 429) {
    status = RemoteConfigFetchStatus::Throttled;
    reported =
        configError(Throttled, QStringLiteral("The remote configuration source asks to fetch less often."));
  } else if (statusCode != 0 && (statusCode < 200 || statusCode > 299)) {
    // Example: 404 or 503 gives BadStatus. Status 0 and 2xx fall through to the transport-error
    // and parse checks.
    reported = configError(
        BadStatus,
        QStringLiteral("The remote configuration source answered with HTTP status %1.").arg(statusCode));
  } else if (error) {
    reported = configError(TransportFailed, error->localizedDescription());
  } else {
    // Missing data parses as empty bytes, which fail as invalid JSON and are reported as
    // BadContent.
    auto parsed = parseValues(data.value_or(QByteArray()));
    if (auto* e = std::get_if<Error>(&parsed)) {
      reported = *e;
    } else {
      values = std::get<QJsonObject>(std::move(parsed));
      status = RemoteConfigFetchStatus::Success;
    }
  }

  {
    QMutexLocker lock(&mutex_);
    lastStatus_ = status;
    if (status == RemoteConfigFetchStatus::Throttled)
      throttledUntil_ = QDateTime::currentDateTimeUtc().addSecs(kDefaultRetryAfterSeconds);
    // A failed fetch leaves fetched_, fetchedFrom_ and lastSuccess_ unchanged, so a later
    // activate() still applies the last good values.
    if (values) {
      fetched_ = std::move(values);
      fetchedFrom_ = source;
      lastSuccess_ = QDateTime::currentDateTimeUtc();
    }
  }
  // Called outside the lock, on the thread that ran the data task's callback, so the completion
  // may call back into this object.
  if (completion) completion(status, reported);
}

void RemoteConfig::activate(ActivateCompletion completion) {
  bool changed = false;
  {
    QMutexLocker lock(&mutex_);
    if (fetched_) {
      // Compares whole objects. Activating the same values twice reports false the second time.
      // Without any successful fetch, nothing changes and false is reported.
      changed = *fetched_ != active_;
      active_ = *fetched_;
      // Records the origin of the active values for acceptsServerURL().
      activeFrom_ = fetchedFrom_;
    }
  }
  deliver([completion, changed] {
    if (completion) completion(changed, std::nullopt);
  });
}

RemoteConfigValue RemoteConfig::configValue(const QString& key) const {
  QMutexLocker lock(&mutex_);
  // A missing key gives an Undefined value, so exists() is false and stringValue() is empty.
  return RemoteConfigValue(active_.value(key));  // undefined when the key is not there
}

bool RemoteConfig::acceptsServerURL(const QString& text) const {
  QMutexLocker lock(&mutex_);
  // Before any activate(), activeFrom_ is empty and not a local file, so file URLs are refused.
  return isAllowedServer(QUrl(text), activeFrom_.isLocalFile());
}

RemoteConfigFetchStatus RemoteConfig::lastFetchStatus() const {
  QMutexLocker lock(&mutex_);
  return lastStatus_;
}

}  // namespace platform
