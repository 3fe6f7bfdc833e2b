#pragma once

#include <QString>
#include <optional>

namespace platform {

// Usage events, one line each ("<UTC timestamp>\t<event name>"), appended to "analytics.log" in the
// app's data folder. Safe from any thread; a failed write is dropped, it never affects the app.
class Analytics {
 public:
  static void logEvent(const QString& name);
  static std::optional<QString> logFilePath();
};

}  // namespace platform
