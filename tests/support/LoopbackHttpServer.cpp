#include "tests/support/LoopbackHttpServer.h"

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

class LoopbackHttpWorker : public QObject {
 public:
  explicit LoopbackHttpWorker(LoopbackHttpServer* owner) : owner_(owner) {}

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
    auto send = [socket, response] {
      QByteArray reply = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
      reply += "Content-Type: " + response.contentType + "\r\n";
      reply += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
      if (!response.location.isEmpty()) reply += "Location: " + response.location + "\r\n";
      if (!response.etag.isEmpty()) reply += "ETag: " + response.etag + "\r\n";
      if (!response.cacheControl.isEmpty()) reply += "Cache-Control: " + response.cacheControl + "\r\n";
      reply += "Connection: close\r\n\r\n";
      if (response.abortAfterBytes >= 0) {
        socket->write(reply + response.body.left(response.abortAfterBytes));
        socket->flush();
        socket->abort();
        return;
      }
      socket->write(reply + response.body);
      socket->disconnectFromHost();
    };
    if (response.held && !released_)
      held_.append({socket, send});
    else if (response.delayMs > 0)
      QTimer::singleShot(response.delayMs, socket, send);
    else
      send();
  }

 public:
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

LoopbackHttpServer::~LoopbackHttpServer() {
  QMetaObject::invokeMethod(worker_, [this] { delete worker_; }, Qt::BlockingQueuedConnection);
  thread_.quit();
  thread_.wait();
}

void LoopbackHttpServer::releaseHeld() {
  QMetaObject::invokeMethod(worker_, [this] { worker_->releaseHeld(); }, Qt::BlockingQueuedConnection);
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

QUrl LoopbackHttpServer::baseUrl() const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port_));
}

quint16 LoopbackHttpServer::port() const { return port_; }

int LoopbackHttpServer::hits(const QString& path) const {
  QMutexLocker lock(&mutex_);
  return hits_.value(path);
}

int LoopbackHttpServer::totalHits() const {
  QMutexLocker lock(&mutex_);
  return total_;
}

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

void LoopbackHttpServer::countHit(const QString& path) {
  QMutexLocker lock(&mutex_);
  hits_[path] += 1;
  total_ += 1;
}

QStringList LoopbackHttpServer::requestedPaths() const {
  QMutexLocker lock(&mutex_);
  return hits_.keys();
}

quint16 LoopbackHttpServer::closedPort() {
  QTcpServer server;
  server.listen(QHostAddress::LocalHost, 0);
  const quint16 port = server.serverPort();
  server.close();
  return port;
}

}  // namespace testenv
