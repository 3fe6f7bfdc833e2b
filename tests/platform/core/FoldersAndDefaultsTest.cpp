/*
 * Tests the app folder in the user's documents, which is made on first use and can be redirected
 * by an override; user defaults, whose missing keys read as false, 0, 0.0 or none; and console
 * capture, which collects printed lines from any thread while a Capture is alive, with a nested
 * Capture taking lines only for its own lifetime.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "platform/core/Console.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/core/UserDefaults.h"

using platform::DocumentsFolder;
using platform::UserDefaults;

TEST(DocumentsFolder, AppFolderInTheUserDocumentsIsCreatedOnDemand) {
  const QString expected = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Tavrin";
  // Removed first so the test shows that path() makes the folder.
  QDir(expected).removeRecursively();

  EXPECT_EQ(DocumentsFolder::path(), expected);
  EXPECT_TRUE(QDir(expected).exists());
  // The URL ends in a slash, as a folder URL does.
  EXPECT_EQ(DocumentsFolder::url(), QUrl::fromLocalFile(expected + "/"));

  QTemporaryDir elsewhere;
  DocumentsFolder::setOverride(elsewhere.filePath("docs"));
  EXPECT_EQ(DocumentsFolder::path(), elsewhere.filePath("docs"));
  EXPECT_TRUE(QDir(elsewhere.filePath("docs")).exists());
  // An empty override goes back to the documents folder.
  DocumentsFolder::setOverride(QString());
  EXPECT_EQ(DocumentsFolder::path(), expected);
}

TEST(UserDefaults, ValuesRoundTripAndMissingKeysReadAsEmpty) {
  UserDefaults& defaults = UserDefaults::standard();
  EXPECT_FALSE(defaults.boolForKey("isPhotoEditigOn"));
  EXPECT_EQ(defaults.integerForKey("missing"), 0);
  EXPECT_EQ(defaults.doubleForKey("missing"), 0.0);
  EXPECT_FALSE(defaults.stringForKey("missing"));

  defaults.setBool("isPhotoEditigOn", true);
  defaults.setInteger("count", 42);
  defaults.setDouble("scale", 2.5);
  defaults.setString("remoteConfigUrl", "https://c.example/r.json");
  EXPECT_TRUE(defaults.boolForKey("isPhotoEditigOn"));
  EXPECT_EQ(defaults.integerForKey("count"), 42);
  EXPECT_EQ(defaults.doubleForKey("scale"), 2.5);
  EXPECT_EQ(defaults.stringForKey("remoteConfigUrl"), "https://c.example/r.json");

  // Removed so the missing-key reads at the start hold again next time.
  for (const char* key : {"isPhotoEditigOn", "count", "scale", "remoteConfigUrl"}) defaults.removeObject(key);
  EXPECT_FALSE(defaults.contains("count"));
  EXPECT_FALSE(defaults.boolForKey("isPhotoEditigOn"));
}

TEST(Console, CaptureCollectsWholeLinesFromEveryThread) {
  platform::Console::Capture capture;
  QList<QThread*> threads;
  for (int t = 0; t < 4; ++t)
    threads << QThread::create([t] {
      for (int i = 0; i < 50; ++i)
        platform::Console::print(QStringLiteral("thread %1 line %2").arg(t).arg(i));
    });
  for (QThread* thread : threads) thread->start();
  for (QThread* thread : threads) {
    thread->wait();
    delete thread;
  }
  const QStringList lines = capture.lines();
  // Four threads print 50 lines each: exactly 200 whole lines, none split or merged.
  EXPECT_EQ(lines.size(), 200);
  EXPECT_TRUE(lines.contains("thread 3 line 49"));
  {
    platform::Console::Capture inner;
    platform::Console::print("inner");
    // While inner lives it gets the new lines; once it is gone, the outer capture gets them again.
    EXPECT_EQ(inner.lines(), QStringList({"inner"}));
  }
  platform::Console::print("outer");
  EXPECT_EQ(capture.lines().last(), "outer");
}
