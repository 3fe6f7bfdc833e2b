#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

namespace journey {

// One line of nginx's access log, as the server wrote it when it finished answering.
struct AccessLogEntry {
  QString path;               // the request's path as sent, without the query
  int status = 0;             // the HTTP status answered
  qint64 bodyBytesSent = 0;   // bytes of the body that went out
  int activeConnections = 0;  // open client connections when the request ended
  bool completed = false;     // nginx sent the whole answer
};

// nginx, started by the test on a free port of 127.0.0.1 with a configuration of its own, serving
// one folder unchanged, the way a static web host serves the asset tree. Everything nginx writes
// (configuration, pid, logs, temporary files) stays in a temporary folder; stop() or the
// destructor ends the server.
class NginxServer {
 public:
  // `root` is served at "/". `extraConfig` goes into the server block as it stands, before the
  // catch-all location, so a test can answer chosen paths differently (a 404, a slow transfer).
  explicit NginxServer(QString root, QString extraConfig = QString());
  ~NginxServer();
  NginxServer(const NginxServer&) = delete;
  NginxServer& operator=(const NginxServer&) = delete;

  // Serves over TLS with this certificate and key (PEM files), from the next start on.
  void setTls(const QString& certificate, const QString& key);

  // Starts nginx and waits until it accepts connections. On failure `error` says why.
  bool start(QString* error);
  // Starts nginx again on the port it had, with `extraConfig` in place of the first one.
  bool restart(const QString& extraConfig, QString* error);
  // Fast shutdown: nginx closes every connection at once, transfers in progress included. Waits
  // until the master process has gone.
  void stop();
  bool isRunning() const;

  // "http://127.0.0.1:PORT/", or "https://..." over TLS.
  QUrl baseUrl() const;
  quint16 port() const { return port_; }
  // A folder of the server's own, served at "/journey/": a place for files that are not part of
  // the asset tree (the remote configuration).
  QString extraFolder() const;

  QList<AccessLogEntry> accessLog() const;
  // Requests whose path is `path` (as sent, "+" and all). nginx writes a request's line once it has
  // answered it, so a client can hold the answer before the line is there: given `atLeast`, waits
  // (as long as a test waits for anything) until that many are logged, then counts.
  int requests(const QString& path, int atLeast = 0) const;
  int peakActiveConnections() const;
  QString errorLog() const;

  // The nginx program, from PATH or the usual system folders; empty when it is not installed.
  static QString program();

 private:
  bool startOnce(quint16 port, QString* error, bool* portTaken);
  QString configuration() const;

  QString root_;
  QString extraConfig_;
  QString certificate_;
  QString key_;
  QTemporaryDir dir_;
  std::unique_ptr<QProcess> process_;
  quint16 port_ = 0;
};

}  // namespace journey
