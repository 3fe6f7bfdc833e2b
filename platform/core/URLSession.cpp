#include "platform/core/URLSession.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <unordered_map>

#include "platform/core/AtomicFile.h"

namespace platform {

namespace {
const QString kDomain = QStringLiteral("URLError");
constexpr qint64 kReadPieceBytes = 64 * 1024;

Error urlError(int code, const QString& description) { return Error(kDomain, code, description); }

Error timedOut() { return urlError(URLErrorTimedOut, QStringLiteral("The request timed out.")); }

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

QByteArray contentEncoding(QNetworkReply* reply) {
  const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
  return encoding == "identity" ? QByteArray() : encoding;
}

// The body length the server announced: the length of the body as sent, compressed or not.
std::optional<qint64> announcedLength(QNetworkReply* reply) {
  const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
  if (!announced.isValid()) return std::nullopt;
  return announced.toLongLong();
}

Error undecodable() {
  return urlError(URLErrorCannotDecodeContentData, QStringLiteral("The response could not be decoded."));
}

// Inflates a gzip or zlib body as it arrives. The session decodes bodies itself, rather than
// leaving it to Qt, to know that a compressed body reached the end of its stream (gzip: with the
// check of its length and CRC) and to count what it expands to.
class BodyDecoder {
 public:
  BodyDecoder() { ok_ = inflateInit2(&stream_, 15 + 32) == Z_OK; }  // gzip or zlib, by its header
  ~BodyDecoder() { inflateEnd(&stream_); }
  BodyDecoder(const BodyDecoder&) = delete;
  BodyDecoder& operator=(const BodyDecoder&) = delete;

  // Feeds `size` bytes; `out` receives what they expand to, piece by piece, until it returns false.
  // False for a stream that is not valid.
  bool feed(const char* data, qint64 size, const std::function<bool(const char*, qint64)>& out) {
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    stream_.avail_in = uInt(size);
    char buffer[64 * 1024];
    while (ok_ && stream_.avail_in > 0) {
      if (ended_) {
        // Another gzip member may follow; anything else after the end is not part of the body.
        if (inflateReset(&stream_) != Z_OK) return ok_ = false;
        ended_ = false;
      }
      stream_.next_out = reinterpret_cast<Bytef*>(buffer);
      stream_.avail_out = sizeof buffer;
      const int result = inflate(&stream_, Z_NO_FLUSH);
      if (result != Z_OK && result != Z_STREAM_END) return ok_ = false;
      const qint64 produced = qint64(sizeof buffer) - stream_.avail_out;
      if (produced > 0 && !out(buffer, produced)) return true;
      if (result == Z_STREAM_END) ended_ = true;
    }
    return ok_;
  }
  // Whether the stream came to its end: a body cut short never does.
  bool ended() const { return ok_ && ended_; }

 private:
  z_stream stream_{};
  bool ok_ = false;
  bool ended_ = false;
};

Error tooLarge(qint64 maximum) {
  return urlError(URLErrorDataLengthExceedsMaximum,
                  QStringLiteral("The response is larger than %1 bytes.").arg(maximum));
}

Error writeFailed(const QString& systemMessage) { return urlError(URLErrorCannotWriteToFile, systemMessage); }

QMutex& testSeamsMutex() {
  static QMutex mutex;
  return mutex;
}
QHash<int, TransferLimits>& limitOverrides() {
  static QHash<int, TransferLimits> overrides;
  return overrides;
}
TemporaryFileOpener& temporaryFileOpener() {
  static TemporaryFileOpener opener;
  return opener;
}

std::unique_ptr<QFile> openTemporaryFile(const QString& folder, QString* problem) {
  if (TemporaryFileOpener opener = [] {
        QMutexLocker lock(&testSeamsMutex());
        return temporaryFileOpener();
      }()) {
    std::unique_ptr<QFile> file = opener(folder);
    if (!file || !file->isOpen()) {
      *problem = file ? file->errorString() : QStringLiteral("no file");
      return nullptr;
    }
    return file;
  }
  auto temp = std::make_unique<QTemporaryFile>(AtomicFile::temporaryFileTemplate(folder));
  temp->setAutoRemove(false);  // removed by hand once the completion has returned
  if (!temp->open()) {
    *problem = temp->errorString();
    return nullptr;
  }
  temp->fileName();  // gives the file its name on disk now, not lazily
  return temp;
}

// Writes what the file still buffers and waits until the system has it on disk: a full disk shows
// here at the latest, with the system's own message. The finished file gets the mode a saved file
// gets (not the 0600 of a temporary file), so that whatever it is moved to can be read by others.
std::optional<Error> closeChecked(QFile& file) {
  if (!file.flush()) return writeFailed(file.errorString());
  if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS)
    return writeFailed(QString::fromLocal8Bit(std::strerror(errno)));
  struct stat info;
  if (::fstat(file.handle(), &info) == 0 && S_ISREG(info.st_mode)) {  // never a device a test writes to
    if (std::optional<Error> mode = AtomicFile::applyDefaultMode(file.handle()))
      return writeFailed(mode->localizedDescription());
  }
  file.close();
  if (file.error() != QFileDevice::NoError) return writeFailed(file.errorString());
  return std::nullopt;
}
}  // namespace

TransferLimits transferLimits(TransferKind kind) {
  QMutexLocker lock(&testSeamsMutex());
  const auto it = limitOverrides().constFind(int(kind));
  return it != limitOverrides().constEnd() ? *it : transfer::defaultLimits(kind);
}

void setTransferLimitsForTesting(TransferKind kind, std::optional<TransferLimits> limits) {
  QMutexLocker lock(&testSeamsMutex());
  if (limits)
    limitOverrides().insert(int(kind), *limits);
  else
    limitOverrides().remove(int(kind));
}

void setTemporaryFileOpenerForTesting(TemporaryFileOpener opener) {
  QMutexLocker lock(&testSeamsMutex());
  temporaryFileOpener() = std::move(opener);
}

// Lives on the session's thread; owns the network access manager and the running replies.
class URLSessionWorker : public QObject {
 public:
  explicit URLSessionWorker(URLSessionConfiguration configuration)
      : configuration_(std::move(configuration)) {}

  struct Running {
    std::shared_ptr<URLSessionTask> task;
    QNetworkReply* reply = nullptr;
    TransferLimits limits;
    std::unique_ptr<QFile> file;           // download tasks only
    QByteArray body;                       // data tasks only
    std::unique_ptr<BodyDecoder> decoder;  // a compressed body
    bool sawHead = false;
    qint64 receivedRaw = 0;  // as sent
    qint64 received = 0;     // decoded
    qint64 receivedAtWindowStart = 0;
    std::unique_ptr<QTimer> deadline;
    std::unique_ptr<QTimer> rateCheck;
    bool finishing = false;
    // Why the session ended the transfer itself (cancelled, too large, too slow, a failed write).
    std::optional<Error> endedBecause;
  };

  ~URLSessionWorker() override {
    // Shutting down: replies go with the manager, completions are not called any more.
    for (auto& [key, r] : running_) {
      if (r.file) QFile::remove(r.file->fileName());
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
    running.limits = transferLimits(task->transferKind_);
    if (task->kind_ == URLSessionTask::Kind::Download) {
      const QString folder = task->temporaryFolder_.isEmpty() ? QDir::tempPath() : task->temporaryFolder_;
      QString problem;
      running.file = openTemporaryFile(folder, &problem);
      if (!running.file) {
        complete(task, std::nullopt, std::nullopt, std::nullopt,
                 urlError(URLErrorCannotCreateFile,
                          QStringLiteral("Could not create a temporary file: ") + problem));
        return;
      }
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Named here, so that Qt hands the body over as sent and the session decodes it.
    request.setRawHeader("Accept-Encoding", "gzip, deflate");
    request.setTransferTimeout(transfer::kNoProgressTimeoutMs);
    // HTTP/1.1 only. While a TLS connection that may turn out to speak HTTP/2 is being set up, Qt 6.4
    // queues the requests for it apart, and aborting some of them (cells scrolled away, a list
    // reloaded) loses the others: they are never sent and never finish.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    QNetworkReply* reply = manager()->get(request);
    reply->setReadBufferSize(transfer::kReadBufferBytes);
    running.reply = reply;
    URLSessionTask* key = task.get();
    if (running.limits.deadlineMs > 0) {
      running.deadline = std::make_unique<QTimer>();
      running.deadline->setSingleShot(true);
      connect(running.deadline.get(), &QTimer::timeout, this, [this, key] { end(key, timedOut()); });
      running.deadline->start(running.limits.deadlineMs);
    }
    if (running.limits.rateWindowMs > 0 && running.limits.minimumBytesPerSecond > 0) {
      running.rateCheck = std::make_unique<QTimer>();
      connect(running.rateCheck.get(), &QTimer::timeout, this, [this, key] { checkRate(key); });
      running.rateCheck->start(running.limits.rateWindowMs);
    }
    running_.emplace(key, std::move(running));

    connect(reply, &QNetworkReply::metaDataChanged, this, [this, key] { readHead(key); });
    connect(reply, &QNetworkReply::redirected, this, [this, key] {
      if (Running* r = find(key)) r->sawHead = false;  // the next answer has a head of its own
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, key] { receive(key); });
    connect(reply, &QNetworkReply::finished, this, [this, key] { finished(key); });
  }

  void cancel(const std::shared_ptr<URLSessionTask>& task) {
    if (running_.count(task.get())) {
      task->state_ = URLSessionTask::State::Canceling;
      end(task.get(), urlError(URLErrorCancelled, QStringLiteral("cancelled")));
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

  Running* find(URLSessionTask* key) {
    auto it = running_.find(key);
    return it == running_.end() ? nullptr : &it->second;
  }

  // Ends the transfer for `reason`; the first reason given is the one reported.
  void end(URLSessionTask* key, const Error& reason) {
    Running* r = find(key);
    if (!r) return;
    if (!r->endedBecause) r->endedBecause = reason;
    // Aborting emits finished, which completes the task; a reply that has failed already finishes
    // of its own accord.
    if (!r->finishing && r->reply->error() == QNetworkReply::NoError) r->reply->abort();
  }

  // Once the head of the answer that counts is in (after any redirect): a body announced beyond
  // the limit is refused before any of it is read, and a compressed one gets its decoder.
  void readHead(URLSessionTask* key) {
    Running* r = find(key);
    if (!r) return;
    r->sawHead = true;
    r->decoder.reset();
    const std::optional<qint64> announced = announcedLength(r->reply);
    if (announced && *announced > r->limits.maximumBytes) return end(key, tooLarge(r->limits.maximumBytes));
    const QByteArray encoding = contentEncoding(r->reply);
    if (encoding.isEmpty()) {
      if (announced && !r->file) r->body.reserve(*announced);  // grown once, not by doubling
      return;
    }
    if (encoding != "gzip" && encoding != "x-gzip" && encoding != "deflate") return end(key, undecodable());
    r->decoder = std::make_unique<BodyDecoder>();
  }

  void checkRate(URLSessionTask* key) {
    Running* r = find(key);
    if (!r) return;
    const qint64 needed = r->limits.minimumBytesPerSecond * r->limits.rateWindowMs / 1000;
    if (r->received - r->receivedAtWindowStart < needed) return end(key, timedOut());
    r->receivedAtWindowStart = r->received;
  }

  // Takes what the reply holds, piece by piece, into the file or the body; a body growing past its
  // limit, or a write that fails, ends the transfer there.
  void receive(URLSessionTask* key) {
    char piece[kReadPieceBytes];
    if (Running* r = find(key); r && !r->sawHead) readHead(key);
    while (Running* r = find(key)) {
      if (r->endedBecause) return;
      const qint64 read = r->reply->read(piece, sizeof piece);
      if (read <= 0) return;
      r->receivedRaw += read;
      if (r->receivedRaw > r->limits.maximumBytes) return end(key, tooLarge(r->limits.maximumBytes));
      if (!r->decoder) {
        if (!take(key, *r, piece, read)) return;
        continue;
      }
      bool taken = true;
      const bool valid = r->decoder->feed(
          piece, read, [&](const char* data, qint64 size) { return taken = take(key, *r, data, size); });
      if (!taken) return;
      if (!valid) return end(key, undecodable());
    }
  }

  // One piece of the body as it is: into the file or the data. False when the transfer ended.
  bool take(URLSessionTask* key, Running& r, const char* data, qint64 size) {
    r.received += size;
    if (r.received > r.limits.maximumBytes) {
      end(key, tooLarge(r.limits.maximumBytes));
      return false;
    }
    if (!r.file) {
      r.body.append(data, size);
    } else if (r.file->write(data, size) != size) {
      end(key, writeFailed(r.file->errorString()));
      return false;
    }
    return true;
  }

  // Why a transfer that Qt finished did not succeed, if it did not.
  std::optional<Error> failureOf(Running& r) {
    QNetworkReply* reply = r.reply;
    if (r.endedBecause) return r.endedBecause;
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (answered) {
      if (std::optional<Error> status = httpStatusError(responseOf(reply))) return status;
    }
    const QNetworkReply::NetworkError code = reply->error();
    if (code != QNetworkReply::NoError) {
      // Qt's own transfer timeout ends the reply as an abort that nobody asked for.
      if (code == QNetworkReply::OperationCanceledError) return timedOut();
      const int mapped = codeFor(code);
      return urlError(mapped,
                      mapped == URLErrorTimedOut ? timedOut().localizedDescription() : reply->errorString());
    }
    if (r.file) {
      if (std::optional<Error> written = closeChecked(*r.file)) return written;
    }
    // A server that closes the connection before the end has sent a cut body, which Qt may report
    // as complete: the announced length, or the end of a compressed stream, tells.
    // (An answer from the disk cache was checked when it was stored; its length header may be a
    // revalidation's.)
    const bool cached = reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool();
    const std::optional<qint64> announced = answered && !cached ? announcedLength(reply) : std::nullopt;
    if ((announced && r.receivedRaw != *announced) || (r.decoder && !r.decoder->ended()))
      return urlError(URLErrorNetworkConnectionLost, QStringLiteral("The network connection was lost."));
    return std::nullopt;
  }

  void finished(URLSessionTask* key) {
    Running* found = find(key);
    if (!found) return;
    found->finishing = true;
    receive(key);  // what arrived with the end
    auto it = running_.find(key);
    Running running = std::move(it->second);
    running_.erase(it);
    QNetworkReply* reply = running.reply;
    reply->deleteLater();

    const std::optional<Error> error = failureOf(running);
    // Qt may have cached what the session refused (a cut or undecodable body); it is not reused.
    if (error && manager_->cache()) {
      manager_->cache()->remove(reply->request().url());
      manager_->cache()->remove(reply->url());
    }
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    std::optional<URLResponse> response;
    if (answered || (!error && reply->url().isLocalFile())) response = responseOf(reply);

    if (running.task->kind_ == URLSessionTask::Kind::Data) {
      std::optional<QByteArray> data;
      if (!error) data = std::move(running.body);
      complete(running.task, std::move(data), std::nullopt, response, error);
      return;
    }
    if (running.file->isOpen()) running.file->close();
    const QString temporary = running.file->fileName();
    // A failed download's file goes before the failure is reported, so that whoever hears of it
    // finds nothing left behind.
    if (error) QFile::remove(temporary);
    std::optional<QUrl> location;
    if (!error) location = QUrl::fromLocalFile(temporary);
    complete(running.task, std::nullopt, location, response, error);
    // The completion had its chance to move the file away; whatever is left goes.
    if (!error) QFile::remove(temporary);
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

std::shared_ptr<URLSessionTask> URLSession::dataTask(const QUrl& url, TransferKind kind,
                                                     DataTaskCompletion completion) {
  std::shared_ptr<URLSessionTask> task(new URLSessionTask(this, URLSessionTask::Kind::Data, kind, url));
  task->dataCompletion_ = std::move(completion);
  return task;
}

std::shared_ptr<URLSessionTask> URLSession::downloadTask(const QUrl& url, TransferKind kind,
                                                         DownloadTaskCompletion completion) {
  return downloadTask(url, kind, QString(), std::move(completion));
}

std::shared_ptr<URLSessionTask> URLSession::downloadTask(const QUrl& url, TransferKind kind,
                                                         const QString& temporaryFolder,
                                                         DownloadTaskCompletion completion) {
  std::shared_ptr<URLSessionTask> task(new URLSessionTask(this, URLSessionTask::Kind::Download, kind, url));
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
