#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QUrl>
#include <functional>

namespace testenv {

// A small HTTP/1.1 server for tests. It binds 127.0.0.1 only, serves on its own thread (so a test
// may block the main thread while a request is answered) and answers each path from a table.
class LoopbackHttpServer {
 public:
  struct Response {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/octet-stream";
    int delayMs = 0;           // wait before answering
    bool held = false;         // answer only once releaseHeld() is called
    int abortAfterBytes = -1;  // close the connection after this many body bytes (-1: send all)
    QByteArray location;       // for redirects
    QByteArray etag;           // sent as ETag; a request whose If-None-Match names it gets 304, no body
    QByteArray cacheControl;   // sent as Cache-Control when set

    // How the body goes out. By default it is sent at once with its Content-Length.
    bool chunked = false;         // Transfer-Encoding: chunked, no Content-Length
    QByteArray contentEncoding;   // sent as Content-Encoding; `body` is taken as already encoded
    qint64 announcedLength = -1;  // a Content-Length to claim instead of the body's size
    // After `body`, this many bytes of zeros, made as the client reads them (kEndless: until the
    // client goes). With `gzipGenerated` they are sent gzip-compressed, as one stream with `body`
    // ignored: a small answer that expands to any size.
    qint64 generatedBytes = 0;
    bool gzipGenerated = false;
    // A slow server: `trickleBytes` of the body every `trickleMs`.
    int trickleMs = 0;
    int trickleBytes = 1;
  };
  static constexpr qint64 kEndless = -1;

  // One answered request: what the client sent to revalidate, and what it got.
  struct Exchange {
    QByteArray ifNoneMatch;
    int status = 0;
    qsizetype bodyBytes = 0;
  };

  LoopbackHttpServer();
  ~LoopbackHttpServer();

  // Answers `path` (without query) with `response`; unknown paths get 404 with a small HTML body.
  void route(const QString& path, const Response& response);
  void route(const QString& path, const QByteArray& body, int status = 200);
  // Serves every file below `folder` under `prefix` (for example a generated asset tree).
  void serveFolder(const QString& prefix, const QString& folder);

  // Sends the answers of held routes that requests are waiting for, and of those to come.
  void releaseHeld();

  // Base URL ending in "/", for example "http://127.0.0.1:41234/".
  QUrl baseUrl() const;
  quint16 port() const;
  // How many requests reached `path`.
  int hits(const QString& path) const;
  int totalHits() const;
  // Body bytes sent so far for `path` (generated and trickled bodies included).
  qint64 bytesSent(const QString& path) const;
  // Every path requested so far, once each.
  QStringList requestedPaths() const;
  // The requests of `path` in the order they were answered.
  QList<Exchange> exchanges(const QString& path) const;

  // `data` as a gzip stream (what a server sends with Content-Encoding: gzip).
  static QByteArray gzip(const QByteArray& data);

  // A loopback port on which nothing listens (a request there is refused, as when offline).
  static quint16 closedPort();

 private:
  friend class LoopbackHttpWorker;
  friend class BodyStream;
  bool lookUp(const QString& path, Response* out);
  void countHit(const QString& path);
  void record(const QString& path, const Exchange& exchange);
  void countSent(const QString& path, qint64 bytes);

  QThread thread_;
  mutable QMutex mutex_;
  QHash<QString, Response> routes_;
  QHash<QString, QString> folders_;
  QHash<QString, int> hits_;
  QHash<QString, QList<Exchange>> exchanges_;
  QHash<QString, qint64> sent_;
  int total_ = 0;
  quint16 port_ = 0;
  class LoopbackHttpWorker* worker_ = nullptr;
};

}  // namespace testenv
