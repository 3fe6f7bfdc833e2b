#include "platform/core/URLSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QThread>
#include <unordered_map>

namespace platform {

namespace {
const QString kDomain = QStringLiteral("URLError");
constexpr int kTimeoutMs = 60 * 1000;

Error urlError(int code, const QString& description) { return Error(kDomain, code, description); }

int codeFor(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::ConnectionRefusedError:
      return URLErrorCannotConnectToHost;
    case QNetworkReply::HostNotFoundError:
      return URLErrorCannotFindHost;
    case QNetworkReply::TimeoutError:
      return URLErrorTimedOut;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
      return URLErrorNetworkConnectionLost;
    case QNetworkReply::SslHandshakeFailedError:
      return URLErrorSecureConnectionFailed;
    case QNetworkReply::ProtocolUnknownError:
      return URLErrorUnsupportedURL;
    case QNetworkReply::ContentNotFoundError:
      return URLErrorFileDoesNotExist;
    case QNetworkReply::ContentAccessDenied:
      return URLErrorNoPermissionsToReadFile;
    default:
      return URLErrorUnknown;
  }
}

URLResponse responseOf(QNetworkReply* reply) {
  URLResponse response;
  response.url = reply->url();
  response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
  response.mimeType = type.section(QLatin1Char(';'), 0, 0).trimmed();
  const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
  if (length.isValid()) response.expectedContentLength = length.toLongLong();
  response.headers = reply->rawHeaderPairs();
  return response;
}
}  // namespace

// Lives on the session's thread; owns the network access manager and the running replies.
class URLSessionWorker : public QObject {
 public:
  explicit URLSessionWorker(URLSessionConfiguration configuration) : configuration_(std::move(configuration)) {}

  struct Running {
    std::shared_ptr<URLSessionTask> task;
    QNetworkReply* reply = nullptr;
    std::unique_ptr<QFile> file;  // download tasks only
    bool cancelled = false;
    bool tooLarge = false;
    std::optional<Error> writeError;
  };

  ~URLSessionWorker() override {
    // Shutting down: replies go with the manager, completions are not called any more.
    for (auto& [key, r] : running_) {
      if (r.file) r.file->remove();
      r.task->state_ = URLSessionTask::State::Completed;
    }
  }

  void start(const std::shared_ptr<URLSessionTask>& task) {
    if (task->state_ != URLSessionTask::State::Running) return;
    const QUrl url = task->url_;
    if (!url.isValid() || url.isRelative() || (url.host().isEmpty() && !url.isLocalFile())) {
      complete(task, std::nullopt, std::nullopt, std::nullopt,
               urlError(URLErrorBadURL, QStringLiteral("bad URL")));
      return;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
        scheme != QLatin1String("file")) {
      complete(task, std::nullopt, std::nullopt, std::nullopt,
               urlError(URLErrorUnsupportedURL, QStringLiteral("unsupported URL")));
      return;
    }

    Running running;
    running.task = task;
    if (task->kind_ == URLSessionTask::Kind::Download) {
      const QString folder = task->temporaryFolder_.isEmpty() ? QDir::tempPath() : task->temporaryFolder_;
      auto temp = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/.tavrin-download-XXXXXX"));
      temp->setAutoRemove(false);  // removed by hand once the completion has returned
      if (!temp->open()) {
        complete(task, std::nullopt, std::nullopt, std::nullopt,
                 urlError(URLErrorCannotCreateFile,
                          QStringLiteral("Could not create a temporary file: ") + temp->errorString()));
        return;
      }
      temp->fileName();  // gives the file its name on disk now, not lazily
      running.file = std::move(temp);
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(kTimeoutMs);
    QNetworkReply* reply = manager()->get(request);
    running.reply = reply;
    URLSessionTask* key = task.get();
    running_.emplace(key, std::move(running));

    if (task->kind_ == URLSessionTask::Kind::Download) {
      // Stream the body to disk as it comes instead of holding it in memory.
      connect(reply, &QNetworkReply::readyRead, this, [this, key] { drain(key); });
    }
    if (task->maximumContentLength_ >= 0) {
      connect(reply, &QNetworkReply::downloadProgress, this,
              [this, key](qint64 received, qint64 total) { limit(key, received, total); });
    }
    connect(reply, &QNetworkReply::finished, this, [this, key] { finished(key); });
  }

  void cancel(const std::shared_ptr<URLSessionTask>& task) {
    auto it = running_.find(task.get());
    if (it != running_.end()) {
      it->second.cancelled = true;
      task->state_ = URLSessionTask::State::Canceling;
      it->second.reply->abort();  // emits finished, which completes the task
      return;
    }
    if (task->state_ == URLSessionTask::State::Completed) return;
    complete(task, std::nullopt, std::nullopt, std::nullopt,
             urlError(URLErrorCancelled, QStringLiteral("cancelled")));
  }

  void removeCachedResponse(const QUrl& url) {
    if (manager_ && manager_->cache()) manager_->cache()->remove(url);
  }

 private:
  QNetworkAccessManager* manager() {
    if (!manager_) {
      manager_ = new QNetworkAccessManager(this);
      if (!configuration_.diskCacheFolder.isEmpty()) {
        auto* cache = new QNetworkDiskCache(manager_);
        cache->setCacheDirectory(configuration_.diskCacheFolder);
        cache->setMaximumCacheSize(configuration_.diskCacheCapacity);
        manager_->setCache(cache);  // the manager owns it
      }
    }
    return manager_;
  }

  void drain(URLSessionTask* key) {
    auto it = running_.find(key);
    if (it == running_.end() || !it->second.file) return;
    Running& r = it->second;
    const QByteArray chunk = r.reply->readAll();
    if (!r.writeError && r.file->write(chunk) != chunk.size())
      r.writeError =
          urlError(URLErrorCannotCreateFile,
                   QStringLiteral("Could not write the downloaded file: ") + r.file->errorString());
  }

  void limit(URLSessionTask* key, qint64 received, qint64 total) {
    auto it = running_.find(key);
    if (it == running_.end() || it->second.tooLarge) return;
    const qint64 maximum = key->maximumContentLength_;
    if (received <= maximum && total <= maximum) return;
    it->second.tooLarge = true;
    it->second.reply->abort();  // emits finished, which completes the task
  }

  // A server that closes the connection before the announced length has sent a cut body, which
  // Qt may report as complete. (A compressed body arrives decoded, so its length cannot be compared.)
  static bool endedEarly(QNetworkReply* reply, qint64 bodySize) {
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    if (!announced.isValid() || !(encoding.isEmpty() || encoding == "identity")) return false;
    return bodySize < announced.toLongLong();
  }

  void finished(URLSessionTask* key) {
    auto it = running_.find(key);
    if (it == running_.end()) return;
    drain(key);
    Running running = std::move(it->second);
    running_.erase(it);
    QNetworkReply* reply = running.reply;
    reply->deleteLater();

    const QNetworkReply::NetworkError code = reply->error();
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    // Only transport failures are errors; an HTTP error status is an answer like any other.
    const bool transportError = code != QNetworkReply::NoError && (!answered || (code >= 1 && code <= 99));
    // Replies that report no progress (file URLs) are measured once they are complete.
    const qint64 maximum = running.task->maximumContentLength_;
    const qint64 bodySize = running.file ? running.file->size() : reply->bytesAvailable();
    if (maximum >= 0 && bodySize > maximum) running.tooLarge = true;
    std::optional<Error> error;
    if (running.tooLarge) {
      error = urlError(URLErrorDataLengthExceedsMaximum,
                       QStringLiteral("The response is larger than %1 bytes.").arg(maximum));
    } else if (running.cancelled) {
      error = urlError(URLErrorCancelled, QStringLiteral("cancelled"));
    } else if (transportError) {
      const int mapped =
          code == QNetworkReply::OperationCanceledError ? int(URLErrorTimedOut) : codeFor(code);
      const QString text =
          mapped == URLErrorTimedOut ? QStringLiteral("The request timed out.") : reply->errorString();
      error = urlError(mapped, text);
    } else if (running.writeError) {
      error = running.writeError;
    } else if (answered && endedEarly(reply, bodySize)) {
      error = urlError(URLErrorNetworkConnectionLost, QStringLiteral("The network connection was lost."));
    }

    std::optional<URLResponse> response;
    if (answered || (!error && reply->url().isLocalFile())) response = responseOf(reply);

    if (running.task->kind_ == URLSessionTask::Kind::Data) {
      std::optional<QByteArray> data;
      if (!error) data = reply->readAll();
      complete(running.task, data, std::nullopt, response, error);
      return;
    }
    running.file->close();
    std::optional<QUrl> location;
    if (!error) location = QUrl::fromLocalFile(running.file->fileName());
    complete(running.task, std::nullopt, location, response, error);
    // The completion had its chance to move the file away; whatever is left goes.
    QFile::remove(running.file->fileName());
  }

  void complete(const std::shared_ptr<URLSessionTask>& task, std::optional<QByteArray> data,
                std::optional<QUrl> location, std::optional<URLResponse> response,
                std::optional<Error> error) {
    task->state_ = URLSessionTask::State::Completed;
    // Move the handlers out so that what they capture is released as soon as they have run.
    DataTaskCompletion dataCompletion = std::move(task->dataCompletion_);
    DownloadTaskCompletion downloadCompletion = std::move(task->downloadCompletion_);
    task->dataCompletion_ = nullptr;
    task->downloadCompletion_ = nullptr;
    if (dataCompletion) dataCompletion(std::move(data), std::move(response), std::move(error));
    if (downloadCompletion) downloadCompletion(std::move(location), std::move(response), std::move(error));
  }

  URLSessionConfiguration configuration_;
  QNetworkAccessManager* manager_ = nullptr;
  std::unordered_map<URLSessionTask*, Running> running_;
};

std::optional<Error> httpStatusError(const std::optional<URLResponse>& response) {
  if (!response || response->statusCode == 0) return std::nullopt;
  const int status = response->statusCode;
  if (status >= 200 && status < 300) return std::nullopt;
  return Error(QStringLiteral("HTTPStatus"), status,
               QStringLiteral("The server answered with HTTP status %1.").arg(status));
}

void URLSessionTask::resume() {
  State expected = State::Suspended;
  if (!state_.compare_exchange_strong(expected, State::Running)) return;
  session_->start(shared_from_this());
}

void URLSessionTask::cancel() {
  const State now = state_.load();
  if (now == State::Completed || now == State::Canceling) return;
  session_->cancel(shared_from_this());
}

URLSession& URLSession::shared() {
  // Stopped by the application object's destructor rather than at static destruction, when Qt is
  // already gone.
  static URLSession* session = [] {
    auto* s = new URLSession();
    qAddPostRoutine([] { URLSession::shared().shutDown(); });
    return s;
  }();
  return *session;
}

URLSession::URLSession(const URLSessionConfiguration& configuration) {
  thread_ = new QThread();
  thread_->setObjectName(QStringLiteral("URLSession"));
  worker_ = new URLSessionWorker(configuration);
  worker_->moveToThread(thread_);
  thread_->start();
}

URLSession::~URLSession() { shutDown(); }

void URLSession::shutDown() {
  if (!thread_) return;
  if (thread_->isRunning()) {
    URLSessionWorker* worker = worker_;
    QMetaObject::invokeMethod(
        worker, [worker] { delete worker; }, Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
  } else {
    delete worker_;
  }
  worker_ = nullptr;
  delete thread_;
  thread_ = nullptr;
}

std::shared_ptr<URLSessionTask> URLSession::dataTask(const QUrl& url, DataTaskCompletion completion) {
  std::shared_ptr<URLSessionTask> task(new URLSessionTask(this, URLSessionTask::Kind::Data, url));
  task->dataCompletion_ = std::move(completion);
  return task;
}

std::shared_ptr<URLSessionTask> URLSession::downloadTask(const QUrl& url, DownloadTaskCompletion completion) {
  return downloadTask(url, QString(), std::move(completion));
}

std::shared_ptr<URLSessionTask> URLSession::downloadTask(const QUrl& url, const QString& temporaryFolder,
                                                         DownloadTaskCompletion completion) {
  std::shared_ptr<URLSessionTask> task(new URLSessionTask(this, URLSessionTask::Kind::Download, url));
  task->downloadCompletion_ = std::move(completion);
  task->temporaryFolder_ = temporaryFolder;
  return task;
}

void URLSession::performOnDelegateQueue(std::function<void()> work) {
  if (!worker_) return;
  QMetaObject::invokeMethod(worker_, std::move(work), Qt::QueuedConnection);
}

void URLSession::removeCachedResponse(const QUrl& url) {
  if (!worker_) return;
  URLSessionWorker* worker = worker_;
  // From a completion (the worker thread) at once, so that nothing can read the entry afterwards.
  if (isDelegateQueueThread()) return worker->removeCachedResponse(url);
  QMetaObject::invokeMethod(
      worker, [worker, url] { worker->removeCachedResponse(url); }, Qt::QueuedConnection);
}

bool URLSession::isDelegateQueueThread() const { return QThread::currentThread() == thread_; }

void URLSession::start(std::shared_ptr<URLSessionTask> task) {
  if (!worker_) return;
  URLSessionWorker* worker = worker_;
  QMetaObject::invokeMethod(
      worker, [worker, task] { worker->start(task); }, Qt::QueuedConnection);
}

void URLSession::cancel(std::shared_ptr<URLSessionTask> task) {
  if (!worker_) return;
  URLSessionWorker* worker = worker_;
  QMetaObject::invokeMethod(
      worker, [worker, task] { worker->cancel(task); }, Qt::QueuedConnection);
}

}  // namespace platform
