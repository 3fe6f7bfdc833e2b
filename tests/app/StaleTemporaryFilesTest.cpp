#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/AppDelegate.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/ui/PhotoLibrary.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"

// What a crash or kill during a save leaves behind goes at the next start, once it is an hour old
// (looked for beside the first screen, not before it); younger temporary files may be another
// copy's transfers still running, and every other file is the user's.
TEST(AppShell, LaunchRemovesTemporaryFilesLeftForAnHourInTheAppsFolders) {
  const QString documents = platform::DocumentsFolder::path().value();
  const QString album = platform::PhotoLibrary::albumPath();
  struct Case {
    QString path;
    int ageMinutes;
    bool removed;
  };
  const Case cases[] = {
      {documents + "/Cut Files/Real Estate/SVGs/.tavrin-download-a1B2c3", 24 * 60, true},
      {documents + "/Cut Files/Real Estate/PNGs/.tavrin-download-Zz9Yy8", 61, true},
      {documents + "/fonts/.tavrin-download-q1w2e3", 120, true},
      {documents + "/Monogramfonts/.tavrin-download-r4t5y6", 120, true},
      {documents + "/.tavrin-download-u7i8o9", 120, true},
      {album + "/.tavrin-download-p0o9i8", 120, true},
      {documents + "/Cut Files/Real Estate/SVGs/.tavrin-download-x1y2z3", 10, false},
      {documents + "/Cut Files/Real Estate/SVGs/3.svg", 24 * 60, false},
      {documents + "/CategoriesV2.json", 24 * 60, false},
      {documents + "/Cut Files/.tavrin-download-notes.txt", 24 * 60, false},
      {album + "/Tavrin 2024-01-01 10.00.00.png", 24 * 60, false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(c.path).path()));
    QFile file(c.path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("left behind");
    file.flush();  // before the time is set, which a later write would change
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * c.ageMinutes),
                                 QFileDevice::FileModificationTime));
  }

  AppDelegate delegate;
  ASSERT_TRUE(delegate.application(QVariantMap()));
  EXPECT_TRUE(testenv::waitUntil([&] {
    for (const Case& c : cases)
      if (c.removed && QFileInfo::exists(c.path)) return false;
    return true;
  }));
  for (const Case& c : cases) EXPECT_EQ(QFileInfo::exists(c.path), !c.removed) << c.path.toStdString();
}
