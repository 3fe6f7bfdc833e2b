/*
 * Serves canned HTTP answers on a loopback port from a worker thread. The constructor moves a
 * LoopbackHttpWorker to thread_ and waits until it listens. For each request the worker counts the
 * hit, asks lookUp for a route or folder file, and answers a matching If-None-Match with 304. It
 * records the exchange and hands the socket to a BodyStream at once, after a delay, or when
 * releaseHeld is called. BodyStream writes the head and then the body: fixed, zeros or generated
 * gzip, plain or chunked, trickled or cut. Routes and counters are shared across threads under
 * mutex_.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <utility>

namespace testenv {

namespace {

// Bodies go out in 64 KiB pieces, refilled only while under 256 KiB is queued, so even an endless
// body never outruns the client by much.
constexpr qint64 kPieceBytes = 64 * 1024;
constexpr qint64 kHighWaterBytes = 256 * 1024;

// `size` bytes at `data` compressed in one go: `windowBits` as zlib takes them (15 + 16: a whole gzip
// stream; -15: raw deflate), ended by `flush`.
QByteArray deflated(const char* data, qint64 size, int windowBits, int flush) {
  // One deflate call, so the buffer is sized from deflateBound with slack; total_out gives the
  // bytes actually produced.
  z_stream stream{};
  deflateInit2(&stream, 9, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY);
  QByteArray out(qsizetype(deflateBound(&stream, uLong(size))) + 64, Qt::Uninitialized);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  stream.avail_in = uInt(size);
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = uInt(out.size());
  deflate(&stream, flush);
  out.truncate(qsizetype(stream.total_out));
  deflateEnd(&stream);
  return out;
}

// Zeros as one gzip stream, made piece by piece so that any size costs no memory and little time:
// every MiB is the same self-contained deflate segment (compressed afresh after a full flush),
// followed by an empty final block and the trailer.
class GzipZeros {
 public:
  explicit GzipZeros(qint64 total) : left_(total) {}

  // Up to about `wanted` bytes of the stream; empty once it has ended.
  QByteArray next(qint64 wanted) {
    // Built once per process: one MiB of zeros compressed raw with a full flush, which resets the
    // compressor so the segment can be repeated any number of times, plus its CRC.
    static const qint64 kSegment = 1 << 20;
    static const QByteArray segment = rawDeflatedZeros(kSegment);
    static const uLong segmentCrc = crc32(crc32(0, nullptr, 0), zeros(kSegment), uInt(kSegment));
    QByteArray out;
    if (!started_) {
      out += QByteArray::fromHex("1f8b0800000000000003");
      started_ = true;
    }
    const bool endless = left_ == LoopbackHttpServer::kEndless;
    // Appends whole segments until `wanted` is reached, so a piece can overshoot by one segment.
    // For 2.5 MiB: two segments, then the 0.5 MiB remainder compressed afresh, the final block and
    // the trailer.
    while (!finished_ && out.size() < wanted) {
      if (endless || left_ >= kSegment) {
        out += segment;
        // crc32_combine folds in each segment's CRC by its length, so the stream's CRC is kept
        // without holding the uncompressed data.
        crc_ = crc32_combine(crc_, segmentCrc, kSegment);
        length_ += kSegment;
        if (!endless) left_ -= kSegment;
        continue;
      }
      if (left_ > 0) {
        out += rawDeflatedZeros(left_);
        crc_ = crc32_combine(crc_, crc32(crc32(0, nullptr, 0), zeros(left_), uInt(left_)), left_);
        length_ += left_;
        left_ = 0;
      }
      out += QByteArray::fromHex("0300");  // an empty final block
      // The trailer: CRC-32, then the uncompressed length modulo 2^32, each little-endian.
      for (const quint32 word : {quint32(crc_), quint32(length_)})
        for (int shift = 0; shift < 32; shift += 8) out += char((word >> shift) & 0xff);
      finished_ = true;
    }
    return out;
  }

 private:
  // One shared MiB of zeros; callers ask for at most that, as the assert checks.
  static const Bytef* zeros(qint64 size) {
    static const QByteArray buffer(1 << 20, '\0');
    Q_ASSERT(size <= buffer.size());
    return reinterpret_cast<const Bytef*>(buffer.constData());
  }
  static QByteArray rawDeflatedZeros(qint64 size) {
    return deflated(reinterpret_cast<const char*>(zeros(size)), size, -15, Z_FULL_FLUSH);
  }

  qint64 left_;
  uLong crc_ = crc32(0, nullptr, 0);
  qint64 length_ = 0;
  bool started_ = false;
  bool finished_ = false;
};

}  // namespace

// One answer going out: the head, then the body as fast as the client reads it (or trickled),
// chunked, cut or generated as the route says. Lives as long as its socket.
class BodyStream : public QObject {
 public:
  // Parented to the socket, so it is deleted with it.
  BodyStream(QTcpSocket* socket, LoopbackHttpServer::Response response, QString path,
             LoopbackHttpServer* owner)
      : QObject(socket), socket_(socket), r_(std::move(response)), path_(std::move(path)), owner_(owner) {
    if (r_.gzipGenerated)
      gzip_ = std::make_unique<GzipZeros>(r_.generatedBytes);
    else
      generatedLeft_ = r_.generatedBytes;
  }

  // Content-Length is announcedLength when it is 0 or more, even if that differs from what is
  // sent; chunked and 304 answers get none.
  void start() {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(r_.status) + " Status\r\n";
    head += "Content-Type: " + r_.contentType + "\r\n";
    if (r_.chunked) {
      head += "Transfer-Encoding: chunked\r\n";
    } else if (r_.status != 304) {
      const qint64 length = r_.announcedLength >= 0 ? r_.announcedLength : r_.body.size();
      head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    }
    if (!r_.contentEncoding.isEmpty()) head += "Content-Encoding: " + r_.contentEncoding + "\r\n";
    if (!r_.location.isEmpty()) head += "Location: " + r_.location + "\r\n";
    if (!r_.etag.isEmpty()) head += "ETag: " + r_.etag + "\r\n";
    if (!r_.cacheControl.isEmpty()) head += "Cache-Control: " + r_.cacheControl + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket_->write(head);
    if (r_.trickleMs > 0) {
      auto* timer = new QTimer(this);
      connect(timer, &QTimer::timeout, this, [this] { pump(r_.trickleBytes); });
      timer->start(r_.trickleMs);
      return;
    }
    connect(socket_, &QTcpSocket::bytesWritten, this, [this] { pump(kPieceBytes); });
    pump(kPieceBytes);
  }

 private:
  // Gives the gzip stream if there is one, else the fixed body and then generated zeros; empty
  // means the body is over, which never happens for an endless generator.
  QByteArray next(qint64 wanted) {
    if (gzip_) return gzip_->next(wanted);
    if (offset_ < r_.body.size()) {
      const QByteArray piece = r_.body.mid(offset_, wanted);
      offset_ += piece.size();
      return piece;
    }
    const bool endless = generatedLeft_ == LoopbackHttpServer::kEndless;
    const qint64 size = endless ? wanted : std::min(wanted, generatedLeft_);
    if (!endless) generatedLeft_ -= size;
    return QByteArray(size, '\0');
  }

  void pump(qint64 pieceBytes) {
    if (done_ || socket_->state() != QAbstractSocket::ConnectedState) return;
    const bool once = r_.trickleMs > 0;
    // Untrickled, it writes while less than the high-water mark is queued; bytesWritten calls pump
    // again as the socket drains.
    while (once || socket_->bytesToWrite() < kHighWaterBytes) {
      QByteArray piece = next(pieceBytes);
      if (piece.isEmpty()) {
        done_ = true;
        if (r_.chunked) socket_->write("0\r\n\r\n");
        socket_->disconnectFromHost();
        return;
      }
      // Writes only up to abortAfterBytes, then resets the connection: with 100000 and 64 KiB
      // pieces, 65536 bytes go whole and the next piece is cut to 34464.
      if (r_.abortAfterBytes >= 0 && sent_ + piece.size() >= r_.abortAfterBytes) {
        done_ = true;
        write(piece.left(r_.abortAfterBytes - sent_));
        socket_->flush();
        socket_->abort();
        return;
      }
      write(piece);
      if (once) return;
    }
  }

  // Counts payload bytes only, without chunk framing; chunk sizes are written in hexadecimal.
  void write(const QByteArray& piece) {
    if (piece.isEmpty()) return;
    sent_ += piece.size();
    owner_->countSent(path_, piece.size());
    if (r_.chunked)
      socket_->write(QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n");
    else
      socket_->write(piece);
  }

  QTcpSocket* socket_;
  LoopbackHttpServer::Response r_;
  QString path_;
  LoopbackHttpServer* owner_;
  std::unique_ptr<GzipZeros> gzip_;
  qint64 offset_ = 0;
  qint64 generatedLeft_ = 0;
  qint64 sent_ = 0;
  bool done_ = false;
};

class LoopbackHttpWorker : public QObject {
 public:
  explicit LoopbackHttpWorker(LoopbackHttpServer* owner) : owner_(owner) {}

  // Runs on the worker thread, so the server and its sockets live there; 0 means listening failed.
  quint16 start() {
    server_ = new QTcpServer(this);
    if (!server_->listen(QHostAddress::LocalHost, 0)) return 0;
    connect(server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
    return server_->serverPort();
  }

 private:
  // Buffers per socket until the blank line ending the head; any request body is ignored. The path
  // is percent-decoded and loses its query, so /a?x=1 counts as /a.
  void onRead(QTcpSocket* socket) {
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    const int end = buffer.indexOf("\r\n\r\n");
    if (end < 0) return;
    const QByteArray head = buffer.left(end);
    buffers_.remove(socket);
    const QList<QByteArray> requestLine = head.split('\n').value(0).trimmed().split(' ');
    QString path = QUrl::fromPercentEncoding(requestLine.value(1));
    const int query = path.indexOf('?');
    if (query >= 0) path.truncate(query);
    owner_->countHit(path);

    LoopbackHttpServer::Response response;
    if (!owner_->lookUp(path, &response)) {
      response.status = 404;
      response.contentType = "text/html";
      response.body = "<html><body><h1>404 Not Found</h1></body></html>";
    }
    LoopbackHttpServer::Exchange exchange;
    for (const QByteArray& line : head.split('\n').mid(1)) {
      const int colon = line.indexOf(':');
      if (colon > 0 && line.left(colon).trimmed().toLower() == "if-none-match")
        exchange.ifNoneMatch = line.mid(colon + 1).trimmed();
    }
    if (!response.etag.isEmpty() && exchange.ifNoneMatch == response.etag) {
      response.status = 304;
      response.body.clear();
    }
    exchange.status = response.status;
    exchange.bodyBytes = response.body.size();
    owner_->record(path, exchange);
    // Captures a copy of the response, so a held or delayed send uses the route as it stood when
    // the request arrived.
    auto send = [this, socket, response, path] { (new BodyStream(socket, response, path, owner_))->start(); };
    // Once released, later held answers go out at once; the delay timer is owned by the socket, so
    // it dies with it.
    if (response.held && !released_)
      held_.append({socket, send});
    else if (response.delayMs > 0)
      QTimer::singleShot(response.delayMs, socket, send);
    else
      send();
  }

 public:
  // QPointer is null for sockets deleted while held, so those are skipped.
  void releaseHeld() {
    released_ = true;
    for (const auto& [socket, send] : std::exchange(held_, {}))
      if (socket) send();
  }

 private:
  QList<QPair<QPointer<QTcpSocket>, std::function<void()>>> held_;
  bool released_ = false;

  LoopbackHttpServer* owner_;
  QTcpServer* server_ = nullptr;
  QHash<QTcpSocket*, QByteArray> buffers_;
};

// Blocks until the worker listens, so port_ is set when the constructor returns, or 0 if listening
// failed.
LoopbackHttpServer::LoopbackHttpServer() {
  worker_ = new LoopbackHttpWorker(this);
  worker_->moveToThread(&thread_);
  thread_.start();
  QSemaphore ready;
  QMetaObject::invokeMethod(worker_, [this, &ready] {
    port_ = worker_->start();
    ready.release();
  });
  ready.acquire();
}

// Deletes the worker on its own thread and waits for that before stopping the thread.
LoopbackHttpServer::~LoopbackHttpServer() {
  QMetaObject::invokeMethod(
      worker_, [this] { delete worker_; }, Qt::BlockingQueuedConnection);
  thread_.quit();
  thread_.wait();
}

void LoopbackHttpServer::releaseHeld() {
  QMetaObject::invokeMethod(
      worker_, [this] { worker_->releaseHeld(); }, Qt::BlockingQueuedConnection);
}

void LoopbackHttpServer::route(const QString& path, const Response& response) {
  QMutexLocker lock(&mutex_);
  routes_.insert(path, response);
}

void LoopbackHttpServer::route(const QString& path, const QByteArray& body, int status) {
  Response response;
  response.body = body;
  response.status = status;
  route(path, response);
}

void LoopbackHttpServer::serveFolder(const QString& prefix, const QString& folder) {
  QMutexLocker lock(&mutex_);
  folders_.insert(prefix, folder);
}

QUrl LoopbackHttpServer::baseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port_)); }

quint16 LoopbackHttpServer::port() const { return port_; }

int LoopbackHttpServer::hits(const QString& path) const {
  QMutexLocker lock(&mutex_);
  return hits_.value(path);
}

int LoopbackHttpServer::totalHits() const {
  QMutexLocker lock(&mutex_);
  return total_;
}

// Exact routes win over folders. For a folder, the first matching prefix decides: a path
// containing .. or naming a missing file gives false and so a 404. Only body and status are filled
// for folder files.
bool LoopbackHttpServer::lookUp(const QString& path, Response* out) {
  QMutexLocker lock(&mutex_);
  auto it = routes_.constFind(path);
  if (it != routes_.constEnd()) {
    *out = *it;
    return true;
  }
  for (auto f = folders_.constBegin(); f != folders_.constEnd(); ++f) {
    if (!path.startsWith(f.key())) continue;
    const QString relative = path.mid(f.key().size());
    if (relative.contains(QLatin1String(".."))) return false;
    QFile file(QDir(f.value()).filePath(relative));
    if (!file.open(QIODevice::ReadOnly)) return false;
    out->body = file.readAll();
    out->status = 200;
    return true;
  }
  return false;
}

QList<LoopbackHttpServer::Exchange> LoopbackHttpServer::exchanges(const QString& path) const {
  QMutexLocker lock(&mutex_);
  return exchanges_.value(path);
}

void LoopbackHttpServer::record(const QString& path, const Exchange& exchange) {
  QMutexLocker lock(&mutex_);
  exchanges_[path].append(exchange);
}

void LoopbackHttpServer::countSent(const QString& path, qint64 bytes) {
  QMutexLocker lock(&mutex_);
  sent_[path] += bytes;
}

qint64 LoopbackHttpServer::bytesSent(const QString& path) const {
  QMutexLocker lock(&mutex_);
  return sent_.value(path);
}

QByteArray LoopbackHttpServer::gzip(const QByteArray& data) {
  return deflated(data.constData(), data.size(), 15 + 16, Z_FINISH);
}

void LoopbackHttpServer::countHit(const QString& path) {
  QMutexLocker lock(&mutex_);
  hits_[path] += 1;
  total_ += 1;
}

QStringList LoopbackHttpServer::requestedPaths() const {
  QMutexLocker lock(&mutex_);
  return hits_.keys();
}

// A port that was free a moment ago and is now closed, so connections to it should be refused.
quint16 LoopbackHttpServer::closedPort() {
  QTcpServer server;
  server.listen(QHostAddress::LocalHost, 0);
  const quint16 port = server.serverPort();
  server.close();
  return port;
}

}  // namespace testenv
