#pragma once

#include <QCoreApplication>
#include <QTest>
#include <functional>
#include <memory>

#include "platform/ui/ShareSheetLauncher.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"

namespace sharing_test {

// Stands in for the desktop: records what would have been opened or mailed, starts nothing.
class RecordingLauncher : public platform::ShareSheetLauncher {
 public:
  QList<QUrl> opened;
  QStringList revealed;
  QList<platform::MailDraft> mails;
  QString handler = "mail-client.desktop";
  bool succeeds = true;

  bool openUrl(const QUrl& url) override {
    opened << url;
    return succeeds;
  }
  bool showInFileManager(const QString& path) override {
    revealed << path;
    return succeeds;
  }
  bool composeMail(const platform::MailDraft& draft) override {
    mails << draft;
    return succeeds;
  }
  QString mailHandler() override { return handler; }
};

// Puts a recording launcher in place of the desktop one for the scope's lifetime.
struct LauncherScope {
  std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
  LauncherScope() { platform::ShareSheetLauncher::setShared(launcher); }
  ~LauncherScope() { platform::ShareSheetLauncher::setShared(nullptr); }
  RecordingLauncher* operator->() const { return launcher.get(); }
};

// A shown phone-sized window whose root screen presents what a test opens.
struct HostWindow {
  platform::Window window;
  platform::ViewController* root = new platform::ViewController;

  explicit HostWindow(QSize size = QSize(390, 700)) {
    window.resize(size);
    window.setRootViewController(root);
    window.makeKeyAndVisible();
  }
  ~HostWindow() {
    if (root->presentedViewController()) root->dismiss(false);
    testenv::drainEvents();
  }
  // Presents without animation and waits until the screen has appeared.
  void present(platform::ViewController* screen) {
    root->present(screen, false);
    testenv::waitUntil([screen] { return screen->isAppeared(); });
  }
  bool waitUntilNothingPresented() {
    return testenv::waitUntil([this] { return root->presentedViewController() == nullptr; });
  }
};

}  // namespace sharing_test
