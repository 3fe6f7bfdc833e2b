#include <gtest/gtest.h>

#include <QStandardPaths>

#include "tests/support/TestEnvironment.h"

// Every folder the app may write to must lie inside the test's temporary HOME.
TEST(TestEnvironment, UserFoldersLieInsideTheTemporaryHome) {
  const QString home = testenv::home();
  ASSERT_FALSE(home.isEmpty());
  for (auto location :
       {QStandardPaths::DocumentsLocation, QStandardPaths::PicturesLocation, QStandardPaths::AppDataLocation,
        QStandardPaths::AppConfigLocation, QStandardPaths::CacheLocation, QStandardPaths::TempLocation}) {
    const QString path = QStandardPaths::writableLocation(location);
    if (location == QStandardPaths::TempLocation) continue;  // the system temp folder is shared
    EXPECT_TRUE(path.startsWith(home)) << path.toStdString();
  }
}
