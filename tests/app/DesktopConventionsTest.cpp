#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QSpontaneKeyEvent>
#include <QStandardPaths>
#include <QTest>
#include <QWheelEvent>

#include "app/AppDelegate.h"
#include "app/TabbarVC.h"
#include "catalogue/HomeVC.h"
#include "catalogue/HorizontalCVCell.h"
#include "catalogue/SeeAllVC.h"
#include "catalogue/VerticalCVCell.h"
#include "common/AssetBaseURL.h"
#include "editor/EditorVC.h"
#include "fonts/FontsVC.h"
#include "fonts/ShareFontVC.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/core/MainQueue.h"
#include "platform/core/URLSession.h"
#include "platform/services/RemoteConfig.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/HoverHighlight.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressOverlay.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"

namespace {

QPoint inWindow(QWidget* widget, QPoint at) { return widget->mapTo(widget->window(), at); }
QPoint centreInWindow(QWidget* widget) { return inWindow(widget, widget->rect().center()); }

// The app started as a user starts it, its window active and the home screen's first download done.
struct RunningApp {
  explicit RunningApp(QSize size = QSize(390, 844)) {
    platform::DeviceIdiom::setForced(platform::UserInterfaceIdiom::Phone);
    const QDateTime started = QDateTime::currentDateTime();
    resetAssetBaseURL();
    platform::Appearance::applyLight();
    EXPECT_TRUE(delegate.application(QVariantMap()));
    window = delegate.window();
    window->resize(size);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    // The window system may take a moment to give the window its size; the screens follow it.
    EXPECT_TRUE(testenv::waitUntil([&] { return window->size() == size; }));
    EXPECT_TRUE(testenv::waitUntil([] { return assetBaseURL().has_value(); }));
    tabbar = dynamic_cast<TabbarVC*>(window->rootViewController());
    homeNav = static_cast<platform::NavigationController*>(tabbar->viewControllers().value(0));
    home = dynamic_cast<HomeVC*>(homeNav->topViewController());
    // The home screen has downloaded the catalogue (its overlay is gone) and shows it.
    const QString landing = *platform::DocumentsFolder::path() + "/CategoriesV2.json";
    EXPECT_TRUE(testenv::waitUntil([&] {
      const QFileInfo downloaded(landing);
      return downloaded.exists() && downloaded.lastModified() >= started &&
             !platform::ProgressOverlay::covers(window);
    }));
    // The list lands on the session's thread, whose completion then hands it to the main thread:
    // once both have gone past that completion, the rows show the downloaded list and no reload
    // is still on its way to deal their cells out again.
    const auto handedOver = std::make_shared<std::atomic<bool>>(false);
    platform::URLSession::shared().performOnDelegateQueue(
        [handedOver] { platform::MainQueue::async([handedOver] { *handedOver = true; }); });
    EXPECT_TRUE(testenv::waitUntil([&] { return handedOver->load(); }));
    EXPECT_TRUE(testenv::waitUntil([&] { return home->view()->width() == size.width(); }));
    for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
  }
  ~RunningApp() { platform::DeviceIdiom::setForced(idiomBefore); }

  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window->windowHandle(), key, modifiers);
  }
  void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(window->windowHandle(), button, Qt::NoModifier, centreInWindow(widget));
  }
  // A wheel turned over `at` (window coordinates), delivered as the window system does: to what
  // lies there, and on to what lies around it when that does not take it.
  void wheel(QPoint at, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWheelEvent event(at, window->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(window->windowHandle(), &event);  // sendEvent() would make it a synthetic one
  }

  // The pointer comes into the window from outside and rests at `at` (window coordinates).
  void pointerEnters(QPoint at) {
    QEnterEvent enter(at, at, window->mapToGlobal(at));
    QSpontaneKeyEvent::setSpontaneous(&enter);
    qApp->notify(window->windowHandle(), &enter);
    QTest::mouseMove(window->windowHandle(), at);
  }

  // The first row of the home list and its strip of thumbnails, once they show their pictures.
  VerticalCVCell* firstRow() {
    home->VerticalCV->layoutIfNeeded();
    auto* row = qobject_cast<VerticalCVCell*>(home->VerticalCV->cellForItem(platform::IndexPath::forItem(0)));
    EXPECT_NE(row, nullptr);
    if (row)
      EXPECT_TRUE(testenv::waitUntil([row] {
        for (platform::CollectionViewCell* cell : row->HorizontalCV->visibleCells())
          if (static_cast<HorizontalCVCell*>(cell)->thumbnailImage->image().isNull()) return false;
        return true;
      }));
    return row;
  }

  const std::optional<platform::UserInterfaceIdiom> idiomBefore = platform::DeviceIdiom::forced();
  AppDelegate delegate;
  platform::Window* window = nullptr;
  TabbarVC* tabbar = nullptr;
  platform::NavigationController* homeNav = nullptr;
  HomeVC* home = nullptr;
};

// Whether `actual` is `expected` give or take `tolerance` on each channel.
::testing::AssertionResult near(QColor actual, QColor expected, int tolerance = 3) {
  if (std::abs(actual.red() - expected.red()) <= tolerance &&
      std::abs(actual.green() - expected.green()) <= tolerance &&
      std::abs(actual.blue() - expected.blue()) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << actual.name().toStdString() << " is not " << expected.name().toStdString();
}

// The pixel of `image` (the window as shown) at the point `at` of `widget`.
QColor shownPixel(const QImage& image, QWidget* widget, QPoint at) {
  const QPointF p = QPointF(inWindow(widget, at)) * image.devicePixelRatio();
  return image.pixelColor(p.toPoint());
}

}  // namespace

// The vertical wheel scrolls the home list also with the pointer over a row's thumbnails; with
// Shift it slides that row instead.
TEST(DesktopConventions, WheelOverARowScrollsThePageAndShiftWheelTheRow) {
  RunningApp app(QSize(390, 640));
  platform::CollectionView* page = app.home->VerticalCV;
  ASSERT_GT(page->contentSize().height(), page->boundsSize().height()) << "the page must be able to scroll";
  VerticalCVCell* row = app.firstRow();
  ASSERT_NE(row, nullptr);
  platform::CollectionView* strip = row->HorizontalCV;
  const QPoint overThumbnail = centreInWindow(strip->cellForItem(platform::IndexPath::forItem(0)));

  app.wheel(overThumbnail, QPoint(0, -120));
  EXPECT_GT(page->contentOffset().y(), 0) << "the page scrolled";
  EXPECT_EQ(strip->contentOffset(), QPointF(0, 0)) << "the row stayed";

  const qreal pageAt = page->contentOffset().y();
  app.wheel(centreInWindow(strip->viewport()), QPoint(0, -120), Qt::ShiftModifier);
  EXPECT_GT(strip->contentOffset().x(), 0) << "the row slid";
  EXPECT_EQ(page->contentOffset().y(), pageAt) << "the page stayed";
}

// Escape, Alt+Left and the mouse's back button take the see-all screen and the font preview back to
// the screen they came from.
TEST(DesktopConventions, BackKeysPopSeeAllAndTheFontPreview) {
  RunningApp app;
  const std::pair<const char*, std::function<void()>> backs[] = {
      {"Escape", [&] { app.press(Qt::Key_Escape); }},
      {"Alt+Left", [&] { app.press(Qt::Key_Left, Qt::AltModifier); }},
      {"mouse back button",
       [&] {
         auto* navigation =
             dynamic_cast<platform::NavigationController*>(app.tabbar->selectedViewController());
         app.click(navigation->navigationBar()->titleLabel(), Qt::BackButton);
       }},
  };
  for (const auto& [name, back] : backs) {
    SCOPED_TRACE(name);
    app.tabbar->setSelectedIndex(0);
    const ParentCategory& parent = app.home->parentCategores.at(0);
    app.home->seeAll(parent, parent.categories.at(0));
    ASSERT_NE(apptest::waitForTop<SeeAllVC>(app.homeNav), nullptr);
    back();
    EXPECT_EQ(apptest::waitForTop<HomeVC>(app.homeNav), app.home);

    app.tabbar->setSelectedIndex(3);
    auto* fontsNav = static_cast<platform::NavigationController*>(app.tabbar->viewControllers().value(3));
    auto* fonts = apptest::waitForTop<FontsVC>(fontsNav);
    ASSERT_NE(fonts, nullptr);
    ASSERT_TRUE(testenv::waitUntil([&] { return fonts->collectionView->numberOfItems(0) > 0; }));
    fonts->collectionView->tapItem(platform::IndexPath::forItem(0));
    ASSERT_NE(apptest::waitForTop<ShareFontVC>(fontsNav), nullptr);
    ASSERT_TRUE(testenv::waitUntil([&] { return !platform::ProgressOverlay::covers(app.window); }));
    back();
    EXPECT_EQ(apptest::waitForTop<FontsVC>(fontsNav), fonts);
  }
}

// Tab reaches the thumbnails of the first row; the arrow keys move along them, Return opens the one
// in focus, as a click would. The focus ring is drawn around the focused thumbnail.
TEST(DesktopConventions, TabReachesAThumbnailAndReturnOpensIt) {
  RunningApp app;
  VerticalCVCell* row = app.firstRow();
  ASSERT_NE(row, nullptr);
  int tabs = 0;
  while (QApplication::focusWidget() != row->HorizontalCV && tabs < 12) {
    app.press(Qt::Key_Tab);
    ++tabs;
  }
  ASSERT_EQ(QApplication::focusWidget(), row->HorizontalCV) << "after " << tabs << " presses of Tab";
  app.press(Qt::Key_Right);
  platform::CollectionViewCell* cell = row->HorizontalCV->keyboardFocusCell();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(row->HorizontalCV->keyboardFocusItem(), platform::IndexPath::forItem(1));
  ASSERT_EQ(platform::FocusRing::target(), cell);

  const QImage shown = testenv::shownImage(app.window);
  testenv::saveScreen(shown, "desktop-focus-ring");
  const int middle = cell->height() / 2;
  EXPECT_TRUE(near(shownPixel(shown, cell, QPoint(1, middle)), platform::FocusRing::color()));
  EXPECT_TRUE(near(shownPixel(shown, cell, QPoint(cell->width() - 2, middle)), platform::FocusRing::color()));
  EXPECT_FALSE(near(shownPixel(shown, cell, QPoint(cell->width() / 2, middle)), platform::FocusRing::color()))
      << "only a ring, the thumbnail shows inside it";

  app.press(Qt::Key_Return);
  EditorVC* editor = apptest::waitForTop<EditorVC>(app.homeNav);
  ASSERT_NE(editor, nullptr) << "a logo opens in the editor at once";
  EXPECT_EQ(editor->templateNumb, 2) << "the second thumbnail";
}

// A thumbnail under the pointer shows the hover wash and the pointing hand.
TEST(DesktopConventions, HoveredThumbnailShowsTheHoverLook) {
  RunningApp app;
  VerticalCVCell* row = app.firstRow();
  ASSERT_NE(row, nullptr);
  platform::CollectionViewCell* cell = row->HorizontalCV->cellForItem(platform::IndexPath::forItem(0));
  ASSERT_NE(cell, nullptr);
  const QImage before = testenv::shownImage(app.window);
  app.pointerEnters(centreInWindow(cell));
  ASSERT_TRUE(platform::HoverHighlight::isHovered(cell));
  EXPECT_EQ(cell->cursor().shape(), Qt::PointingHandCursor);

  const QImage after = testenv::shownImage(app.window);
  testenv::saveScreen(after, "desktop-hovered-thumbnail");
  const QColor wash = platform::HoverHighlight::color();
  for (const QPoint at : {cell->rect().center(), QPoint(cell->width() / 4, cell->height() / 4)}) {
    const QColor under = shownPixel(before, cell, at);
    const double keep = 1.0 - wash.alphaF();
    const QColor expected(qRound(under.red() * keep), qRound(under.green() * keep),
                          qRound(under.blue() * keep));
    EXPECT_TRUE(near(shownPixel(after, cell, at), expected)) << "at " << at.x() << "," << at.y();
  }
  QTest::mouseMove(app.window->windowHandle(), centreInWindow(app.homeNav->navigationBar()->titleLabel()));
  EXPECT_FALSE(platform::HoverHighlight::isHovered(cell)) << "the pointer went on";
}

// While a design file downloads, the progress overlay covers the whole window: the menu button and
// the tabs cannot be used, so nothing is opened under it, and the share sheet of the saved file
// appears when the download ends.
TEST(DesktopConventions, SideMenuDuringAHeldDownloadStillEndsWithTheShareSheet) {
  testenv::LoopbackHttpServer server;
  server.serveFolder("/", TAVRIN_ASSETS_DIR);
  const QString base = server.baseUrl().toString();
  server.route("/RemoteConfig.json", QStringLiteral("{\"loadUrl\": \"%1\"}").arg(base).toUtf8());
  const QString path = "/TemplatesForAllAssets/Templates/Shirt+Designs/Teacher/PNGs/3.png";
  testenv::LoopbackHttpServer::Response held;
  held.body = testenv::pngBytes(Qt::darkGreen);
  held.contentType = "image/png";
  held.held = true;
  server.route(path, held);
  platform::RemoteConfig::shared().setSourceURL(QUrl(base + "RemoteConfig.json"));
  const QString local = *platform::DocumentsFolder::path() + "/Shirt Designs/Teacher/PNGs/3.png";
  QFile::remove(local);

  {
    RunningApp app;
    ASSERT_EQ(assetBaseURL(), base);
    app.home->savePNG("Shirt Designs", "Teacher", "3", base + path.mid(1));
    ASSERT_TRUE(testenv::waitUntil(
        [&] { return server.hits(path) == 1 && platform::ProgressOverlay::covers(app.window); }));
    testenv::saveScreen(app.window, "desktop-held-download");

    QWidget* menu = app.home->navigationItem()->leftBarButtonItems().first()->customView();
    app.click(menu);
    app.click(app.tabbar->tabButton(1));
    app.press(Qt::Key_Tab);
    app.press(Qt::Key_Return);
    testenv::drainEvents();
    EXPECT_EQ(app.home->presentedViewController(), nullptr) << "no side menu under the overlay";
    EXPECT_EQ(app.tabbar->selectedIndex(), 0);

    server.releaseHeld();
    ASSERT_TRUE(
        testenv::waitUntil([] { return platform::ActivityViewController::presentedSheet() != nullptr; }));
    const auto items = platform::ActivityViewController::presentedSheet()->activityItems();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(std::get<QUrl>(items.first()).toLocalFile(), local);
    platform::ActivityViewController::presentedSheet()->cancel();
    EXPECT_TRUE(testenv::waitUntil([&] { return !app.home->presentedViewController(); }));
  }
  platform::RemoteConfig::shared().setSourceURL(QUrl());
  resetAssetBaseURL();
}

// Ctrl+Q, pressed in the running app's window, quits it with exit status 0.
TEST(DesktopConventions, CtrlQQuitsTheRunningApp) {
  if (qgetenv("QT_QPA_PLATFORM") != "xcb") GTEST_SKIP() << "keys reach another program only on an X server";
  const QString xdotool = QStandardPaths::findExecutable("xdotool");
  ASSERT_FALSE(xdotool.isEmpty()) << "xdotool is installed by scripts/setup.sh";
  QProcess program;
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  program.start(TAVRIN_BUILD_DIR "/app/tavrin", QStringList());
  ASSERT_TRUE(program.waitForStarted());
  const auto run = [&](const QStringList& arguments) {
    QProcess tool;
    tool.start(xdotool, arguments);
    tool.waitForFinished(20000);
    return QString::fromLatin1(tool.readAllStandardOutput()).trimmed();
  };
  const QString window =
      run({"search", "--sync", "--onlyvisible", "--pid", QString::number(program.processId())})
          .section('\n', 0, 0);
  ASSERT_FALSE(window.isEmpty()) << "the app showed no window";
  EXPECT_EQ(program.state(), QProcess::Running);
  run({"windowfocus", "--sync", window});
  run({"key", "--clearmodifiers", "ctrl+q"});
  const bool finished = program.waitForFinished(15000);
  if (!finished) program.kill();
  ASSERT_TRUE(finished) << "Ctrl+Q did not quit the app";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
}
