/*
 * Runs a private nginx from a temporary folder, serving a root directory plus an "extra" folder
 * under /journey/, over plain HTTP or, once setTls has been called, over TLS. start() writes a
 * generated configuration, launches nginx in the foreground on a loopback port and polls until the
 * port accepts connections, trying another port when the address was taken. restart() keeps the
 * same port with new extra configuration. nginx logs each request tab-separated; accessLog()
 * parses that file back, and requests() and peakActiveConnections() answer from it.
 */
#include "tests/journey/NginxServer.h"

#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include "tests/support/Wait.h"

namespace journey {

namespace {

// Tab-separated, so that no field can run into the next: status, body bytes, open connections,
// "OK" when the answer went out whole, and the request's URI last.
const char* kLogFormat =
    "'$status\\t$body_bytes_sent\\t$connections_active\\t$request_completion\\t$request_uri'";

// A port on 127.0.0.1 that was free a moment ago; nginx may still lose it to another program, in
// which case start() picks another.
quint16 freeLoopbackPort() {
  // Listening on port 0 lets the system choose a free port; the probe closes when it leaves scope,
  // which frees the port for nginx.
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
  return probe.serverPort();
}

// Only checks that a TCP connection opens within 200 ms, which tells that nginx is listening; no
// TLS handshake is attempted.
bool accepts(quint16 port) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  const bool connected = socket.waitForConnected(200);
  socket.abort();
  return connected;
}

// Paths are quoted in the configuration so that a space in the temporary or asset folder cannot
// split a directive.
QString quoted(const QString& path) { return QLatin1Char('"') + path + QLatin1Char('"'); }

}  // namespace

NginxServer::NginxServer(QString root, QString extraConfig)
    : root_(QDir(root).absolutePath()),
      extraConfig_(std::move(extraConfig)),
      dir_(QDir::tempPath() + QStringLiteral("/tavrin-nginx-XXXXXX")) {}

// Stopping here means nginx never outlives the object that started it.
NginxServer::~NginxServer() { stop(); }

// PATH is searched first; the sbin folders are tried afterwards because they are often missing
// from an ordinary user's PATH.
QString NginxServer::program() {
  const QString found = QStandardPaths::findExecutable(QStringLiteral("nginx"));
  if (!found.isEmpty()) return found;
  return QStandardPaths::findExecutable(QStringLiteral("nginx"),
                                        {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
}

QString NginxServer::extraFolder() const { return dir_.filePath(QStringLiteral("extra")); }

QUrl NginxServer::baseUrl() const {
  const QString scheme = certificate_.isEmpty() ? QStringLiteral("http") : QStringLiteral("https");
  return QUrl(QStringLiteral("%1://127.0.0.1:%2/").arg(scheme).arg(port_));
}

// Only read when startOnce writes the configuration, so a running server picks it up at its next
// start or restart.
void NginxServer::setTls(const QString& certificate, const QString& key) {
  certificate_ = certificate;
  key_ = key;
}

QString NginxServer::configuration() const {
  const QString prefix = dir_.path();
  QString config;
  config += QStringLiteral("worker_processes 1;\n");
  config += QStringLiteral("pid %1;\n").arg(quoted(prefix + "/nginx.pid"));
  config += QStringLiteral("error_log %1 warn;\n").arg(quoted(prefix + "/error.log"));
  // Started by root, nginx would hand its workers to "nobody", who cannot read a private folder.
  if (geteuid() == 0) config += QStringLiteral("user root;\n");
  config += QStringLiteral("events { worker_connections 1024; }\n");
  config += QStringLiteral("http {\n");
  config += QStringLiteral("  include /etc/nginx/mime.types;\n");
  config += QStringLiteral("  default_type application/octet-stream;\n");
  config += QStringLiteral("  log_format journey %1;\n").arg(QString::fromLatin1(kLogFormat));
  config += QStringLiteral("  access_log %1 journey;\n").arg(quoted(prefix + "/access.log"));
  // Every temporary path is moved under the prefix, so nginx needs no write access outside its own
  // folder.
  for (const char* kind : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
    config +=
        QStringLiteral("  %1_temp_path %2;\n").arg(QLatin1String(kind), quoted(prefix + "/temp/" + kind));
  config += QStringLiteral("  sendfile on;\n");
  config += QStringLiteral("  server {\n");
  if (certificate_.isEmpty()) {
    config += QStringLiteral("    listen 127.0.0.1:%1;\n").arg(port_);
  } else {
    config += QStringLiteral("    listen 127.0.0.1:%1 ssl;\n").arg(port_);
    config += QStringLiteral("    ssl_certificate %1;\n").arg(quoted(certificate_));
    config += QStringLiteral("    ssl_certificate_key %1;\n").arg(quoted(key_));
  }
  config += QStringLiteral("    server_name localhost;\n");
  config += QStringLiteral("    root %1;\n").arg(quoted(root_));
  // The alias maps /journey/RemoteConfig.json to extra/RemoteConfig.json, which lets a test serve
  // files without touching the asset root.
  config += QStringLiteral("    location /journey/ { alias %1; }\n").arg(quoted(extraFolder() + "/"));
  // Extra directives, such as the gzip settings a test passes, go inside the server block, before
  // the catch-all location.
  config += extraConfig_ + QLatin1Char('\n');
  config += QStringLiteral("    location / { try_files $uri =404; }\n");
  config += QStringLiteral("  }\n}\n");
  return config;
}

bool NginxServer::start(QString* error) {
  if (!dir_.isValid()) {
    *error = QStringLiteral("cannot make a temporary folder for nginx");
    return false;
  }
  if (program().isEmpty()) {
    *error = QStringLiteral("nginx is not installed (scripts/setup.sh installs nginx-light)");
    return false;
  }
  // Both folders must exist before nginx starts, and the test may write into extra/ afterwards.
  QDir(dir_.path()).mkpath(QStringLiteral("temp"));
  QDir(dir_.path()).mkpath(QStringLiteral("extra"));
  // At most five ports are tried. Only a port lost to another program leads to a new attempt; any
  // other failure returns at once with its message.
  for (int attempt = 0; attempt < 5; ++attempt) {
    bool portTaken = false;
    if (startOnce(freeLoopbackPort(), error, &portTaken)) return true;
    if (!portTaken) return false;
  }
  return false;
}

bool NginxServer::restart(const QString& extraConfig, QString* error) {
  stop();
  extraConfig_ = extraConfig;
  bool portTaken = false;
  // The port is kept so that URLs already handed to the app stay valid; a taken port is not
  // retried here.
  return startOnce(port_, error, &portTaken);
}

bool NginxServer::startOnce(quint16 port, QString* error, bool* portTaken) {
  port_ = port;
  // freeLoopbackPort returns 0 when the probe could not listen.
  if (port_ == 0) {
    *error = QStringLiteral("no free port on 127.0.0.1");
    return false;
  }
  const QString configPath = dir_.filePath(QStringLiteral("nginx.conf"));
  QFile config(configPath);
  if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      config.write(configuration().toUtf8()) < 0) {
    *error = QStringLiteral("cannot write %1").arg(configPath);
    return false;
  }
  config.close();
  // The old error log is removed so that a failure report only shows lines from this attempt.
  QFile::remove(dir_.filePath(QStringLiteral("error.log")));

  process_ = std::make_unique<QProcess>();
  process_->setProcessChannelMode(QProcess::MergedChannels);
  // -e sets the error log before the configuration is read, and "daemon off;" keeps nginx as this
  // child process, so QProcess can watch and stop it.
  process_->start(program(), {QStringLiteral("-p"), dir_.path() + "/", QStringLiteral("-c"), configPath,
                              QStringLiteral("-e"), dir_.filePath(QStringLiteral("error.log")),
                              QStringLiteral("-g"), QStringLiteral("daemon off;")});
  if (!process_->waitForStarted(5000)) {
    *error = QStringLiteral("nginx did not start: ") + process_->errorString();
    process_.reset();
    return false;
  }
  // Polls every 20 ms for up to 10 s, and gives up early once nginx has exited, for example on a
  // bad configuration or a busy port.
  const QDeadlineTimer deadline(10000);
  while (!deadline.hasExpired()) {
    if (process_->state() != QProcess::Running) break;
    if (accepts(port_)) return true;
    QThread::msleep(20);
  }
  // The process output and the error log are joined, so "Address already in use" is found in
  // either one.
  const QString output = QString::fromLocal8Bit(process_->readAll()) + errorLog();
  stop();
  *portTaken = output.contains(QStringLiteral("Address already in use"));
  *error = QStringLiteral("nginx did not listen on 127.0.0.1:%1: %2").arg(port_).arg(output.trimmed());
  return false;
}

void NginxServer::stop() {
  if (!process_) return;
  if (process_->state() != QProcess::NotRunning) {
    process_->terminate();  // SIGTERM: nginx's fast shutdown
    // nginx gets 10 s to finish before it is killed.
    if (!process_->waitForFinished(10000)) {
      process_->kill();
      process_->waitForFinished(5000);
    }
  }
  process_.reset();
}

bool NginxServer::isRunning() const { return process_ && process_->state() == QProcess::Running; }

QList<AccessLogEntry> NginxServer::accessLog() const {
  QList<AccessLogEntry> entries;
  QFile log(dir_.filePath(QStringLiteral("access.log")));
  if (!log.open(QIODevice::ReadOnly)) return entries;
  // Lines with fewer than five fields are skipped, such as the empty piece after the final
  // newline.
  for (const QByteArray& line : log.readAll().split('\n')) {
    const QList<QByteArray> fields = line.split('\t');
    if (fields.size() < 5) continue;
    AccessLogEntry entry;
    entry.status = fields[0].toInt();
    entry.bodyBytesSent = fields[1].toLongLong();
    entry.activeConnections = fields[2].toInt();
    entry.completed = fields[3] == "OK";
    // The query string is cut off, so "/a.png?x=1" counts as "/a.png".
    QByteArray uri = fields[4];
    if (const int query = uri.indexOf('?'); query >= 0) uri.truncate(query);
    entry.path = QString::fromUtf8(uri);
    entries << entry;
  }
  return entries;
}

int NginxServer::requests(const QString& path, int atLeast) const {
  auto logged = [this, &path] {
    int count = 0;
    for (const AccessLogEntry& entry : accessLog())
      if (entry.path == path) ++count;
    return count;
  };
  // With atLeast above zero, it waits for that many matching entries, then returns the count,
  // which may still be lower if the wait ends first. With zero it counts at once.
  if (atLeast > 0) testenv::waitUntil([&] { return logged() >= atLeast; });
  return logged();
}

int NginxServer::peakActiveConnections() const {
  int peak = 0;
  // The highest $connections_active recorded at any logged request, or 0 when nothing has been
  // logged.
  for (const AccessLogEntry& entry : accessLog()) peak = qMax(peak, entry.activeConnections);
  return peak;
}

QString NginxServer::errorLog() const {
  QFile log(dir_.filePath(QStringLiteral("error.log")));
  // Returns an empty string when the log cannot be read.
  return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

}  // namespace journey
