#pragma once

#include <QString>
#include <optional>

namespace platform {

// Writes a backtrace file ("crash-report.txt" in the app's data folder) when the process dies of
// a fatal signal, and prints and removes such a report at the next start.
class CrashReporter {
 public:
  // Reports a crash of the previous run, then installs the fatal-signal handlers.
  static void start();

  // Prints the report left by a previous run, if any, and removes it; true when there was one.
  static bool reportPreviousCrash();

  // Installs the handlers writing to `reportPath` (start() uses the data folder's report file).
  static void installHandlers(const QString& reportPath);

  static std::optional<QString> reportPath();
};

}  // namespace platform
