/*
 * Tests small screen helpers: deferred progress-overlay show and hide, input blocking by the
 * overlay, the version line read from an Info.json resource, the hairline search, back-button
 * setup, CornerView clipping and view snapshots. Screen is a minimal ViewController that counts
 * leftBtnPressed calls; it serves both as the overlay host and as the back-button target. Overlay
 * tests call drainEvents to run the work the helpers post instead of doing at once. The
 * AppVersionTest fixture points the resources environment variable at a temporary folder for each
 * test and restores it afterwards.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

#include "common/AppVersion.h"
#include "common/BackButton.h"
#include "common/CornerView.h"
#include "common/HairlineFinder.h"
#include "common/ProgressOverlayHelpers.h"
#include "common/ViewSnapshot.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/ViewController.h"
#include "tests/support/Wait.h"

using platform::ImageView;
using platform::ProgressOverlay;
using testenv::drainEvents;

namespace {

// Counting presses lets the back-button test tell which of two screens received the click.
class Screen : public platform::ViewController {
 public:
  void leftBtnPressed() { ++backPresses; }
  int backPresses = 0;
};

}  // namespace

TEST(ProgressOverlayHelpers, ShowThenHideActLaterAndInCallOrder) {
  testenv::AnimationsOn fading;  // the overlay's fade out is what this looks at
  Screen screen;
  QWidget* view = screen.view();
  view->resize(200, 300);
  // Show and hide are called back to back in the same turn, before any queued work runs.
  showProgressOverlay(&screen);
  hideProgressOverlay(&screen);
  EXPECT_TRUE(view->findChildren<ProgressOverlay*>().isEmpty()) << "nothing happens within the caller's turn";
  drainEvents();
  // Shown, then hidden: the one overlay exists but is on its way out.
  EXPECT_EQ(view->findChildren<ProgressOverlay*>().size(), 1);
  // After draining, the overlay is still a child because it is fading out, but overlayFor no
  // longer returns it. waitUntil then waits for the fade to end and the child to be removed.
  EXPECT_EQ(ProgressOverlay::overlayFor(view), nullptr);
  EXPECT_TRUE(testenv::waitUntil([&] { return view->findChildren<ProgressOverlay*>().isEmpty(); }));
}

TEST(ProgressOverlayHelpers, ShowFromABackgroundThreadCoversTheLoadedRootView) {
  Screen screen;
  // Showing from a worker thread does not load the view there; the view loads only when the main
  // thread drains its events.
  std::thread worker([&] { showProgressOverlay(&screen); });
  worker.join();
  EXPECT_FALSE(screen.isViewLoaded());
  drainEvents();
  ASSERT_TRUE(screen.isViewLoaded());
  ProgressOverlay* overlay = ProgressOverlay::overlayFor(screen.view());
  ASSERT_NE(overlay, nullptr);
  screen.view()->show();
  screen.view()->resize(320, 480);
  // The overlay must follow the root view's size: after resizing to 320x480 its geometry equals
  // the view's rect.
  EXPECT_EQ(overlay->geometry(), screen.view()->rect());
}

TEST(ProgressOverlayHelpers, ScreenGoneBeforeTheBlockRunsGetsNothing) {
  auto* screen = new Screen;
  showProgressOverlay(screen);
  // The screen is deleted while the show is still queued; draining must then see that the screen
  // is gone and do nothing.
  delete screen;
  drainEvents();  // must not touch the deleted screen
  SUCCEED();
}

TEST(ProgressOverlayHelpers, HideWithoutAnOverlayDoesNothing) {
  Screen screen;
  QWidget* view = screen.view();
  hideProgressOverlay(&screen);
  drainEvents();
  EXPECT_TRUE(view->findChildren<ProgressOverlay*>().isEmpty());
  // With no overlay present, the direct hide call returns false.
  EXPECT_FALSE(ProgressOverlay::hide(view, false));
}

TEST(ProgressOverlay, BlocksClicksOnTheViewBeneath) {
  QWidget view;
  view.resize(200, 200);
  platform::Button button(&view);
  button.setGeometry(50, 50, 100, 40);
  int taps = 0;
  QObject::connect(&button, &platform::Button::touchUpInside, [&] { ++taps; });
  view.show();
  ProgressOverlay::showAdded(&view, false);
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(100, 70));
  // The first click goes to the parent at the button's position, and the second to whatever
  // childAt finds there, which is the overlay; neither reaches the button.
  QTest::mouseClick(view.childAt(100, 70), Qt::LeftButton, {}, QPoint(100, 70));
  EXPECT_EQ(taps, 0);
  ProgressOverlay::hide(&view, false);
  // Deferred deletions are flushed so the hidden overlay is gone before childAt looks again and
  // finds the button.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The point (50,20) is in the button's own coordinates and lies inside its 100x40 rectangle, so
  // this click is the one tap counted.
  QTest::mouseClick(view.childAt(100, 70), Qt::LeftButton, {}, QPoint(50, 20));
  EXPECT_EQ(taps, 1);
}

class AppVersionTest : public testing::Test {
 protected:
  void writeInfo(const QByteArray& json) {
    QFile file(QDir(folder_.path()).filePath("Info.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(json);
  }
  void SetUp() override {
    // The previous value is saved before the variable is pointed at the temporary folder.
    previous_ = qgetenv("TAVRIN_RESOURCES");
    qputenv("TAVRIN_RESOURCES", folder_.path().toUtf8());
  }
  void TearDown() override {
    // An empty saved value is treated as unset, so a variable that was set but empty is removed
    // rather than restored.
    if (previous_.isEmpty())
      qunsetenv("TAVRIN_RESOURCES");
    else
      qputenv("TAVRIN_RESOURCES", previous_);
  }
  QTemporaryDir folder_;
  QByteArray previous_;
};

TEST_F(AppVersionTest, MissingOrNonTextValuesLeaveTheirPlaceEmpty) {
  struct Case {
    QByteArray info;
    QString line;
  };
  // Cases: all three keys present; the build number missing; the name and build given as numbers,
  // which count as missing; and unparseable content, which leaves all three places empty.
  const Case cases[] = {
      {R"({"CFBundleName":"Tavrin","CFBundleShortVersionString":"1.4","CFBundleVersion":"27"})",
       "Tavrin v 1.4 (Build 27)"},
      {R"({"CFBundleName":"Tavrin","CFBundleShortVersionString":"1.4"})", "Tavrin v 1.4 (Build )"},
      {R"({"CFBundleName":7,"CFBundleShortVersionString":"1.4","CFBundleVersion":27})", " v 1.4 (Build )"},
      {"not json", " v  (Build )"},
  };
  for (const Case& c : cases) {
    // Every case rewrites the same file; opening it write-only replaces the previous contents.
    writeInfo(c.info);
    EXPECT_EQ(appVersionDescription(), c.line) << c.info.constData();
  }
}

TEST(HairlineFinder, FindsImageViewsAtMostOnePointHighOnly) {
  struct Case {
    bool imageView;
    int height;
    bool found;
  };
  // ImageViews 0 or 1 high are found and one 2 high is not; a plain QWidget is never found,
  // whatever its height.
  for (const Case& c :
       {Case{true, 0, true}, Case{true, 1, true}, Case{true, 2, false}, Case{false, 0, false}}) {
    QWidget bar;
    bar.resize(300, 44);
    QWidget* line = c.imageView ? new ImageView(&bar) : new QWidget(&bar);
    line->setGeometry(0, 43, 300, c.height);
    EXPECT_EQ(findHairline(&bar), c.found ? line : nullptr) << c.imageView << " " << c.height;
  }
}

TEST(HairlineFinder, ReturnsTheFirstInPreOrder) {
  QWidget bar;
  bar.resize(300, 44);
  auto* first = new QWidget(&bar);
  auto* second = new ImageView(&bar);
  second->resize(300, 1);
  // The search is depth-first in child order, so a match nested in an earlier sibling wins over a
  // later sibling.
  auto* nested = new ImageView(first);  // inside the earlier sibling: reached before `second`
  nested->resize(10, 1);
  EXPECT_EQ(findHairline(&bar), nested);

  // raise() moves a widget to the end of its parent's children. Raising second leaves first ahead;
  // raising first puts second ahead.
  second->raise();  // still after `first` in back-to-front order
  EXPECT_EQ(findHairline(&bar), nested);
  first->raise();  // now `second` comes first
  EXPECT_EQ(findHairline(&bar), second);

  auto* root = new ImageView;
  root->resize(300, 1);
  auto* child = new ImageView(root);
  child->resize(1, 1);
  EXPECT_EQ(findHairline(root), root) << "the root is tested before its subviews";
  // root was created without a parent, so the test deletes it; deleting it also removes its child.
  delete root;
}

TEST(HairlineFinder, FindsTheNavigationBarsOwnHairline) {
  platform::NavigationController navigation(new Screen);
  navigation.view()->resize(390, 700);
  platform::NavigationBar* bar = navigation.navigationBar();
  ASSERT_NE(bar->hairline(), nullptr);
  EXPECT_EQ(findHairline(bar), bar->hairline());
}

// Each screen gets its own button. Clicking the centre of a's 28x22 button must increment only a's
// counter.
TEST(BackButton, CallsLeftBtnPressedOfTheScreenThatInstalledIt) {
  Screen a, b;
  setUpBackButton(&a);
  setUpBackButton(&b);
  ASSERT_EQ(a.navigationItem()->leftBarButtonItems().size(), 1);
  auto* button = qobject_cast<platform::Button*>(a.navigationItem()->leftBarButtonItem()->customView());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->size(), QSize(28, 22));
  EXPECT_EQ(button->buttonType(), platform::Button::ButtonType::Custom);
  EXPECT_TRUE(button->image(platform::Button::State::Normal).isTemplate());
  EXPECT_EQ(button->tintColor(), QColor(Qt::black));
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(14, 11));
  EXPECT_EQ(a.backPresses, 1);
  EXPECT_EQ(b.backPresses, 0);

  // Calling setup again on the same screen leaves exactly one left item.
  setUpBackButton(&a);
  EXPECT_EQ(a.navigationItem()->leftBarButtonItems().size(), 1) << "replaces earlier left items";
}

TEST(CornerView, PositiveRadiusClipsAnyOtherDoesNot) {
  struct Case {
    double radius;
    bool clips;
  };
  for (const Case& c : {Case{8, true}, Case{0.5, true}, Case{0, false}, Case{-3, false}}) {
    CornerView view;
    // Clipping is first set to the opposite of the expected result, so the check only passes if
    // setting the radius changes it.
    view.layer().setMasksToBounds(!c.clips);
    EXPECT_TRUE(view.setProperty("cornerRadius", c.radius));
    EXPECT_EQ(view.layer().masksToBounds(), c.clips) << c.radius;
    EXPECT_EQ(view.property("cornerRadius").toDouble(), c.radius);
  }
}

// Red fills the parent and the blue child covers x 20 to 40, so (5,5) samples red and (30,25)
// samples blue.
TEST(ViewSnapshot, RendersTheViewAndItsSubviewsAtItsBounds) {
  platform::View view;
  view.resize(40, 30);
  view.setBackgroundColor(QColor(Qt::red));
  auto* child = new platform::View(&view);
  child->setGeometry(20, 0, 20, 30);
  child->setBackgroundColor(QColor(Qt::blue));
  const platform::Image image = asImage(&view);
  EXPECT_EQ(image.size(), QSizeF(40, 30));
  const QImage& pixels = image.qimage();
  // The image size is in points, while the pixel buffer is scaled by image.scale(), so the sample
  // coordinates are multiplied by it.
  const qreal s = image.scale();
  EXPECT_EQ(pixels.pixelColor(int(5 * s), int(5 * s)), QColor(Qt::red));
  EXPECT_EQ(pixels.pixelColor(int(30 * s), int(25 * s)), QColor(Qt::blue));
}
