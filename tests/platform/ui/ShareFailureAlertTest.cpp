#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/ui/ActivityViewController.h"
#include "platform/ui/AlertController.h"
#include "tests/platform/ui/ShareSheetTestSupport.h"
#include "tests/support/TestEnvironment.h"

using namespace platform;
using namespace sharing_test;

// An activity the user chose that fails (no file manager answers, no application opens the file)
// is told in an alert in the app once the sheet has gone, not only to the sheet's completion,
// which still reports the failure. Return closes the alert.
TEST(ShareSheet, AFailedActivityIsToldInAnAlertOnceTheSheetHasGone) {
  const QString path = QDir(testenv::home()).filePath("shared.png");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(testenv::pngBytes(Qt::red));
  file.close();
  const struct {
    QString type;
    QString title;
    QString message;
  } cases[] = {
      {ActivityType::showInFileManager, "Show in Folder", "The file manager could not be opened."},
      {ActivityType::openWithDefaultApp, "Open with Default App",
       "No application could open " + QUrl::fromLocalFile(path).toDisplayString() + "."},
  };
  LauncherScope launcher;
  launcher->succeeds = false;
  HostWindow host;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type.toStdString());
    auto* sheet = new ActivityViewController({QUrl::fromLocalFile(path)});
    bool reported = false;
    bool completed = true;
    sheet->setCompletionWithItemsHandler([&](auto, bool done, auto, auto) {
      reported = true;
      completed = done;
    });
    host.present(sheet);
    ASSERT_TRUE(sheet->performActivity(c.type));
    AlertController* alert = nullptr;
    ASSERT_TRUE(waitFor([&] { return (alert = AlertController::presentedAlert()) != nullptr; }));
    EXPECT_EQ(ActivityViewController::presentedSheet(), nullptr);
    EXPECT_EQ(alert->alertTitle(), c.title);
    EXPECT_EQ(alert->message(), c.message);
    EXPECT_TRUE(waitFor([&] { return reported; }));
    EXPECT_FALSE(completed);
    ASSERT_TRUE(waitFor([&] { return alert->isAppeared(); }));
    QTest::keyClick(host.window.windowHandle(), Qt::Key_Return);
    EXPECT_TRUE(host.waitUntilNothingPresented());
  }
}
