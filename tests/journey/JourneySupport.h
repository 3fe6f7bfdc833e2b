#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QTest>
#include <functional>
#include <memory>

#include "app/AppDelegate.h"
#include "app/TabbarVC.h"
#include "catalogue/HomeVC.h"
#include "catalogue/VerticalCVCell.h"
#include "platform/core/Console.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationController.h"
#include "tests/journey/NginxServer.h"
#include "tests/support/ScreenWait.h"
#include "tests/support/Wait.h"

namespace journey {

// The tests' wait (testenv::waitUntil) under the journey's own name.
bool waitFor(const std::function<bool()>& condition, int ms = testenv::kWaitMs);

// A click in the middle of `widget` (or at `point` in it), made on its window as the user makes it:
// the window hands it to whatever lies there, so a covered widget fails the test instead.
void click(QWidget* widget);
void click(QWidget* widget, QPoint point);
void doubleClick(QWidget* widget, QPoint point);
// A press at `from`, moves in small steps and a release at `to`, all in `widget`'s coordinates.
void drag(QWidget* widget, QPoint from, QPoint to);
// A click on an item of a collection view, scrolled into view first as the user would scroll.
void clickItem(platform::CollectionView* view, int item);
// Keys typed on `window`: they go to the field that has the focus.
void type(QWidget* window, const QString& text);
void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The shown button of `root` (or below it) whose title is `title`.
platform::Button* buttonTitled(QWidget* root, const QString& title);
// True once no progress overlay covers anything in `window`, fading ones included.
bool noOverlay(QWidget* window);
using testenv::waitForTop;
// The screen `presenter` presents once it has appeared.
template <class Screen>
Screen* waitForPresented(platform::ViewController* presenter) {
  Screen* screen = nullptr;
  waitFor([&] {
    return (screen = dynamic_cast<Screen*>(presenter->presentedViewController())) && screen->isAppeared();
  });
  return screen && screen->isAppeared() ? screen : nullptr;
}
inline bool waitUntilNothingPresented(platform::ViewController* presenter) {
  return waitFor([presenter] { return presenter->presentedViewController() == nullptr; });
}

// The button at the left of `screen`'s navigation bar (its back or menu button), or, for a screen
// with a bar of its own, the button nearest to its top left corner.
QWidget* topLeftButton(platform::ViewController* screen);

// Waits for the alert titled `title`, runs `whileShown` (a screenshot, say), then clicks its button
// `button`.
void answerAlert(const QString& title, const QString& button, const std::function<void()>& whileShown = {});
// Closes the rating prompt with "Not Now" when one is on screen.
void declineReviewPrompt();

// The user's mail application, stood in for through the desktop's own mechanism: a desktop entry
// registered as the mailto: handler in the test's HOME, whose program writes each link it is given
// to a file. Returns that file's path.
QString installMailHandler();
// The mailto: links the mail handler received so far.
QStringList mailsReceived(const QString& logPath);

// Writes build/screens/journey-NN-<what>.png from the window as the X server shows it, by default
// once no progress overlay covers it any more (what the user sees when the wait is over).
enum class Settle { Yes, No };
void screenshot(QWidget* window, int step, const QString& what, Settle settle = Settle::Yes);

QByteArray fileBytes(const QString& path);
// Every file below `folder`, as paths relative to it.
QStringList filesBelow(const QString& folder);
// How many console lines so far start with `start`.
int linesStartingWith(const platform::Console::Capture& console, const QString& start);

// The file the server sends for `relativePath` (below the asset tree, "+" for blanks).
QString servedFile(const QString& relativePath);

// The first row of a catalogue screen's list of categories, or null while it has none.
VerticalCVCell* firstRow(platform::CollectionView* rows);
inline VerticalCVCell* firstRow(HomeVC* home) { return firstRow(home->VerticalCV); }
// True once every row of `rows` on screen shows all the thumbnails it has on screen.
bool thumbnailsShown(platform::CollectionView* rows);

// The app against nginx: starts nginx on the generated asset tree (with `extraConfig` in its server
// block), writes a remote configuration whose "loadUrl" is nginx's base URL, points the app's
// remote-configuration setting at it, and starts the app with an empty documents folder.
class RunningApp {
 public:
  explicit RunningApp(QString extraConfig = QString());
  ~RunningApp();

  // Starts nginx; false (with a failure recorded) when it cannot.
  bool startServer();
  // Launches the app; false (with a failure recorded) when its home screen does not show.
  // `beforeEvents` runs once the launch routine has returned, before the app handles any event.
  bool launch(const std::function<void()>& beforeEvents = {});

  NginxServer& server() { return *server_; }
  AppDelegate& delegate() { return *delegate_; }
  platform::Window* window() const { return delegate_->window(); }
  TabbarVC* tabbar() const;
  platform::NavigationController* navigation(int tab) const;
  HomeVC* home() const;
  platform::Console::Capture& console() { return console_; }

  // The path below the asset base URL as nginx logs it.
  static QString assetPath(const QString& relativePath) { return QLatin1Char('/') + relativePath; }

 private:
  platform::Console::Capture console_;
  std::unique_ptr<NginxServer> server_;
  std::unique_ptr<AppDelegate> delegate_;
};

}  // namespace journey
