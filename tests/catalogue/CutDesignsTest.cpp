// The cut designs screen: the store's cut-design list as parent chips, category chips and rows, read
// only when the screen appears or a parent chip is tapped; its sizes on both idioms; the taps on
// chips and thumbnails; the PNG popup's Edit and Save.
#include <gtest/gtest.h>

#include <QTest>

#include "catalogue/CatalogueStrips.h"
#include "catalogue/CutDesignsVC.h"
#include "catalogue/CutDesignsVerticalCVCel.h"
#include "catalogue/SavePNGPopupVC.h"
#include "catalogue/SublimationBackgroundsVC.h"
#include "editor/EditorVC.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/NavigationItem.h"
#include "tests/catalogue/StoreScreensTestSupport.h"
#include "tests/platform/ui/ShareSheetTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestEnvironment.h"

using namespace openingtest;
using namespace storetest;
using platform::IndexPath;

namespace {

using Harness = ScreenHarness<CutDesignsVC>;

// Three parents in a fixed order, so the chips read "Cut Files", "Layered Designs", "Phrases". On
// appearance the first parent's three categories become the three rows, and the first row has
// Halloween's six thumbnails.
std::vector<ParentCategory> cutList() {
  return {parent("Cut Files",
                 {category("Halloween", 6, true), category("Christmas", 6, false), category("Fall Sale", 5)}),
          parent("Layered Designs", {category("Flowers", 5, true), category("Butterflies", 4)}),
          parent("Phrases", {category("Home Signs", 5), category("Kitchen", 0)}, 300, 150)};
}

// The vertical list's rows, typed as the cut-design row class; the tests treat element 0 as the
// first category's row.
QList<CutDesignsVerticalCVCel*> rows(CutDesignsVC* screen) {
  return rowsOf<CutDesignsVerticalCVCel>(screen->VerticalCV);
}

}  // namespace

TEST(CutDesigns, ChipsAndRowsOfTheSelectedParentWithTheirSizesOnBothIdioms) {
  platform::FontRegistry::registerBundledFonts();
  BaseURL base(QStringLiteral("https://assets.example/"));
  Store store(cutList(), {});
  struct Idiom {
    platform::UserInterfaceIdiom idiom;
    QSize window;
    QSizeF parentChip;
    StripSizes sizes;
  };
  // Each idiom pairs a window size with the expected first parent-chip size (80 by 72 on a phone,
  // 120 by 72 on a pad) and the strip sizes handed to expectChipsAndRows.
  const Idiom idioms[] = {
      {platform::UserInterfaceIdiom::Phone, {390, 844}, {80, 72}, {12, 20, 26, 200, 170}},
      {platform::UserInterfaceIdiom::Pad, {820, 1180}, {120, 72}, {15, 10, 35, 285, 230}},
  };
  for (const Idiom& idiom : idioms) {
    SCOPED_TRACE(idiom.window.width());
    // Made before the harness, so the screen is built and laid out under the forced idiom for this
    // pass only.
    ForcedIdiom forced(idiom.idiom);
    Harness harness(new CutDesignsVC, idiom.window);
    CutDesignsVC* screen = harness.screen;

    EXPECT_EQ(screen->parentCatCV->numberOfItems(0), 3);
    EXPECT_EQ(titlesOf(screen->parentCatCV), QStringList({"Cut Files", "Layered Designs", "Phrases"}));
    EXPECT_EQ(screen->parentCatCV->layoutFrame(IndexPath::forItem(0)).size(), idiom.parentChip);
    // No chip has been tapped yet, so the first parent is the selected one: chip 0 has the
    // selected look and chip 1 does not.
    expectParentChipLook(cellAt<ParentCatCVCell>(screen->parentCatCV, 0), true);
    expectParentChipLook(cellAt<ParentCatCVCell>(screen->parentCatCV, 1), false);
    EXPECT_FALSE(cellAt<ParentCatCVCell>(screen->parentCatCV, 0)->iconImage->image().isNull())
        << "the icon named after the parent";

    // The screen starts on the first parent, so its categories are both the category chips and the
    // rows.
    expectChipsAndRows(screen, {"Halloween", "Christmas", "Fall Sale"}, "Cut Files", idiom.sizes);
    const QList<CutDesignsVerticalCVCel*> shown = rows(screen);
    ASSERT_EQ(shown.size(), 3);
    for (CutDesignsVerticalCVCel* row : shown) {
      EXPECT_EQ(row->seeAllBtn->layer().cornerRadius(), 5);
      // Each row reports to the screen itself; the cast to the EditTemplateDelegate base makes the
      // two pointers comparable.
      EXPECT_EQ(row->delegate.get(), static_cast<EditTemplateDelegate*>(screen));
    }
    EXPECT_EQ(shown[0]->HorizontalCV->numberOfItems(0), 6);
  }
}

// The screen keeps no copy of the list: it shows the store's list as it was when it last appeared
// (or a parent chip was tapped), and a selection beyond a newer, shorter list goes back to the first
// parent.
TEST(CutDesigns, ShowsTheStoresListAsOfItsLastAppearanceOrParentTap) {
  BaseURL base(QStringLiteral("https://assets.example/"));
  // The store is empty before the screen exists, so its first appearance finds nothing to show.
  Store store({}, {});
  Harness harness(new CutDesignsVC);
  CutDesignsVC* screen = harness.screen;
  for (platform::CollectionView* view : {screen->parentCatCV, screen->categoriesCV, screen->VerticalCV})
    EXPECT_EQ(view->numberOfItems(0), 0) << "an empty list shows nothing";

  // Changing the store alone updates no view, because the screen reads the store only when it
  // appears or a parent chip is tapped.
  Store::set(cutList(), {});
  EXPECT_EQ(screen->parentCatCV->numberOfItems(0), 0) << "not until the screen appears again";
  appearAgain(harness.navigation);
  EXPECT_EQ(titlesOf(screen->parentCatCV), QStringList({"Cut Files", "Layered Designs", "Phrases"}));

  // The third parent, with many categories, is selected; then a shorter list arrives.
  std::vector<ParentCategory> many = cutList();
  // Phrases grows from two categories to ten, so its rows reach past the screen and some of their
  // cells are not yet made when the shorter list arrives.
  for (int i = 0; i < 8; ++i) many[2].categories.push_back(category("Extra " + std::to_string(i), 3));
  Store::set(many, {});
  screen->parentCatCV->tapItem(IndexPath::forItem(2));
  ASSERT_EQ(screen->currentParentCatIndex, 2);
  // Ten rows are Home Signs, Kitchen and the eight extras, so the third category chip is "Extra
  // 0".
  EXPECT_EQ(screen->VerticalCV->numberOfItems(0), 10) << "a parent chip tap reads the store";
  EXPECT_EQ(titlesOf(screen->categoriesCV).value(2), "Extra 0");
  EXPECT_EQ(titlesOf(screen->parentCatCV).size(), 3);
  // A one-parent list arrives while parent 2 is selected; with no tap or appearance nothing is
  // reread, so the old chips and rows stay.
  Store::set({parent("Vinyl", {category("Signs", 4)})}, {});
  EXPECT_EQ(titlesOf(screen->parentCatCV), QStringList({"Cut Files", "Layered Designs", "Phrases"}));
  EXPECT_EQ(rows(screen).value(0)->catNameLbl->text(), "Home Signs");
  // Rows that scroll into view from the earlier layout have nothing left to show, and show nothing.
  const QList<CutDesignsVerticalCVCel*> shownBefore = rows(screen);
  // Scrolling 1200 down brings in rows for indexes that the one-parent list does not have; the
  // test expects each of them to be blank.
  screen->VerticalCV->setContentOffset(QPointF(0, 1200));
  int cameIntoView = 0;
  for (CutDesignsVerticalCVCel* row : rows(screen)) {
    if (shownBefore.contains(row)) continue;
    ++cameIntoView;
    EXPECT_EQ(row->catNameLbl->text().value_or(QString()), "");
    EXPECT_EQ(row->HorizontalCV->numberOfItems(0), 0);
  }
  // Without this check, a scroll that brought in no new rows would let the loop pass having
  // checked nothing.
  EXPECT_GT(cameIntoView, 0);

  // On appearing, index 2 lies past the one-parent list, so the selection falls back to 0 and the
  // single chip takes the selected look.
  appearAgain(harness.navigation);
  EXPECT_EQ(screen->currentParentCatIndex, 0);
  EXPECT_EQ(titlesOf(screen->parentCatCV), QStringList{"Vinyl"});
  expectParentChipLook(cellAt<ParentCatCVCell>(screen->parentCatCV, 0), true);
  EXPECT_EQ(titlesOf(screen->categoriesCV), QStringList{"Signs"});
  EXPECT_EQ(titlesOf(screen->VerticalCV), QStringList{"Signs"});
}

TEST(CutDesigns, ParentChipTapLogsItsTitleSelectsItAndStartsBothListsAtTheirFirstItem) {
  BaseURL base(QStringLiteral("https://assets.example/"));
  // Five parents of nine categories each give both lists room to scroll away from their start.
  std::vector<ParentCategory> five;
  for (const char* name : {"Cut Files", "Layered Designs", "Fall Sale Designs", "Phrases", "Vinyl"}) {
    std::vector<Category> categories;
    for (int i = 1; i <= 9; ++i)
      categories.push_back(category(std::string(name) + " " + std::to_string(i), 4));
    five.push_back(parent(name, std::move(categories)));
  }
  Store store(five, {});
  Harness harness(new CutDesignsVC);
  CutDesignsVC* screen = harness.screen;
  AnalyticsLog events;
  for (int tap = 1; tap <= 2; ++tap) {  // the selected chip again does it all again
    // Both lists are moved off their start before each tap, so the reset to offset zero can be
    // seen.
    screen->categoriesCV->setContentOffset(QPointF(300, 0));
    screen->VerticalCV->setContentOffset(QPointF(0, 400));
    screen->parentCatCV->tapItem(IndexPath::forItem(2));
    EXPECT_EQ(screen->currentParentCatIndex, 2);
    // The log is cumulative: after the second tap it holds the title twice, and spaces become
    // underscores.
    EXPECT_EQ(events.events(), QStringList(tap, "Fall_Sale_Designs"));
    for (int chip = 0; chip < 5; ++chip) {
      SCOPED_TRACE(chip);
      // Each chip is scrolled into view before its cell is read, because a chip off screen may
      // have no cell.
      screen->parentCatCV->scrollToItem(IndexPath::forItem(chip),
                                        platform::CollectionView::ScrollPosition::Left, false);
      expectParentChipLook(cellAt<ParentCatCVCell>(screen->parentCatCV, chip), chip == 2);
    }
    // The reset is waited for rather than checked at once, so it may be animated or come on a
    // later turn.
    ASSERT_TRUE(waitUntil([screen] {
      return screen->categoriesCV->contentOffset() == QPointF() &&
             screen->VerticalCV->contentOffset() == QPointF();
    }));
    EXPECT_EQ(titlesOf(screen->categoriesCV).value(0), "Fall Sale Designs 1");
    EXPECT_EQ(titlesOf(screen->VerticalCV).value(0), "Fall Sale Designs 1");
  }
}

// A tap on the third thumbnail of Fall Sale under Cut Files, and on thumbnails under parents whose
// names open the editor or other popups on the home screen: here always the PNG popup.
TEST(CutDesigns, EveryThumbnailOpensThePNGPopupWithItsURLsWhateverItsParentIsCalled) {
  const QString base = QStringLiteral("https://assets.example/");
  // Clears the base URL, so the first thumbnail tap has no URL to build.
  BaseURL unset(std::nullopt);
  Store store({parent("Cut Files", {category("Fall Sale", 5)}), parent("Logos", {category("Badges", 5)}),
               parent("Tumbler Wrap", {category("Summer Vibes", 4)}, 300, 150),
               parent("Monograms", {category("Floral Frames", 4)})},
              {});
  Harness harness(new CutDesignsVC);
  CutDesignsVC* screen = harness.screen;
  AnalyticsLog events;

  // No base URL yet: nothing appears, though the tap is remembered.
  tapThumbnail(rows(screen).at(0), 2);
  EXPECT_EQ(screen->presentedViewController(), nullptr);
  EXPECT_EQ(screen->templateNumb, 3);
  setAssetBaseURL(base);

  struct Case {
    int parent;
    QString parentPath, categoryPath;
  };
  // Path parts replace each space with '+', so "Tumbler Wrap" becomes "Tumbler+Wrap"; parent is
  // the chip index tapped.
  const Case cases[] = {{0, "Cut+Files", "Fall+Sale"},
                        {1, "Logos", "Badges"},
                        {2, "Tumbler+Wrap", "Summer+Vibes"},
                        {3, "Monograms", "Floral+Frames"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parentPath.toStdString());
    screen->parentCatCV->tapItem(IndexPath::forItem(c.parent));
    tapThumbnail(rows(screen).at(0), 2);
    auto* popup = qobject_cast<SavePNGPopupVC*>(screen->presentedViewController());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->parentCatName, screen->paretCatName);
    EXPECT_EQ(popup->catName, screen->catName);
    EXPECT_EQ(popup->templateNumb, 3);
    const QString folder = base + "TemplatesForAllAssets/Templates/" + c.parentPath + "/" + c.categoryPath;
    EXPECT_EQ(popup->imageUrl, folder + "/Thumbnails/3.png");
    EXPECT_EQ(popup->pngPath, folder + "/PNGs/3.png");
    EXPECT_EQ(popup->delegate.get(), static_cast<SavePNGDelegate*>(screen));
    EXPECT_EQ(popup->modalPresentationStyle(), platform::ModalPresentationStyle::OverCurrentContext);
    // The popup is dismissed and its removal awaited, so the next case's tap starts with nothing
    // presented.
    screen->dismiss(false);
    ASSERT_TRUE(waitUntil([screen] { return screen->presentedViewController() == nullptr; }));
  }
  // The names of the last tapped thumbnail stay on the screen after its popup is gone.
  EXPECT_EQ(screen->paretCatName, "Monograms");
  EXPECT_EQ(screen->catName, "Floral Frames");
  screen->parentCatCV->tapItem(IndexPath::forItem(0));
  tapThumbnail(rows(screen).at(0), 2);
  auto* popup = qobject_cast<SavePNGPopupVC*>(screen->presentedViewController());
  ASSERT_NE(popup, nullptr);
  // The popup's names keep their spaces; only the URL parts use '+'.
  EXPECT_EQ(popup->parentCatName, "Cut Files") << "blanks kept";
  EXPECT_EQ(popup->catName, "Fall Sale");
  EXPECT_EQ(events.events(), QStringList({"Cut_Files", "Logos", "Tumbler_Wrap", "Monograms", "Cut_Files"}))
      << "only the parent chip taps log events";
  screen->dismiss(false);
  waitUntil([screen] { return screen->presentedViewController() == nullptr; });
}

// Edit opens the design's image as a sticker; Save stores its PNG under the names the catalogue
// gives, shares it from the category chips on a tablet, and shares the stored file the second time.
TEST(CutDesigns, PopupEditOpensTheImageAndSaveStoresThePNGOnceThenSharesTheCopy) {
  // The pad idiom makes Save share from the category chips rather than from another anchor.
  ForcedIdiom pad(platform::UserInterfaceIdiom::Pad);
  testenv::LoopbackHttpServer server;
  const QString remote = QStringLiteral("/TemplatesForAllAssets/Templates/Cut+Files/Fall+Sale/PNGs/3.png");
  const QByteArray png = testenv::pngBytes(Qt::darkGreen, QSize(60, 60));
  server.route(remote, png);
  server.route("/TemplatesForAllAssets/Templates/Cut+Files/Fall+Sale/Thumbnails/3.png",
               testenv::pngBytes(Qt::green, QSize(60, 60)));
  BaseURL base(server.baseUrl().toString());
  // The saved copy uses plain names in the documents folder: parent, category, PNGs, then the
  // design number.
  const QString saved = platform::DocumentsFolder::path().value() + "/Cut Files/Fall Sale/PNGs/3.png";
  // Removing any earlier copy makes this run's first Save download and store the PNG.
  QFile::remove(saved);
  Store store({parent("Cut Files", {category("Fall Sale", 5)})}, {});
  sharing_test::LauncherScope launcher;
  Harness harness(new CutDesignsVC, QSize(820, 1180));
  CutDesignsVC* screen = harness.screen;
  // Each call opens a fresh popup for the third thumbnail of the first row.
  auto popup = [&] { return popupFor(screen, rows(screen).at(0), 2); };

  SavePNGPopupVC* edit = popup();
  ASSERT_NE(edit, nullptr);
  edit->editbtnPressed();
  EditorVC* editor = pushedEditor(harness.navigation);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->parentCatName, "Cut Files");
  EXPECT_EQ(editor->catName, "Fall Sale");
  EXPECT_EQ(editor->templateNumb, 3);
  EXPECT_EQ(editor->thumbnailUrl, server.baseUrl().toString() +
                                      "TemplatesForAllAssets/Templates/Cut+Files/Fall+Sale/Thumbnails/3.png");
  EXPECT_FALSE(editor->isJsonTypeTemplate);
  EXPECT_FALSE(editor->isFromBackgrounds) << "a cut design opens as a sticker";
  // The test waits for the template to load before popping, so the editor is closed only after its
  // load has finished.
  ASSERT_TRUE(waitUntil([editor] { return editor->isTemplateLoaded; }));
  harness.navigation->popViewController(false);
  ASSERT_TRUE(waitUntil([screen] { return screen->isAppeared(); }));

  // The hit counter on the remote PNG lets the helper tell a download from a share of the stored
  // copy; the category chips are passed as the expected share anchor.
  expectSavedOnceThenShared(
      screen, harness.console, popup, saved, png, [&] { return server.hits(remote); }, screen->categoriesCV);
}
