#include "platform/services/CrashReporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <csignal>
#include <cstring>

#include "platform/core/Console.h"
#include "platform/core/DocumentsFolder.h"

namespace platform {

namespace {
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Filled before any handler can run: the handler may only use async-signal-safe calls, so it
// cannot build a path or allocate.
char gReportPath[4096];

void writeText(int fd, const char* text) {
  ssize_t ignored = ::write(fd, text, std::strlen(text));
  (void)ignored;
}

const char* signalName(int sig) {
  switch (sig) {
    case SIGSEGV:
      return "SIGSEGV";
    case SIGABRT:
      return "SIGABRT";
    case SIGBUS:
      return "SIGBUS";
    case SIGFPE:
      return "SIGFPE";
    case SIGILL:
      return "SIGILL";
    default:
      return "signal";
  }
}

void onFatalSignal(int sig) {
  const int fd = ::open(gReportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd >= 0) {
    writeText(fd, "Fatal signal ");
    writeText(fd, signalName(sig));
    writeText(fd, "\nBacktrace:\n");
    void* frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
  }
  // The handler was installed with SA_RESETHAND: raising again ends the process the default way.
  ::raise(sig);
}
}  // namespace

std::optional<QString> CrashReporter::reportPath() {
  const std::optional<QString> folder = AppDataFolder::path();
  if (!folder) return std::nullopt;
  return QDir(*folder).filePath(QStringLiteral("crash-report.txt"));
}

bool CrashReporter::reportPreviousCrash() {
  const std::optional<QString> path = reportPath();
  if (!path || !QFile::exists(*path)) return false;
  QFile file(*path);
  if (file.open(QIODevice::ReadOnly)) {
    Console::print(QStringLiteral("The previous run ended with a crash. Its report:"));
    const QString text = QString::fromUtf8(file.readAll());
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) Console::print(line);
    file.close();
  }
  QFile::remove(*path);
  return true;
}

void CrashReporter::installHandlers(const QString& reportPath) {
  const QByteArray path = QFile::encodeName(reportPath);
  if (path.isEmpty() || size_t(path.size()) >= sizeof(gReportPath)) return;
  std::memcpy(gReportPath, path.constData(), size_t(path.size()) + 1);

  // backtrace() loads its unwinder on first use, which allocates: do that now, not in the handler.
  void* warmUp[1];
  backtrace(warmUp, 1);

  // An alternate stack so that a stack overflow can still be reported.
  static char alternateStack[64 * 1024];
  stack_t stack{};
  stack.ss_sp = alternateStack;
  stack.ss_size = sizeof(alternateStack);
  sigaltstack(&stack, nullptr);

  struct sigaction action {};
  action.sa_handler = onFatalSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  for (int sig : kFatalSignals) sigaction(sig, &action, nullptr);
}

void CrashReporter::start() {
  reportPreviousCrash();
  if (const std::optional<QString> path = reportPath()) installHandlers(*path);
}

}  // namespace platform
