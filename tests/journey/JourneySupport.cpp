/*
 * Drives the app's real window the way a user would, and reads back what came of it, for the
 * journey tests. Every pointer action (click, doubleClick, drag, clickItem) goes through
 * windowPoint. It maps the point into the window and checks that the window's childAt lands on the
 * target. It retries for up to three seconds, then sends the events to the window handle rather
 * than straight to the widget. The lookup helpers walk widget trees for buttons, overlays, alerts
 * and catalogue rows. RunningApp owns the nginx server, the app delegate and a console capture,
 * and expects startServer, then launch.
 */
#include "tests/journey/JourneySupport.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include "catalogue/HorizontalCVCell.h"
#include "common/AssetBaseURL.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/core/UserDefaults.h"
#include "platform/services/RemoteConfig.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/ReviewPrompt.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"

namespace journey {

bool waitFor(const std::function<bool()>& condition, int ms) { return testenv::waitUntil(condition, ms); }

namespace {

// Where a click at `point` of `widget` arrives in its window, after checking that the window would
// deliver it to `widget` (or something inside it) and not to a widget lying over it.
std::optional<QPoint> windowPoint(QWidget* widget, QPoint point, std::string* why) {
  // A null or hidden widget cannot take a click; the reason goes into `why` so that the caller's
  // assertion can print it.
  if (!widget || !widget->isVisible()) {
    *why = "the widget is not on screen";
    return std::nullopt;
  }
  QWidget* window = widget->window();
  const QPoint inWindow = widget->mapTo(window, point);
  // childAt gives the deepest visible child at that window point, which is the widget a press
  // there would reach.
  QWidget* hit = window->childAt(inWindow);
  // A hit on a descendant counts, say a label inside a button. A null hit fails, since the point
  // then lies on no child at all.
  if (hit != widget && !widget->isAncestorOf(hit)) {
    *why = "the point is covered by " + std::string(hit ? hit->metaObject()->className() : "nothing") + " " +
           (hit ? hit->objectName().toStdString() : std::string());
    return std::nullopt;
  }
  // Window coordinates are returned because the QTest calls below post their events to the
  // QWindow.
  return inWindow;
}

}  // namespace

void click(QWidget* widget) {
  // ASSERT_NE returns from this void function on null, so the overload below never sees a null
  // widget from here.
  ASSERT_NE(widget, nullptr);
  click(widget, widget->rect().center());
}

void click(QWidget* widget, QPoint point) {
  std::string why;
  std::optional<QPoint> at;
  // As the user does, wait for a closing sheet or a fading alert to be out of the way.
  waitFor([&] { return (at = windowPoint(widget, point, &why)).has_value(); }, 3000);
  ASSERT_TRUE(at) << "cannot click " << (widget ? widget->metaObject()->className() : "null") << ": " << why;
  // Posting to the window handle lets Qt route the press by position, as it does a real one, so
  // the covering check above matches what is delivered.
  QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, *at);
}

void doubleClick(QWidget* widget, QPoint point) {
  std::string why;
  std::optional<QPoint> at;
  waitFor([&] { return (at = windowPoint(widget, point, &why)).has_value(); }, 3000);
  ASSERT_TRUE(at) << "cannot double-click: " << why;
  QWindow* window = widget->window()->windowHandle();
  // A plain press and release come first, so the widget sees the first click of the pair before
  // mouseDClick's double-click event.
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, *at);
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, *at);
  QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, *at);
}

void drag(QWidget* widget, QPoint from, QPoint to) {
  std::string why;
  std::optional<QPoint> start;
  waitFor([&] { return (start = windowPoint(widget, from, &why)).has_value(); }, 3000);
  ASSERT_TRUE(start) << "cannot drag: " << why;
  QWindow* window = widget->window()->windowHandle();
  // Only the start is checked for cover; the end is the start shifted by the same offset as `to -
  // from`, in window coordinates.
  const QPoint end = *start + (to - from);
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, *start);
  constexpr int kSteps = 8;
  // Eight moves with a 10 ms delay each. A drag of (80, 40) passes (10, 5), (20, 10) and so on up
  // to (80, 40), so the view sees a gradual move rather than a jump.
  for (int i = 1; i <= kSteps; ++i) QTest::mouseMove(window, *start + (end - *start) * i / kSteps, 10);
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, end);
}

void clickItem(platform::CollectionView* view, int item) {
  ASSERT_NE(view, nullptr);
  const platform::IndexPath path = platform::IndexPath::forItem(item);
  // Items are centred along the axis the layout scrolls on, so that both the horizontal thumbnail
  // rows and the vertical lists bring the cell fully into view.
  const bool sideways =
      view->collectionViewLayout().scrollDirection() == platform::FlowLayout::ScrollDirection::Horizontal;
  view->scrollToItem(path,
                     sideways ? platform::CollectionView::ScrollPosition::CenteredHorizontally
                              : platform::CollectionView::ScrollPosition::CenteredVertically,
                     false);
  // Laid out after scrolling, so cellForItem finds the cell made for the new offset instead of
  // null.
  view->layoutIfNeeded();
  platform::CollectionViewCell* cell = view->cellForItem(path);
  ASSERT_NE(cell, nullptr) << "item " << item << " is not on screen";
  // The point is taken in the viewport, because the viewport is the widget that receives the mouse
  // events of the scroll area.
  const QPoint middle = cell->mapTo(view->viewport(), cell->rect().center());
  ASSERT_TRUE(view->viewport()->rect().contains(middle)) << "item " << item << " is scrolled out of sight";
  click(view->viewport(), middle);
}

void type(QWidget* window, const QString& text) {
  // Each character is sent by its Latin-1 code, so `text` must be Latin-1 for the typed keys to
  // match it.
  for (const QChar c : text) QTest::keyClick(window->windowHandle(), c.toLatin1());
}

void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(window->windowHandle(), key, modifiers);
}

platform::Button* buttonTitled(QWidget* root, const QString& title) {
  // Hidden buttons are skipped, so a screen lying under the top one cannot match by the same
  // title; the first shown match in findChildren order wins.
  for (platform::Button* button : root->findChildren<platform::Button*>())
    if (button->isVisible() && button->currentTitle() == title) return button;
  return nullptr;
}

bool noOverlay(QWidget* window) {
  // Any visible overlay counts, including one that is still fading out, so a later click does not
  // land on it.
  for (platform::ProgressOverlay* overlay : window->findChildren<platform::ProgressOverlay*>())
    if (overlay->isVisible()) return false;
  return true;
}

QWidget* topLeftButton(platform::ViewController* screen) {
  const QList<platform::BarButtonItem*> items = screen->navigationItem()->leftBarButtonItems();
  // A custom view set as the first left item is taken only while it is shown.
  if (!items.isEmpty() && items.first()->customView() && items.first()->customView()->isVisible())
    return items.first()->customView();
  QWidget* best = nullptr;
  for (platform::Button* button : screen->view()->findChildren<platform::Button*>()) {
    if (!button->isVisible()) continue;
    const QPoint at = button->mapTo(screen->view(), QPoint(0, 0));
    // Otherwise the button whose top left lies nearest the view's origin wins. A button at (8, 30)
    // has a distance of 38 and beats one at (0, 50), which has 50.
    if (!best || at.manhattanLength() < best->mapTo(screen->view(), QPoint(0, 0)).manhattanLength())
      best = button;
  }
  return best;
}

void answerAlert(const QString& title, const QString& button, const std::function<void()>& whileShown) {
  platform::AlertController* alert = nullptr;
  // The alert must be presented and also have appeared, so a click does not fall on it while it is
  // still coming in.
  ASSERT_TRUE(waitFor([&] {
    return (alert = platform::AlertController::presentedAlert()) && alert->isAppeared();
  })) << "no alert \""
      << qPrintable(title) << "\"";
  ASSERT_EQ(alert->alertTitle(), title) << qPrintable(alert->message());
  // `whileShown` runs before any button is touched, so a screenshot taken there still shows the
  // alert.
  if (whileShown) whileShown();
  for (int i = 0; i < alert->actions().size(); ++i)
    if (alert->actions()[i].title() == button) {
      click(alert->buttonForAction(i));
      // Waiting for the alert to go keeps the next step from clicking into a fading alert.
      ASSERT_TRUE(waitFor([] { return platform::AlertController::presentedAlert() == nullptr; }));
      return;
    }
  FAIL() << "the alert has no button " << qPrintable(button);
}

void declineReviewPrompt() {
  // Nothing happens when no prompt is up, so the call can follow any screen that only sometimes
  // asks for a rating.
  if (platform::ReviewPrompt* prompt = platform::ReviewPrompt::presentedPrompt()) {
    // The button is found by its object name "notNow", not by its title.
    click(prompt->findChild<QPushButton*>(QStringLiteral("notNow")));
    ASSERT_TRUE(waitFor([] { return platform::ReviewPrompt::presentedPrompt() == nullptr; }));
  }
}

QString installMailHandler() {
  const QString home = testenv::home();
  // Every file goes below the test environment's home, where the desktop looks for mailto handlers
  // and default applications.
  const QString program = home + QStringLiteral("/bin/mail-handler");
  const QString log = home + QStringLiteral("/mail-handler.log");
  QDir(home).mkpath(QStringLiteral("bin"));
  QDir(home).mkpath(QStringLiteral(".local/share/applications"));
  // True only when the file opens and the whole UTF-8 text is written.
  auto write = [](const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text.toUtf8()) == text.toUtf8().size();
  };
  // The script appends each argument it gets as its own line to the log.
  EXPECT_TRUE(write(program, QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '%1'\n").arg(log)));
  // Owner read, write and execute: the desktop runs the program directly.
  QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // `%u` in Exec hands the mailto: link to the program as its argument.
  EXPECT_TRUE(write(home + QStringLiteral("/.local/share/applications/journey-mail.desktop"),
                    QStringLiteral("[Desktop Entry]\nType=Application\nName=Journey Mail\nExec=%1 %u\n"
                                   "MimeType=x-scheme-handler/mailto;\n")
                        .arg(program)));
  // The default-applications list makes this entry the handler for mailto: links.
  EXPECT_TRUE(
      write(home + QStringLiteral("/.config/mimeapps.list"),
            QStringLiteral("[Default Applications]\nx-scheme-handler/mailto=journey-mail.desktop\n")));
  // A log from a previous journey is removed, so each count of mails starts at zero; the path is
  // returned even though the file does not exist yet.
  QFile::remove(log);
  return log;
}

QStringList mailsReceived(const QString& logPath) {
  // A missing log reads as no bytes and gives an empty list; SkipEmptyParts drops the empty piece
  // after the final newline.
  return QString::fromUtf8(fileBytes(logPath)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void screenshot(QWidget* window, int step, const QString& what, Settle settle) {
  // The wait's result is ignored: after five seconds the screenshot is taken anyway.
  if (settle == Settle::Yes) waitFor([window] { return noOverlay(window); }, 5000);
  // Step 3 with "export" becomes "journey-03-export": the step is padded to two digits.
  testenv::saveScreen(window, QStringLiteral("journey-%1-%2").arg(step, 2, 10, QLatin1Char('0')).arg(what));
}

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty, the same as an empty file.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList filesBelow(const QString& folder) {
  QStringList files;
  // Hidden files count and subfolders are walked, but folders themselves are not listed.
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
  return files;
}

int linesStartingWith(const platform::Console::Capture& console, const QString& start) {
  int count = 0;
  for (const QString& line : console.lines())
    if (line.startsWith(start)) ++count;
  return count;
}

QString servedFile(const QString& relativePath) { return QDir(TAVRIN_ASSETS_DIR).filePath(relativePath); }

VerticalCVCell* firstRow(platform::CollectionView* rows) {
  // The layout runs first, so the cell for item 0 exists once the data has arrived.
  rows->layoutIfNeeded();
  return qobject_cast<VerticalCVCell*>(rows->cellForItem(platform::IndexPath::forItem(0)));
}

bool thumbnailsShown(platform::CollectionView* rows) {
  rows->layoutIfNeeded();
  const QList<platform::CollectionViewCell*> visibleRows = rows->visibleCells();
  // An empty list counts as not shown, so a wait on this keeps going while the rows are still
  // loading.
  if (visibleRows.isEmpty()) return false;
  for (platform::CollectionViewCell* cell : visibleRows) {
    auto* row = qobject_cast<VerticalCVCell*>(cell);
    // Any cell that is not a row, any row with no cells on screen, or any cell without a loaded
    // thumbnail makes the whole answer false.
    if (!row) return false;
    row->HorizontalCV->layoutIfNeeded();
    const QList<platform::CollectionViewCell*> cells = row->HorizontalCV->visibleCells();
    if (cells.isEmpty()) return false;
    for (platform::CollectionViewCell* item : cells)
      if (auto* thumbnail = qobject_cast<HorizontalCVCell*>(item);
          !thumbnail || thumbnail->thumbnailImage->image().isNull())
        return false;
  }
  return true;
}

// --- RunningApp ---

RunningApp::RunningApp(QString extraConfig)
    : server_(std::make_unique<NginxServer>(QStringLiteral(TAVRIN_ASSETS_DIR), std::move(extraConfig))) {}

RunningApp::~RunningApp() {
  // The delegate goes first, so the window closes while the server is still up; the logs are
  // printed only after the server has stopped.
  delegate_.reset();
  // Let deferred deletions of the closed window run before the next journey starts.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  server_->stop();
  // The logs are printed after any failure in the test so far, or on request through
  // JOURNEY_DEBUG.
  if (::testing::Test::HasFailure() || qEnvironmentVariableIsSet("JOURNEY_DEBUG")) {
    for (const QString& line : console_.lines()) fprintf(stderr, "console: %s\n", qPrintable(line));
    fprintf(stderr, "nginx error log:\n%s\n", qPrintable(server_->errorLog()));
  }
}

bool RunningApp::startServer() {
  QString error;
  if (!server_->start(&error)) {
    ADD_FAILURE() << qPrintable(error);
    return false;
  }
  // The remote configuration holds only "loadUrl", set to the server's base URL.
  QJsonObject config;
  config.insert(QStringLiteral("loadUrl"), server_->baseUrl().toString());
  QFile file(server_->extraFolder() + QStringLiteral("/RemoteConfig.json"));
  // If the file cannot be opened or written, a failure is recorded and false is returned, so the
  // test stops before launching.
  if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(config).toJson()) < 0) {
    ADD_FAILURE() << "cannot write the remote configuration";
    return false;
  }
  return true;
}

bool RunningApp::launch(const std::function<void()>& beforeEvents) {
  // Nothing downloaded yet, and the app's setting names the configuration.
  if (const std::optional<QString> documents = platform::DocumentsFolder::path())
    QDir(*documents).removeRecursively();
  platform::UserDefaults::standard().setString(
      platform::RemoteConfig::kSourceSettingKey,
      server_->baseUrl().toString() + QStringLiteral("journey/RemoteConfig.json"));
  // The shared remote configuration and the asset base URL are reset before the delegate exists,
  // so the launch starts from the setting written just above.
  platform::RemoteConfig::shared().setSourceURL(QUrl());
  resetAssetBaseURL();
  platform::Appearance::applyLight();

  delegate_ = std::make_unique<AppDelegate>();
  // The app is launched with an empty options map; a false answer ends the launch.
  if (!delegate_->application(QVariantMap())) {
    ADD_FAILURE() << "the app did not launch";
    return false;
  }
  if (beforeEvents) beforeEvents();
  // Waits up to ten seconds for the window to be exposed.
  if (!QTest::qWaitForWindowExposed(window(), 10000)) {
    ADD_FAILURE() << "the app's window was not shown";
    return false;
  }
  if (!home()) {
    ADD_FAILURE() << "the home screen is not the first tab's screen";
    return false;
  }
  return true;
}

TabbarVC* RunningApp::tabbar() const { return dynamic_cast<TabbarVC*>(window()->rootViewController()); }

platform::NavigationController* RunningApp::navigation(int tab) const {
  TabbarVC* bar = tabbar();
  // value() gives null for a tab out of range, and qobject_cast passes that null through.
  return bar ? qobject_cast<platform::NavigationController*>(bar->viewControllers().value(tab)) : nullptr;
}

HomeVC* RunningApp::home() const {
  platform::NavigationController* nav = navigation(0);
  // The first controller of the stack is the tab's root screen.
  return nav && !nav->viewControllers().isEmpty() ? dynamic_cast<HomeVC*>(nav->viewControllers().first())
                                                  : nullptr;
}

}  // namespace journey
