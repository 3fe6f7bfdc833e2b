// Test entry for every Qt test executable: a headless application whose HOME, documents, pictures,
// settings, data and cache folders all live in one temporary folder that is removed at exit. The
// interface kit's animations end as soon as they start (a test that times one switches them on).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/ui/Animations.h"
#include "tests/support/TestEnvironment.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

  QTemporaryDir home(QDir::tempPath() + "/tavrin-test-XXXXXX");
  if (!home.isValid()) {
    fprintf(stderr, "cannot create a temporary HOME\n");
    return 2;
  }
  testenv::pointHomeAt(home.path());

  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  QApplication::setOrganizationName("Tavrin");
  QApplication::setApplicationName("Tavrin");
  platform::setAnimationsEnabled(false);
  return RUN_ALL_TESTS();
}
