/*
 * Tests the services' on-disk records. Analytics appends each event as a timestamp and name joined
 * by a tab. Services::configure prints the previous run's crash report to the console and deletes
 * it. A fatal signal, once CrashReporter's handlers are installed, leaves a report starting with
 * the signal name and a backtrace header.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

#include "platform/core/Console.h"
#include "platform/services/Analytics.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/Services.h"

using platform::Analytics;
using platform::CrashReporter;

namespace {
// Returns an empty list when the file cannot be opened; empty lines are dropped, so a trailing
// newline adds no entry.
QStringList readLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}
}  // namespace

TEST(Analytics, EventsAreAppendedOneLineEachWithATimestamp) {
  const std::optional<QString> path = Analytics::logFilePath();
  ASSERT_TRUE(path);
  // Removing the log first makes the three events below the whole file.
  QFile::remove(*path);

  Analytics::logEvent("Logos");
  Analytics::logEvent("Cut_Files_Edit");
  // The embedded newline is expected to come out as a space, keeping one event per line.
  Analytics::logEvent("Forged\nline");

  const QStringList lines = readLines(*path);
  ASSERT_EQ(lines.size(), 3);
  const QStringList names = {"Logos", "Cut_Files_Edit", "Forged line"};
  for (int i = 0; i < 3; ++i) {
    const QStringList fields = lines[i].split('\t');
    ASSERT_EQ(fields.size(), 2) << lines[i].toStdString();
    EXPECT_TRUE(QDateTime::fromString(fields[0], Qt::ISODateWithMs).isValid()) << fields[0].toStdString();
    EXPECT_EQ(fields[1], names[i]);
  }
}

TEST(CrashReporter, ReportOfThePreviousRunIsPrintedAtStartAndRemoved) {
  const std::optional<QString> path = CrashReporter::reportPath();
  ASSERT_TRUE(path);
  QFile file(*path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("Fatal signal SIGSEGV\nBacktrace:\n./tavrin(+0x1234)\n");
  file.close();

  platform::Console::Capture console;
  platform::Services::configure();
  EXPECT_TRUE(console.contains("Fatal signal SIGSEGV"));
  EXPECT_TRUE(console.contains("./tavrin(+0x1234)"));
  EXPECT_FALSE(QFile::exists(*path));

  console.clear();
  // The report is already gone, so a second call returns false and prints nothing.
  EXPECT_FALSE(CrashReporter::reportPreviousCrash());
  EXPECT_TRUE(console.lines().isEmpty());
}

TEST(CrashReporterDeathTest, FatalSignalWritesABacktraceReport) {
  // The "fast" style forks the child without re-running the test binary. The child installs
  // handlers writing to a temporary path and raises SIGSEGV. It must still end by that signal, and
  // the parent then reads the report the handler left.
  GTEST_FLAG_SET(death_test_style, "fast");
  QTemporaryDir dir;
  const QString report = dir.filePath("crash-report.txt");
  EXPECT_EXIT(
      {
        CrashReporter::installHandlers(report);
        std::raise(SIGSEGV);
      },
      testing::KilledBySignal(SIGSEGV), "");
  const QStringList lines = readLines(report);
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines[0], "Fatal signal SIGSEGV");
  EXPECT_EQ(lines[1], "Backtrace:");
}
