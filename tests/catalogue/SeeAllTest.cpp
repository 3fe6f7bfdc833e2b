/*
 * Tests for the see-all grid screen: how big its items are on each device idiom and parent, how it
 * bounds thumbnail heights, what a tap opens, what it shows when data is missing, how it shares,
 * and how it pops with three tablet columns. The helpers build catalogue values and a bare
 * SeeAllVC. ThumbnailTree writes numbered thumbnails into a temporary folder, and its URL becomes
 * the asset base URL, so the screen loads real images without a server. Most tests then wrap the
 * screen in a ScreenHarness and drive it through taps, didSelect and the navigation stack.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <limits>

#include "catalogue/HorizontalCVCell.h"
#include "catalogue/PopupVC.h"
#include "catalogue/SavePNGPopupVC.h"
#include "catalogue/SeeAllVC.h"
#include "catalogue/TemplateOpening.h"
#include "catalogue/TumberWrapPopupVC.h"
#include "editor/EditorVC.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ReviewPrompt.h"
#include "tests/catalogue/OpeningTestSupport.h"
#include "tests/platform/ui/ShareSheetTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"

using namespace openingtest;

namespace {

// Without sizes the parent's thumbnails are square at 150 by 150, so only tests that care about
// aspect pass their own.
ParentCategory parent(const std::string& name, std::int64_t thumbnailWidth = 150,
                      std::int64_t thumbnailHeight = 150) {
  ParentCategory p;
  p.categoryName = name;
  p.categoryTitle = name;
  p.thumbnailWidth = thumbnailWidth;
  p.thumbnailHeight = thumbnailHeight;
  return p;
}

// An empty title falls back to the name; a test that needs a different heading, such as "Real
// Estate Signs", passes one.
Category category(const std::string& name, std::int64_t count, const std::string& title = {}) {
  Category c;
  c.catName = name;
  c.catTitle = title.empty() ? name : title;
  c.count = count;
  return c;
}

// The screen is returned with a raw new; each caller either deletes it or hands it to a
// ScreenHarness or navigation stack.
SeeAllVC* seeAll(std::optional<ParentCategory> p, std::optional<Category> c) {
  auto* screen = new SeeAllVC;
  screen->parentCategory = std::move(p);
  screen->subCategory = std::move(c);
  return screen;
}

// A sample tree in a temporary folder: numbered thumbnails of one category.
class ThumbnailTree {
 public:
  // Builds the layout the screen reads: the parent and category in plus form, then a Thumbnails
  // folder holding 1.png to count.png. Each image is a white square with a rounded tile inset by
  // 10 pixels and its number drawn in the centre. The tiles cycle through four colours, so image 5
  // takes the first colour again ((5 - 1) % 4 = 0). The font is a fifth of the height, 30 pixels
  // for a 150-pixel image.
  ThumbnailTree(const QString& parent, const QString& category, int count, QSize size) {
    const QString folder = QStringLiteral("TemplatesForAllAssets/Templates/%1/%2/Thumbnails")
                               .arg(TemplateOpening::plusForm(parent), TemplateOpening::plusForm(category));
    QDir(dir_.path()).mkpath(folder);
    const QList<QColor> colors = {QColor("#e4572e"), QColor("#17bebb"), QColor("#ffc914"), QColor("#76b041")};
    for (int n = 1; n <= count; ++n) {
      QImage image(size, QImage::Format_ARGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setBrush(colors[(n - 1) % colors.size()]);
      painter.setPen(Qt::NoPen);
      painter.drawRoundedRect(QRectF(image.rect()).adjusted(10, 10, -10, -10), 16, 16);
      painter.setPen(Qt::white);
      QFont font = painter.font();
      font.setPixelSize(size.height() / 5);
      font.setBold(true);
      painter.setFont(font);
      painter.drawText(image.rect(), Qt::AlignCenter, QString::number(n));
      painter.end();
      image.save(QDir(dir_.path()).filePath(QStringLiteral("%1/%2.png").arg(folder).arg(n)));
    }
  }
  // The trailing slash lets the screen and the tests append "TemplatesForAllAssets/..." straight
  // onto this URL, as the expected popup URL in the grid test does.
  QString baseURL() const { return QUrl::fromLocalFile(dir_.path()).toString() + QLatin1Char('/'); }

 private:
  // The QTemporaryDir deletes its tree when ThumbnailTree is destroyed, so a tree must outlive any
  // screen that loads from it.
  QTemporaryDir dir_;
};

// Laying out first creates the cells of visible rows; the result is null for a row that has no
// cell on screen.
HorizontalCVCell* cellAt(SeeAllVC* screen, int row) {
  screen->collectionView->layoutIfNeeded();
  return dynamic_cast<HorizontalCVCell*>(
      screen->collectionView->cellForItem(platform::IndexPath::forItem(row)));
}

}  // namespace

// The height depends on the exact parent name: "Tumbler Wrap" is taller than wide on a phone,
// while the lower-case "Tumbler wrap" gets the square. On a 390-point phone a side is 190, two of
// them 10 short of the width. On an 810-point tablet "Logos" gets a third of 790, and the wrap
// gets 270.
TEST(SeeAll, ItemSizesFollowTheParentAndTheDevice) {
  struct Case {
    platform::UserInterfaceIdiom idiom;
    int width;
    std::string parentName;
    QSizeF size;
  };
  const Case cases[] = {
      {platform::UserInterfaceIdiom::Phone, 390, "Tumbler Wrap", {190, 242}},
      {platform::UserInterfaceIdiom::Phone, 390, "Cut Files", {190, 190}},
      {platform::UserInterfaceIdiom::Phone, 390, "Tumbler wrap", {190, 190}},
      {platform::UserInterfaceIdiom::Pad, 810, "Tumbler Wrap", {270, 270}},
      {platform::UserInterfaceIdiom::Pad, 810, "Logos", {790.0 / 3, 790.0 / 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parentName + " at " + std::to_string(c.width));
    ForcedIdiom idiom(c.idiom);
    SeeAllVC* screen = seeAll(parent(c.parentName, 300, 200), category("Ombre", 3));
    // view() loads the screen so that collectionView exists before it is resized.
    screen->view();
    screen->collectionView->resize(c.width, 600);
    const QSizeF size = screen->itemSize(screen->collectionView);
    EXPECT_NEAR(size.width(), c.size.width(), 0.01);
    EXPECT_NEAR(size.height(), c.size.height(), 0.01);
    // No harness owns these screens, so each one is deleted inside the loop.
    delete screen;
  }
  ForcedIdiom phone(platform::UserInterfaceIdiom::Phone);
  // With no parent there is no name to match, so the phone's square 190 applies.
  SeeAllVC* orphan = seeAll(std::nullopt, category("Ombre", 3));
  orphan->view();
  orphan->collectionView->resize(390, 600);
  EXPECT_EQ(orphan->itemSize(orphan->collectionView), QSizeF(190, 190)) << "no parent: the square";
  delete orphan;
}

// A catalogue may carry any 64-bit thumbnail height: the wrap grid keeps it within what the other
// screens allow, and lays out, scrolls and paints whatever it is.
TEST(SeeAll, WrapGridKeepsAbsurdThumbnailHeightsWithinTheScreensLimit) {
  // Each height is stored as is, from the most negative 64-bit value to the largest. The item
  // height must stay between 0 and 4840 points (4000 × 1.21), and the screen must still lay out
  // after scrolling to the end and still paint.
  ThumbnailTree tree("Tumbler Wrap", "Ombre", 4, QSize(150, 200));
  BaseURL base(tree.baseURL());
  ForcedIdiom phone(platform::UserInterfaceIdiom::Phone);
  const std::int64_t heights[] = {
      std::numeric_limits<std::int64_t>::min(), -1000000000000000000, -1, 0, 9000000000000000000,
      std::numeric_limits<std::int64_t>::max()};
  for (const std::int64_t height : heights) {
    SCOPED_TRACE(height);
    ScreenHarness harness(seeAll(parent("Tumbler Wrap", 300, height), category("Ombre", 4)));
    SeeAllVC* screen = harness.screen;
    const QSizeF size = screen->itemSize(screen->collectionView);
    EXPECT_GE(size.height(), 0);
    EXPECT_LE(size.height(), 4000 * 1.21);
    screen->collectionView->layoutIfNeeded();
    // The offset equals the whole content height, which is past the last row; the second layout
    // then has to cope with that position.
    screen->collectionView->setContentOffset(QPointF(0, screen->collectionView->contentSize().height()));
    screen->collectionView->layoutIfNeeded();
    EXPECT_FALSE(harness.window.grab().isNull());
  }
}

TEST(SeeAll, GridShowsTheCategoryAndATapOpensItsDesignByTheRule) {
  ThumbnailTree tree("Cut Files", "Real Estate", 6, QSize(150, 150));
  BaseURL base(tree.baseURL());
  ScreenHarness harness(seeAll(parent("Cut Files"), category("Real Estate", 6, "Real Estate Signs")));
  SeeAllVC* screen = harness.screen;
  EXPECT_EQ(screen->title(), "Real Estate Signs");
  EXPECT_EQ(screen->collectionView->numberOfItems(0), 6);

  // Thumbnails arrive asynchronously, so the wait ends only when all six rows have a cell with an
  // image loaded.
  ASSERT_TRUE(waitUntil([&] {
    for (int row = 0; row < 6; ++row) {
      HorizontalCVCell* cell = cellAt(screen, row);
      if (!cell || cell->thumbnailImage->image().isNull()) return false;
    }
    return true;
  }));
  // Rows count from 0 and templates from 1: row 4 is template 5, and its URL ends in
  // Thumbnails/5.png.
  HorizontalCVCell* fifth = cellAt(screen, 4);
  EXPECT_TRUE(fifth->loaderImagerview->isHidden());
  EXPECT_EQ(fifth->layer().cornerRadius(), 8);
  EXPECT_EQ(fifth->geometry().size(), QSize(180, 180)) << "two columns in the 370-point grid";
  testenv::saveScreen(&harness.window, "SeeAllVC-phone");

  // A tap on the fifth thumbnail opens template 5; a cut file opens the PNG and SVG popup.
  const QPoint centre = fifth->mapTo(screen->collectionView->viewport(), fifth->rect().center());
  // The click is aimed in viewport coordinates, because that is where the collection view takes
  // its mouse events.
  QTest::mouseClick(screen->collectionView->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
  auto* popup = dynamic_cast<PopupVC*>(screen->presentedViewController());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->templateNumb, 5);
  EXPECT_EQ(popup->catName, "Real Estate");
  EXPECT_EQ(popup->imageUrl,
            tree.baseURL() + "TemplatesForAllAssets/Templates/Cut+Files/Real+Estate/Thumbnails/5.png");
  // The screen itself is the popup's save delegate, so saves from the popup come back to it.
  EXPECT_EQ(popup->delegate.get(), static_cast<SaveDelegate*>(screen));

  // Its Edit opens the design's image in the editor, never as a background.
  popup->editBtn->sendTouchUpInside();
  auto* editor = dynamic_cast<EditorVC*>(harness.navigation->topViewController());
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(editor->isJsonTypeTemplate);
  EXPECT_FALSE(editor->isFromBackgrounds);
  EXPECT_EQ(editor->templateNumb, 5);

  // The editor hides the navigation bar; back on the grid it shows again.
  ASSERT_TRUE(waitUntil([&] { return editor->isAppeared(); }));
  ASSERT_TRUE(harness.navigation->isNavigationBarHidden());
  // A pop without animation lets the test wait only for the grid's reappearance.
  harness.navigation->popViewController(false);
  ASSERT_TRUE(waitUntil([&] { return screen->isAppeared(); }));
  EXPECT_FALSE(harness.navigation->isNavigationBarHidden());
}

TEST(SeeAll, EditInThePNGPopupOpensBackgroundsAsBackgroundsAndLogosOpenDirectly) {
  // The base URL points at a host that is never reached; these checks need only the popups and the
  // editor, not the images.
  BaseURL base(QStringLiteral("https://assets.example/"));
  struct Case {
    std::string parentName;
    bool fromBackgrounds;
  };
  // Only the exact name "Sublimation Backgrounds" opens as a background; the lower-case spelling
  // and "Tall Designs" open plainly. Row 1 opens template 2 in each case.
  for (const Case& c : {Case{"Sublimation Backgrounds", true}, Case{"Sublimation backgrounds", false},
                        Case{"Tall Designs", false}}) {
    SCOPED_TRACE(c.parentName);
    ScreenHarness harness(seeAll(parent(c.parentName), category("Watercolor", 4)));
    harness.screen->didSelect(1);
    auto* popup = dynamic_cast<SavePNGPopupVC*>(harness.screen->presentedViewController());
    ASSERT_NE(popup, nullptr);
    popup->editBtn->sendTouchUpInside();
    auto* editor = dynamic_cast<EditorVC*>(harness.navigation->topViewController());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->isFromBackgrounds, c.fromBackgrounds);
    EXPECT_EQ(editor->templateNumb, 2);
  }

  // A Logos tap skips the popup: it pushes the editor with JSON template 3 for row 2, and logs one
  // event named from parent, category and "Edit".
  AnalyticsLog log;
  ScreenHarness harness(seeAll(parent("Logos"), category("Badges", 5)));
  harness.screen->didSelect(2);
  auto* editor = dynamic_cast<EditorVC*>(harness.navigation->topViewController());
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isJsonTypeTemplate);
  EXPECT_EQ(editor->templateNumb, 3);
  EXPECT_EQ(log.events(), QStringList{"Logos_Badges_Edit"});

  // A tumbler-wrap parent presents the wrap popup rather than the PNG popup.
  ScreenHarness wraps(seeAll(parent("Tumbler Wrap", 300, 150), category("Ombre", 5)));
  wraps.screen->didSelect(0);
  EXPECT_NE(dynamic_cast<TumberWrapPopupVC*>(wraps.screen->presentedViewController()), nullptr);
}

TEST(SeeAll, MissingCategoriesOrBaseURLShowLoadersAndTapsDoNothing) {
  {
    BaseURL base(QStringLiteral("https://assets.example/"));
    // With no category the title is empty and the grid empty; a count of 0 also gives an empty
    // grid.
    ScreenHarness empty(seeAll(parent("Cut Files"), std::nullopt));
    EXPECT_EQ(empty.screen->title(), "");
    EXPECT_EQ(empty.screen->collectionView->numberOfItems(0), 0);
    ScreenHarness none(seeAll(parent("Cut Files"), category("Birthday", 0)));
    EXPECT_EQ(none.screen->collectionView->numberOfItems(0), 0);

    // Without a parent the cell keeps its loader and a tap presents nothing.
    ScreenHarness orphan(seeAll(std::nullopt, category("Birthday", 3)));
    HorizontalCVCell* cell = cellAt(orphan.screen, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->loaderImagerview->isHidden());
    orphan.screen->didSelect(0);
    EXPECT_EQ(orphan.screen->presentedViewController(), nullptr);
  }
  // The braces have ended the first BaseURL, so from here the base URL is unset.
  BaseURL unset(std::nullopt);
  ScreenHarness harness(seeAll(parent("Cut Files"), category("Birthday", 3)));
  HorizontalCVCell* cell = cellAt(harness.screen, 2);
  ASSERT_NE(cell, nullptr);
  // Pending events are drained first, so the loader and the empty image are checked after any load
  // could have run.
  testenv::drainEvents();
  EXPECT_FALSE(cell->loaderImagerview->isHidden());
  EXPECT_TRUE(cell->thumbnailImage->image().isNull());
  harness.screen->didSelect(2);
  EXPECT_EQ(harness.screen->presentedViewController(), nullptr);
}

TEST(SeeAll, SharingFromThisScreenAsksNoReviewPrintsNothingOnCancelAndHangsFromTheLine) {
  BaseURL base(QStringLiteral("https://assets.example/"));
  // A file is made in advance where the save stores template 2. The save then finds it locally and
  // prints only "File already exists locally", with no download.
  const QString folder = platform::DocumentsFolder::path().value() + "/Tumbler Wrap/Ombre/PNGs";
  QDir().mkpath(folder);
  QFile(folder + "/2.png").open(QIODevice::WriteOnly);
  sharing_test::LauncherScope launcher;
  ForcedIdiom pad(platform::UserInterfaceIdiom::Pad);
  ScreenHarness harness(seeAll(parent("Tumbler Wrap", 300, 150), category("Ombre", 5)), QSize(820, 1180));
  SeeAllVC* screen = harness.screen;

  // The review request count is taken once before the loop; neither a cancelled share nor a
  // completed one may raise it.
  const int asked = platform::ReviewPrompt::requestCount();
  for (bool complete : {false, true}) {
    harness.console.clear();
    // Through the wrap popup: the sheet comes up while the popup still fades out.
    screen->didSelect(1);
    auto* popup = dynamic_cast<TumberWrapPopupVC*>(screen->presentedViewController());
    ASSERT_NE(popup, nullptr);
    popup->savebtn->sendTouchUpInside();
    platform::ActivityViewController* sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      sheet = dynamic_cast<platform::ActivityViewController*>(screen->presentedViewController());
      return sheet && sheet->isAppeared();
    }));
    // On the tablet the sheet hangs from the screen's lineView.
    EXPECT_EQ(sheet->sourceView(), screen->lineView.data());
    if (complete)
      sheet->performActivity(platform::ActivityType::copyToClipboard);
    else
      sheet->cancel();
    ASSERT_TRUE(waitUntil([&] { return !screen->presentedViewController(); }));
    drainEvents();
    // The console holds only the existing-file line, so cancelling prints no sharing-failure line
    // here.
    EXPECT_EQ(harness.console.lines(), QStringList{"File already exists locally: " + folder + "/2.png"});
  }
  EXPECT_EQ(platform::ReviewPrompt::requestCount(), asked);
}

TEST(SeeAll, BackButtonPopsAndTabletGridHasThreeColumns) {
  ThumbnailTree tree("Insta Post", "Quotes", 9, QSize(150, 200));
  BaseURL base(tree.baseURL());
  ForcedIdiom pad(platform::UserInterfaceIdiom::Pad);
  // RecordingScreen is the root, so the see-all screen is pushed onto a stack that can pop back to
  // it.
  auto* root = new RecordingScreen;
  ScreenHarness harness(root, QSize(820, 1180));
  SeeAllVC* screen = seeAll(parent("Insta Post", 150, 200), category("Quotes", 9));
  harness.navigation->pushViewController(screen, false);
  ASSERT_TRUE(waitUntil([&] { return screen->isAppeared(); }));
  // The ninth thumbnail is the last; waiting for it means every row has loaded before positions
  // are compared.
  ASSERT_TRUE(waitUntil([&] {
    HorizontalCVCell* cell = cellAt(screen, 8);
    return cell && !cell->thumbnailImage->image().isNull();
  }));
  // Cells 0 and 2 share a top edge and cell 3 starts lower, so a row holds exactly three.
  EXPECT_EQ(cellAt(screen, 2)->geometry().top(), cellAt(screen, 0)->geometry().top()) << "three in a row";
  EXPECT_GT(cellAt(screen, 3)->geometry().top(), cellAt(screen, 0)->geometry().top());
  testenv::saveScreen(&harness.window, "SeeAllVC-tablet");

  // The QPointer turns null when the screen is deleted, so the last check proves the pop destroys
  // it.
  QPointer<SeeAllVC> weak(screen);
  const auto items = screen->navigationItem()->leftBarButtonItems();
  ASSERT_EQ(items.size(), 1);
  // This calls the back button's handler directly; the single left bar item checked above is that
  // button.
  screen->leftBtnPressed();
  ASSERT_TRUE(waitUntil([&] { return harness.navigation->topViewController() == root; }));
  EXPECT_TRUE(waitUntil([&] { return weak.isNull(); })) << "the popped screen goes";
}
