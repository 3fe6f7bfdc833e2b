#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Error.h"
#include "platform/core/TransferLimits.h"

class QFile;
class QThread;

namespace platform {

// What a server (or the file system) answered, without judging it: the status of an error page is
// reported here, its body still arrives as data.
struct URLResponse {
  QUrl url;            // after redirects
  int statusCode = 0;  // HTTP status; 0 for file URLs
  QString mimeType;
  qint64 expectedContentLength = -1;
  QList<QPair<QByteArray, QByteArray>> headers;
};

// Error codes of URL tasks (domain "URLError").
enum URLErrorCode {
  URLErrorUnknown = -1,
  URLErrorCancelled = -999,
  URLErrorBadURL = -1000,
  URLErrorTimedOut = -1001,
  URLErrorUnsupportedURL = -1002,
  URLErrorCannotFindHost = -1003,
  URLErrorCannotConnectToHost = -1004,
  URLErrorNetworkConnectionLost = -1005,
  URLErrorCannotDecodeContentData = -1016,
  URLErrorSecureConnectionFailed = -1200,
  URLErrorFileDoesNotExist = -1100,
  URLErrorNoPermissionsToReadFile = -1102,
  URLErrorDataLengthExceedsMaximum = -1103,
  URLErrorCannotCreateFile = -3000,
  URLErrorCannotWriteToFile = -3003,
};

using DataTaskCompletion = std::function<void(
    std::optional<QByteArray> data, std::optional<URLResponse> response, std::optional<Error> error)>;
// `location` is a file URL of a temporary file holding the body, on the disk and with the mode a
// saved file gets (AtomicFile::defaultMode); it is removed once the completion returns, so a caller
// that wants to keep it moves or copies it inside the completion. A failed download's completion
// runs when its file has already gone.
using DownloadTaskCompletion = std::function<void(
    std::optional<QUrl> location, std::optional<URLResponse> response, std::optional<Error> error)>;

// The error of an answer whose HTTP status is not a success (2xx): domain "HTTPStatus", the status
// as its code. None for a success and for an answer without a status (a file URL).
std::optional<Error> httpStatusError(const std::optional<URLResponse>& response);

// How download tasks open their temporary file in `folder`. Tests put a file whose writes fail in
// its place to play a full disk; none (the default): a new file named as AtomicFile names its
// temporary files, which the clean-up at start recognises.
using TemporaryFileOpener = std::function<std::unique_ptr<QFile>(const QString& folder)>;
void setTemporaryFileOpenerForTesting(TemporaryFileOpener opener);

class URLSession;
class URLSessionWorker;

// How a session keeps responses. With a disk cache folder, HTTP responses are cached there and
// reused as HTTP says: fresh ones (Cache-Control max-age, Expires) without asking the server, stale
// ones after revalidation (If-None-Match with the ETag, If-Modified-Since with Last-Modified; a 304
// answer reuses the cached body). Beyond the capacity the oldest entries are evicted.
struct URLSessionConfiguration {
  QString diskCacheFolder;  // empty: no cache
  qint64 diskCacheCapacity = 0;
};

// One GET request. Created suspended; resume() starts it. Its completion runs exactly once, on the
// session's worker thread, also after cancel() (with a URLErrorCancelled error).
//
// A task succeeds only when the answer has a 2xx status (file URLs have none), Qt reports no error
// of any kind, the body is complete (its announced length; for a compressed body, which the
// session decodes itself, also the end of its stream; a plain chunked body has only Qt's word for
// its end), it decodes without a fault, every write of a download reached
// the disk (written, flushed, synced and closed), and the body stays within the limits of the
// task's kind (TransferLimits.h), checked as it arrives; the kind's deadline or minimum rate holds
// too. Anything else completes with an error and without data or file; the response is still
// given when the server answered, so a caller can read an error status.
class URLSessionTask : public std::enable_shared_from_this<URLSessionTask> {
 public:
  enum class State { Suspended, Running, Canceling, Completed };

  void resume();
  void cancel();
  State state() const { return state_.load(); }

  TransferKind transferKind() const { return transferKind_; }

 private:
  friend class URLSession;
  friend class URLSessionWorker;
  enum class Kind { Data, Download };
  URLSessionTask(URLSession* session, Kind kind, TransferKind transferKind, QUrl url)
      : session_(session), kind_(kind), transferKind_(transferKind), url_(std::move(url)) {}

  URLSession* session_;
  Kind kind_;
  TransferKind transferKind_;
  QUrl url_;
  std::atomic<State> state_{State::Suspended};
  DataTaskCompletion dataCompletion_;
  DownloadTaskCompletion downloadCompletion_;
  QString temporaryFolder_;  // download tasks; empty: the system's temporary folder
};

// Runs URL tasks on one worker thread of its own, with its own network access manager (and, when
// configured, its own disk cache); every completion runs on that thread. HTTP redirects are
// followed. http(s) and file URLs are supported.
class URLSession {
 public:
  static URLSession& shared();

  explicit URLSession(const URLSessionConfiguration& configuration = {});
  ~URLSession();
  URLSession(const URLSession&) = delete;
  URLSession& operator=(const URLSession&) = delete;

  std::shared_ptr<URLSessionTask> dataTask(const QUrl& url, TransferKind kind, DataTaskCompletion completion);
  std::shared_ptr<URLSessionTask> downloadTask(const QUrl& url, TransferKind kind,
                                               DownloadTaskCompletion completion);
  // A download whose temporary file is made in `temporaryFolder`, so that the completion can rename
  // it into that folder in one step: a file under its final name is always complete.
  std::shared_ptr<URLSessionTask> downloadTask(const QUrl& url, TransferKind kind,
                                               const QString& temporaryFolder,
                                               DownloadTaskCompletion completion);

  // Drops the cached response of `url`, if any (for a body its caller found unusable).
  void removeCachedResponse(const QUrl& url);

  // Runs `work` on the worker thread, after the work queued there before it.
  void performOnDelegateQueue(std::function<void()> work);
  bool isDelegateQueueThread() const;

 private:
  friend class URLSessionTask;
  void start(std::shared_ptr<URLSessionTask> task);
  void cancel(std::shared_ptr<URLSessionTask> task);
  void shutDown();

  QThread* thread_ = nullptr;
  URLSessionWorker* worker_ = nullptr;
};

}  // namespace platform
