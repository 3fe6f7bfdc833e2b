/*
 * Runs a private cupsd for tests and steers this process's CUPS clients to it. The constructor
 * saves CUPS_SERVER. start() then finds cupsd, makes a temporary folder, picks a port, writes the
 * configuration through writeConfiguration(), launches the scheduler in the foreground and polls
 * until it accepts connections. On success clients are pointed at it; on failure a started process
 * is killed and error_ says why. waitForPdf() watches the printer's single output file until a
 * complete PDF stops growing, then renames it. The destructor stops cupsd and restores the earlier
 * CUPS_SERVER, or unsets it.
 */
#include "tests/support/CupsPrinter.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace testenv {

namespace {

// Its PPD is copied into the private configuration with an added filter line; if it is absent,
// writeConfiguration fails and cupsd is never launched.
const char* kDriverPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";

QString findCupsd() {
  return QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/sbin", "/usr/local/sbin"});
}

// Listening on port 0 lets the system pick a free port, which is released when probe goes out of
// scope; 0 means listening failed, and start() treats that as an error.
quint16 freePort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
  return probe.serverPort();
}

// Truncates any existing file, and succeeds only when every byte was written, so a short write
// counts as failure.
bool writeFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// The CUPS client library keeps the server it read from CUPS_SERVER on first use; setting it
// again through cupsSetServer makes a change take effect in a process that has printed before.
void setClientServer(const QByteArray& server) {
  using SetServer = void (*)(const char*);
  // Resolved once per process; if the library or the function is missing, setServer stays null and
  // only the environment variable changes.
  static SetServer setServer = [] {
    void* lib = dlopen("libcups.so.2", RTLD_NOW | RTLD_GLOBAL);
    return lib ? reinterpret_cast<SetServer>(dlsym(lib, "cupsSetServer")) : nullptr;
  }();
  if (setServer) setServer(server.isEmpty() ? nullptr : server.constData());
}

}  // namespace

// Sets the environment first and then the library, so clients that read the variable later and
// those that read it already both follow.
void CupsPrinter::pointClientsAt(const QString& server) {
  if (server.isEmpty())
    qunsetenv("CUPS_SERVER");
  else
    qputenv("CUPS_SERVER", server.toUtf8());
  setClientServer(server.toUtf8());
}

// Read before start(), because a successful start overwrites CUPS_SERVER; hadPreviousServer_ tells
// an unset variable from one set to empty text.
CupsPrinter::CupsPrinter() {
  hadPreviousServer_ = qEnvironmentVariableIsSet("CUPS_SERVER");
  previousServer_ = qgetenv("CUPS_SERVER");
  running_ = start();
  if (running_) {
    pointClientsAt(server());
  } else if (cupsd_.state() != QProcess::NotRunning) {
    cupsd_.kill();
    cupsd_.waitForFinished(5000);
  }
}

// Asks cupsd to stop, waits up to 5 s and then kills it; CUPS_SERVER is restored even when the
// scheduler never started.
CupsPrinter::~CupsPrinter() {
  if (cupsd_.state() != QProcess::NotRunning) {
    cupsd_.terminate();
    if (!cupsd_.waitForFinished(5000)) {
      cupsd_.kill();
      cupsd_.waitForFinished(5000);
    }
  }
  pointClientsAt(hadPreviousServer_ ? QString::fromUtf8(previousServer_) : QString());
}

QString CupsPrinter::server() const { return QString("127.0.0.1:%1").arg(port_); }

// Empty only when cupsd was not found, since dir_ is created right after that check.
QString CupsPrinter::outputFolder() const { return dir_ ? dir_->filePath("out") : QString(); }

// Gives empty text when the folder or log does not exist yet, so start() can append it to failure
// messages before cupsd has written anything.
QString CupsPrinter::errorLog() const {
  if (!dir_) return {};
  QFile log(dir_->filePath("log/error_log"));
  if (!log.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(log.readAll());
}

// Needs a valid dir_ and a chosen port_, as start() arranges. Lays out the folders, then writes
// cupsd.conf, cups-files.conf, the printer's PPD and printers.conf; any failure sets error_ and
// returns false.
bool CupsPrinter::writeConfiguration() {
  const QString root = dir_->path();
  // cupsd runs its filters as an unprivileged user, who must reach the spool and output folders.
  for (const char* sub : {"conf", "conf/ppd", "spool", "spool/tmp", "cache", "state", "log", "out"}) {
    if (!QDir(root).mkpath(sub)) return false;
    QFile::setPermissions(root + "/" + sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::ExeOther);
  }
  // The root takes the mode conf just got, so the filter user can get into the subfolders.
  QFile::setPermissions(root, QFile::permissions(root + "/conf"));
  // Every permission flag: the output and temporary folders must be writable by the filter user,
  // not only by the owner.
  const auto everyone = QFileDevice::Permissions::fromInt(0x7777);
  QFile::setPermissions(root + "/out", everyone);
  QFile::setPermissions(root + "/spool/tmp", everyone);

  // Listens only on the chosen loopback port; the Location block admits every client and the
  // default policy denies nothing, so jobs need no authentication.
  const QByteArray cupsdConf =
      "LogLevel debug\n"
      "Listen 127.0.0.1:" +
      QByteArray::number(port_) +
      "\n"
      "Browsing No\n"
      "DefaultAuthType None\n"
      "WebInterface No\n"
      "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
      "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
  const QByteArray filesConf =
      "ServerRoot " + (root + "/conf").toUtf8() + "\n" + "RequestRoot " + (root + "/spool").toUtf8() + "\n" +
      "TempDir " + (root + "/spool/tmp").toUtf8() + "\n" + "CacheDir " + (root + "/cache").toUtf8() + "\n" +
      "StateDir " + (root + "/state").toUtf8() + "\n" + "ErrorLog " + (root + "/log/error_log").toUtf8() +
      "\n" + "AccessLog " + (root + "/log/access_log").toUtf8() + "\n" + "PageLog " +
      (root + "/log/page_log").toUtf8() + "\n" +
      "Sandboxing Relaxed\n"
      "FileDevice Yes\n";
  // The cups-pdf backend reads its output folder only from /etc/cups, so the printer uses the
  // driver's PPD with a file device instead, and a filter line that makes CUPS deliver the PDF it
  // produces (pdftopdf) as the job's output.
  QFile driver(kDriverPpd);
  if (!driver.open(QIODevice::ReadOnly)) {
    error_ =
        QString("the cups-pdf driver is not installed (%1 missing; Debian package printer-driver-cups-pdf)")
            .arg(kDriverPpd);
    return false;
  }
  QByteArray ppd = driver.readAll();
  // With no newline, indexOf gives -1, so the filter line goes in at position 0.
  const int afterFirstLine = ppd.indexOf('\n') + 1;
  ppd.insert(afterFirstLine, "*cupsFilter: \"application/vnd.cups-pdf 0 -\"\n");
  // One default printer named kPrinterName, writing each job to out/printing.pdf, the path
  // waitForPdf() watches.
  const QByteArray printersConf = QByteArray("<DefaultPrinter ") + kPrinterName + ">\n" +
                                  "Info Tavrin test PDF printer\n"
                                  "DeviceURI file://" +
                                  (root + "/out/printing.pdf").toUtf8() + "\n" +
                                  "State Idle\nAccepting Yes\nShared No\n</DefaultPrinter>\n";
  if (!writeFile(root + "/conf/cupsd.conf", cupsdConf) ||
      !writeFile(root + "/conf/cups-files.conf", filesConf) ||
      !writeFile(root + QString("/conf/ppd/%1.ppd").arg(kPrinterName), ppd) ||
      !writeFile(root + "/conf/printers.conf", printersConf)) {
    error_ = "cannot write the scheduler's configuration in " + root;
    return false;
  }
  return true;
}

bool CupsPrinter::start() {
  const QString cupsd = findCupsd();
  if (cupsd.isEmpty()) {
    error_ = "cupsd is not installed (Debian package cups)";
    return false;
  }
  // QTemporaryDir replaces the XXXXXX with a unique name and removes the folder and its contents
  // when dir_ is destroyed.
  dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/tavrin-cups-XXXXXX");
  if (!dir_->isValid()) {
    error_ = "cannot create a temporary folder for cupsd";
    return false;
  }
  port_ = freePort();
  if (port_ == 0) {
    error_ = "no free port on 127.0.0.1";
    return false;
  }
  if (!writeConfiguration()) return false;

  cupsd_.setProcessChannelMode(QProcess::MergedChannels);
  // -f keeps cupsd in the foreground, so QProcess holds the scheduler itself and can terminate it;
  // the merged channels put both output streams into the exit message below.
  cupsd_.start(cupsd,
               {"-f", "-c", dir_->filePath("conf/cupsd.conf"), "-s", dir_->filePath("conf/cups-files.conf")});
  if (!cupsd_.waitForStarted(5000)) {
    error_ = "cupsd did not start: " + cupsd_.errorString();
    return false;
  }
  // Each round first checks whether cupsd exited, then tries to connect for up to 200 ms and
  // sleeps 100 ms; an exit ends the wait at once, reporting its output and the last 2000
  // characters of the error log.
  QDeadlineTimer deadline(15000);
  while (!deadline.hasExpired()) {
    if (cupsd_.state() == QProcess::NotRunning) {
      error_ = QString("cupsd exited (code %1): %2 %3")
                   .arg(cupsd_.exitCode())
                   .arg(QString::fromLocal8Bit(cupsd_.readAll()).trimmed(), errorLog().right(2000));
      return false;
    }
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port_);
    if (socket.waitForConnected(200)) return true;
    QThread::msleep(100);
  }
  error_ = "cupsd did not listen on " + server() + " within 15 s";
  return false;
}

// Each round processes events for up to 50 ms, then checks the landing file and sleeps 150 ms. A
// file counts as finished when its size matched the previous round, it starts with %PDF- and its
// last 32 bytes hold %%EOF: sizes 0, 4096, 9000, 9000 finish in the fourth round. It is renamed
// job-1.pdf, job-2.pdf and so on, which frees the landing path for the next job.
QString CupsPrinter::waitForPdf(int timeoutMs) {
  if (!running_) return {};
  const QString landing = dir_->filePath("out/printing.pdf");
  qint64 lastSize = -1;
  QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QFile file(landing);
    if (file.open(QIODevice::ReadOnly)) {
      const qint64 size = file.size();
      // Complete: a PDF whose end marker is written and whose size held still for one round.
      if (size > 0 && size == lastSize) {
        const QByteArray head = file.read(5);
        // Files shorter than 32 bytes are read from offset 0.
        file.seek(qMax<qint64>(0, size - 32));
        if (head == "%PDF-" && file.read(32).contains("%%EOF")) {
          file.close();
          const QString target = dir_->filePath(QString("out/job-%1.pdf").arg(++jobs_));
          if (QFile::rename(landing, target)) return target;
        }
      }
      // Updated even when the checks fail, so a file that stopped growing without the markers is
      // checked again each round.
      lastSize = size;
    }
    QThread::msleep(150);
  }
  return {};
}

}  // namespace testenv
