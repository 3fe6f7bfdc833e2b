/*
 * Runs the built program as a child process on Qt's offscreen platform and checks its exit codes.
 * A quit delay with any trailing argument, even text that is not a URL, is expected to exit 0. An
 * unknown idiom or a non-numeric delay is expected to exit 2, with the bad option named in the
 * output. The test is skipped when the program has not been built.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

#include "tests/support/TestEnvironment.h"

namespace {

// Runs the built program headless with `arguments`; the exit code, or -1 when it did not finish.
int runProgram(const QStringList& arguments, QString* output = nullptr) {
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The offscreen platform lets the program start with no display attached.
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  program.setProcessEnvironment(environment);
  program.setProcessChannelMode(QProcess::MergedChannels);
  program.start(TAVRIN_BUILD_DIR "/app/tavrin", arguments);
  // After 30 seconds a hung child is killed and then reaped, so it does not outlive the test.
  if (!program.waitForFinished(30000)) {
    program.kill();
    program.waitForFinished();
    return -1;
  }
  if (output) *output = QString::fromLocal8Bit(program.readAll());
  // A crash reports -1 instead of whatever exit code it happened to leave.
  return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
}

}  // namespace

TEST(ProgramEntry, RunsHeadlessUntilToldToQuitAndRejectsBadOptions) {
  if (!QFileInfo::exists(TAVRIN_BUILD_DIR "/app/tavrin")) GTEST_SKIP() << "the tavrin program is not built";
  EXPECT_EQ(runProgram({"--quit-after", "500", "KR.ios.app://open?a=1"}), 0);
  EXPECT_EQ(runProgram({"--idiom", "pad", "--quit-after", "300", "not a url ::"}), 0);
  QString output;
  EXPECT_EQ(runProgram({"--idiom", "desk"}, &output), 2);
  EXPECT_TRUE(output.contains("--idiom")) << output.toStdString();
  EXPECT_EQ(runProgram({"--quit-after", "soon"}), 2);
}
