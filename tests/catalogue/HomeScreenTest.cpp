// The home screen's chips and rows: what they show, their sizes on both idioms, the taps on
// parent chips and thumbnails, and the bar.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QTest>

#include "catalogue/CatalogueStrips.h"
#include "catalogue/CategoriesCVCell.h"
#include "catalogue/ParentCatCVCell.h"
#include "catalogue/PopupVC.h"
#include "catalogue/SavePNGPopupVC.h"
#include "catalogue/TumberWrapPopupVC.h"
#include "common/AppFonts.h"
#include "editor/EditorVC.h"
#include "platform/core/Bundle.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ShareSheet.h"
#include "tests/catalogue/CatalogueTestSupport.h"
#include "tests/catalogue/StoreScreensTestSupport.h"
#include "tests/support/TestEnvironment.h"

using namespace cataloguetest;
using platform::CollectionView;
using platform::IndexPath;

namespace {

// Lays out the parent strip first so that `cellForItem` can return the chip's cell; `qobject_cast`
// gives null when that cell is absent or is not a `ParentCatCVCell`.
ParentCatCVCell* parentChip(HomeVC* home, int item) {
  home->parentCatCV->layoutIfNeeded();
  return qobject_cast<ParentCatCVCell*>(home->parentCatCV->cellForItem(IndexPath::forItem(item)));
}

// The `ASSERT_NE` here leaves only this helper, not the calling test, so a missing chip ends the
// checks on it while the test goes on. A home parent chip must also carry a template icon image.
void expectSelected(ParentCatCVCell* chip, bool selected) {
  ASSERT_NE(chip, nullptr);
  storetest::expectParentChipLook(chip, selected);
  EXPECT_TRUE(chip->iconImage->image().isTemplate()) << "every home parent has its icon";
}

}  // namespace

TEST(HomeScreen, ChipsAndRowsOfTheSelectedParentWithTheirSizesOnBothIdioms) {
  platform::FontRegistry::registerBundledFonts();
  struct Idiom {
    platform::UserInterfaceIdiom idiom;
    QSize window;
    QSizeF parentChip;
    double chipPoints, chipExtraWidth, chipHeight, rowHeight;
  };
  // Each entry gives the window size, the size of a parent chip, the chip font's points, the width
  // added to the title's advance, the chip height and the row height. For example, a phone
  // category chip is the title's width in 13-pixel Poppins plus 20, by 26 high, and its rows are
  // 205 high.
  const Idiom idioms[] = {
      {platform::UserInterfaceIdiom::Phone, {390, 844}, {85, 72}, 13, 20, 26, 205},
      {platform::UserInterfaceIdiom::Pad, {820, 1180}, {120, 76}, 15, 10, 35, 280},
  };
  for (const Idiom& idiom : idioms) {
    // The window width (390 or 820) tells the two passes apart in failure output.
    SCOPED_TRACE(idiom.window.width());
    // The forced idiom lasts only for this pass of the loop, so each pass builds its screen under
    // its own idiom.
    testenv::ForcedIdiom forced(idiom.idiom);
    BundledHome started(idiom.window);
    HomeVC* home = started.home();

    // The bundled list has seven parents. The first, Logos, starts selected, and its three
    // categories fill both the chips and the rows.
    ASSERT_EQ(home->parentCategores.size(), 7u);
    EXPECT_EQ(home->parentCatCV->numberOfItems(0), 7);
    EXPECT_EQ(home->categoriesCV->numberOfItems(0), 3) << "the Logos categories";
    EXPECT_EQ(home->VerticalCV->numberOfItems(0), 3);

    EXPECT_EQ(home->parentCatCV->layoutFrame(IndexPath::forItem(0)).size(), idiom.parentChip);
    ParentCatCVCell* logos = parentChip(home, 0);
    expectSelected(logos, true);
    EXPECT_EQ(logos->catNameLbl->text(), "Logos");
    expectSelected(parentChip(home, 1), false);
    EXPECT_EQ(parentChip(home, 1)->catNameLbl->text(), "Tumbler Wraps");

    // The chips must be laid out before `cellForItem` is asked for them below.
    home->categoriesCV->layoutIfNeeded();
    const QFont poppins = poppinsRegular(idiom.chipPoints);
    // A point of the interface is a layout pixel.
    QFont measured = poppins;
    // Layout works in pixels, so the metrics font takes the point value as a pixel size. On a
    // phone that is 13 points measured as 13 pixels.
    measured.setPixelSize(int(idiom.chipPoints));
    for (int i = 0; i < 3; ++i) {
      auto* chip = qobject_cast<CategoriesCVCell*>(home->categoriesCV->cellForItem(IndexPath::forItem(i)));
      ASSERT_NE(chip, nullptr);
      const QString title =
          QString::fromStdString(home->parentCategores[0].categories[std::size_t(i)].catTitle);
      EXPECT_EQ(chip->catNameLbl->text(), title);
      EXPECT_EQ(chip->catNameLbl->textColor(), QColor(Qt::white));
      EXPECT_EQ(chip->catNameLbl->font().family(), poppins.family())
          << "drawn in the font it was measured in";
      EXPECT_EQ(chip->layer().backgroundColor(), CatalogueStrips::accent());
      EXPECT_EQ(chip->layer().cornerRadius(), 4);
      // The chip is the title's horizontal advance plus the idiom's extra width, by the fixed chip
      // height. A title 60 pixels wide on a pad gives 70 by 35.
      EXPECT_EQ(
          home->categoriesCV->layoutFrame(IndexPath::forItem(i)).size(),
          QSizeF(QFontMetricsF(measured).horizontalAdvance(title) + idiom.chipExtraWidth, idiom.chipHeight));
    }

    const QList<VerticalCVCell*> rows = visibleRows(home);
    ASSERT_EQ(rows.size(), 3);
    for (VerticalCVCell* row : rows) {
      // A row spans the whole width of the vertical list, and its height is the idiom's row height
      // cut to an int.
      EXPECT_EQ(row->size(), QSize(home->VerticalCV->boundsSize().width(), int(idiom.rowHeight)));
      EXPECT_EQ(row->parentCategory->categoryName, "Logos");
      EXPECT_EQ(row->seeAllBtn->layer().cornerRadius(), 5);
    }
    EXPECT_EQ(rows[0]->catNameLbl->text(), "Badges & Emblems");
    EXPECT_FALSE(rows[0]->newTag->isHidden()) << "isNew true";
    EXPECT_TRUE(rows[1]->newTag->isHidden()) << "isNew false";
  }
}

TEST(HomeScreen, AbsentNewFlagHidesTheTagWhateverTheReusedRowShowed) {
  BundledHome started;
  HomeVC* home = started.home();
  auto listWith = [](std::optional<bool> isNew) {
    ParentCategory parent;
    parent.categoryName = parent.categoryTitle = "Logos";
    parent.thumbnailWidth = parent.thumbnailHeight = 150;
    Category category;
    category.catName = category.catTitle = "Badges";
    category.count = 2;
    category.isNew = isNew;
    parent.categories.push_back(category);
    return std::vector<ParentCategory>{parent};
  };
  // Each step pairs the `isNew` value with whether the tag must be hidden. The third step shows
  // the tag, so the fourth proves that an absent flag hides it again on a row that showed it.
  const std::pair<std::optional<bool>, bool> steps[] = {
      {false, true}, {std::nullopt, true}, {true, false}, {std::nullopt, true}};
  for (const auto& [isNew, hidden] : steps) {
    home->applyCatalogue(listWith(isNew), {}, {});
    const QList<VerticalCVCell*> rows = visibleRows(home);
    ASSERT_EQ(rows.size(), 1);
    // The failure message prints -1 for an absent flag and 0 or 1 otherwise.
    EXPECT_EQ(rows[0]->newTag->isHidden(), hidden) << (isNew ? int(*isNew) : -1);
  }
}

TEST(HomeScreen, ParentChipTapSelectsItLogsItsTitleAndStartsBothListsAtTheirFirstItem) {
  BundledHome started;
  HomeVC* home = started.home();
  // The chips are scrolled once, before the loop, so only the first tap has to bring them back.
  // The rows are scrolled again in each pass.
  home->categoriesCV->setContentOffset(QPointF(200, 0));
  AnalyticsLog events;
  for (int tap = 0; tap < 2; ++tap) {  // the selected chip again does it all again
    home->VerticalCV->setContentOffset(QPointF(0, 100));
    home->parentCatCV->tapItem(IndexPath::forItem(1));
    EXPECT_EQ(home->currentParentCatIndex, 1);
    // The title is logged on every tap, including the repeat on the chip that is already selected,
    // with spaces turned to underscores.
    EXPECT_EQ(events.events().size(), qsizetype(tap + 1));
    EXPECT_EQ(events.events().last(), "Tumbler_Wraps");
    expectSelected(parentChip(home, 1), true);
    expectSelected(parentChip(home, 0), false);
    EXPECT_EQ(home->categoriesCV->numberOfItems(0), 2);
    EXPECT_EQ(home->VerticalCV->numberOfItems(0), 2);
    // Both offsets are polled until they reach the origin, not checked at once after the tap.
    EXPECT_TRUE(waitUntil([home] {
      return home->categoriesCV->contentOffset() == QPointF() &&
             home->VerticalCV->contentOffset() == QPointF();
    }));
  }
  const QList<VerticalCVCell*> rows = visibleRows(home);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0]->subCategory->catName, "Summer Vibes");
  // A Tumbler Wraps row is its thumbnail height, 150, plus 55, and the phone item adds 20 to that
  // height, giving 170.
  EXPECT_EQ(rows[0]->size().height(), 150 + 55);
  EXPECT_EQ(rows[0]->thumbnailSize(), QSizeF(320, 170));
}

TEST(HomeScreen, LogosThumbnailOpensTheEditorOnItsTemplate) {
  BundledHome started;
  HomeVC* home = started.home();
  AnalyticsLog events;
  // The second Logos row is Script. Item 1 is template 2, because templates are numbered from one.
  VerticalCVCell* script = visibleRows(home).at(1);
  script->HorizontalCV->layoutIfNeeded();
  platform::CollectionViewCell* cell = script->HorizontalCV->cellForItem(IndexPath::forItem(1));
  ASSERT_NE(cell, nullptr);
  // This is a real mouse click at the cell's centre, mapped into the viewport's coordinates, so
  // the tap goes through event handling instead of `tapItem`.
  QTest::mouseClick(script->HorizontalCV->viewport(), Qt::LeftButton, Qt::NoModifier,
                    cell->mapTo(script->HorizontalCV->viewport(), cell->rect().center()));
  // Lets the push onto the navigation stack finish before the top controller is read.
  testenv::drainEvents();

  auto* editor = dynamic_cast<EditorVC*>(started.harness.navigation->topViewController());
  ASSERT_NE(editor, nullptr) << "a tap on a logo design opens the editor";
  EXPECT_EQ(home->paretCatName, "Logos");
  EXPECT_EQ(home->catName, "Script");
  EXPECT_EQ(home->templateNumb, 2);
  EXPECT_EQ(editor->parentCatName, "Logos");
  EXPECT_EQ(editor->catName, "Script");
  EXPECT_EQ(editor->templateNumb, 2);
  // The editor's thumbnail URL is the base URL followed by the template path for the parent, the
  // category and the number.
  EXPECT_EQ(editor->thumbnailUrl,
            started.tree.baseURL() + "TemplatesForAllAssets/Templates/Logos/Script/Thumbnails/2.png");
  EXPECT_TRUE(editor->isJsonTypeTemplate);
  EXPECT_EQ(editor->templateType, TemplateType::Logos);
  EXPECT_TRUE(started.harness.navigation->hidesBottomBarWhenPushed());
  // A template tap logs one event, named parent_category_Edit.
  EXPECT_EQ(events.events(), QStringList{"Logos_Script_Edit"});
  // The template document is built after the push, so the test polls for it before looking at the
  // editor's subviews.
  ASSERT_TRUE(waitUntil([&] { return editor->isTemplateLoaded; })) << "the editor builds ScriptJson2";
  EXPECT_FALSE(editor->mainView->subviews().empty());

  // Back on the home screen, the bar is there again, without its hairline.
  started.harness.navigation->setNavigationBarHidden(true);
  // The bar is hidden and its hairline shown before the pop, so the checks after the home screen
  // reappears prove that the screen itself restores both on appearing.
  started.harness.navigation->navigationBar()->hairline()->show();
  started.harness.navigation->popViewController(false);
  ASSERT_TRUE(waitUntil([&] { return home->isAppeared(); }));
  EXPECT_FALSE(started.harness.navigation->isNavigationBarHidden());
  EXPECT_TRUE(started.harness.navigation->navigationBar()->hairline()->isHidden());
}

TEST(HomeScreen, OtherThumbnailsOpenThePopupTheirParentCalls) {
  BundledHome started;
  HomeVC* home = started.home();
  struct Case {
    int parent;
    const char* parentName;
    const char* popup;
  };
  // Each case gives the parent index to tap, the name the home screen then stores, and the class
  // of popup it must present. The stored name can differ from the chip's title: "Tumbler Wrap"
  // against "Tumbler Wraps".
  const Case cases[] = {{1, "Tumbler Wrap", "TumberWrapPopupVC"},
                        {2, "Cut Files", "PopupVC"},
                        {3, "Monograms", "PopupVC"},
                        {4, "Insta Post", "SavePNGPopupVC"},
                        {6, "Shirt Designs", "SavePNGPopupVC"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parentName);
    home->parentCatCV->tapItem(IndexPath::forItem(c.parent));
    VerticalCVCell* row = visibleRows(home).at(0);
    // The first row's strip fills only after the parent tap, so the test waits for items before
    // tapping one.
    ASSERT_TRUE(waitUntil([row] { return row->HorizontalCV->numberOfItems(0) > 0; }));
    row->HorizontalCV->tapItem(IndexPath::forItem(0));
    platform::ViewController* popup = home->presentedViewController();
    ASSERT_NE(popup, nullptr);
    // The popup is identified by its Qt class name.
    EXPECT_STREQ(popup->metaObject()->className(), c.popup);
    EXPECT_EQ(home->paretCatName, c.parentName);
    home->dismiss(false);
    // Each case dismisses its popup and waits for it to go, so the next case presents on a bare
    // home screen.
    ASSERT_TRUE(waitUntil([home] { return home->presentedViewController() == nullptr; }));
  }
  // Without a base URL nothing opens, though the tapped design is remembered.
  resetAssetBaseURL();
  visibleRows(home).at(0)->HorizontalCV->tapItem(IndexPath::forItem(2));
  testenv::drainEvents();
  EXPECT_EQ(home->presentedViewController(), nullptr);
  // Item 2 is remembered as template 3, numbered from one.
  EXPECT_EQ(home->templateNumb, 3);
}

TEST(HomeScreen, PopupAnswersOpenTheImageInTheEditorOrSaveAndShareTheFile) {
  testenv::ForcedIdiom pad(platform::UserInterfaceIdiom::Pad);
  BundledHome started(QSize(820, 1180));
  HomeVC* home = started.home();
  home->parentCatCV->tapItem(IndexPath::forItem(4));  // Insta Post: the PNG popup
  VerticalCVCell* row = visibleRows(home).at(0);
  ASSERT_TRUE(waitUntil([row] { return row->HorizontalCV->numberOfItems(0) > 0; }));
  row->HorizontalCV->tapItem(IndexPath::forItem(0));
  auto* popup = qobject_cast<SavePNGPopupVC*>(home->presentedViewController());
  ASSERT_NE(popup, nullptr);
  // The popup must have appeared before its edit answer is sent.
  ASSERT_TRUE(waitUntil([popup] { return popup->isAppeared(); }));
  popup->editbtnPressed();
  EditorVC* editor = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    return (editor = qobject_cast<EditorVC*>(started.harness.navigation->topViewController())) != nullptr;
  }));
  // For Insta Post with Real Estate, the reported category is the longer name "Real Estate Insta
  // Posts".
  EXPECT_EQ(editor->catName, "Real Estate Insta Posts");
  EXPECT_FALSE(editor->isJsonTypeTemplate) << "the design's image, not a template document";
  EXPECT_FALSE(editor->isFromBackgrounds);
  started.harness.navigation->popViewController(false);
  ASSERT_TRUE(waitUntil([home] { return home->isAppeared(); }));

  // The PNG source is a file URL to a bundled Logos thumbnail; it serves as the download source
  // for the save answers.
  const QString png = QUrl::fromLocalFile(started.tree.path() +
                                          "/TemplatesForAllAssets/Templates/Logos/Badges/Thumbnails/1.png")
                          .toString();
  QFile svgFile(started.tree.path() + "/design.svg");
  ASSERT_TRUE(svgFile.open(QIODevice::WriteOnly));
  // A minimal 8 by 8 SVG written into the tree is the source for the SVG answer.
  svgFile.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"/>");
  svgFile.close();
  const QString svg = QUrl::fromLocalFile(svgFile.fileName()).toString();
  struct Case {
    // Each case holds the answer method to call, the file expected under Documents/Cut
    // Files/Birthday, and the URL it is copied from.
    void (HomeVC::*answer)(const QString&, const QString&, const QString&, const QString&);
    QString saved;
    QString source;
  };
  const Case cases[] = {{&HomeVC::savePNG, "PNGs/1.png", png},
                        {&HomeVC::saveSVG, "SVGs/1.svg", svg},
                        {&HomeVC::saveThumbnail, "Thumbnails/1.png", png},
                        {&HomeVC::saveTumberWrap, "PNGs/2.png", png}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved.toStdString());
    (home->*c.answer)("Cut Files", "Birthday", c.saved.section('/', 1).section('.', 0, 0), c.source);
    platform::ActivityViewController* sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      return (sheet = qobject_cast<platform::ActivityViewController*>(home->presentedViewController())) &&
             sheet->isAppeared();
    }));
    // The share sheet is anchored to the category chips.
    EXPECT_EQ(sheet->sourceView(), home->categoriesCV.data()) << "hung from the category chips";
    // The saved file lands at Documents/parent/category/ followed by the case's subfolder and
    // name.
    EXPECT_TRUE(QFile::exists(*platform::DocumentsFolder::path() + "/Cut Files/Birthday/" + c.saved));
    sheet->cancel();
    ASSERT_TRUE(waitUntil([home] { return home->presentedViewController() == nullptr; }));
  }
}

// The home screen on the generated sample tree, as the app shows it: the downloaded list (with its
// extra category) and every visible thumbnail loaded, on a phone and on a tablet, then with the
// second parent selected.
TEST(HomeScreen, PicturesOnTheSampleTreeOnPhoneAndTablet) {
  platform::FontRegistry::registerBundledFonts();
  // True only when rows are shown, each row shows at least one thumbnail, and every shown
  // thumbnail is loaded. `loadedThumbnails` returns the loaded count and writes the shown count.
  auto thumbnailsLoaded = [](HomeVC* home) {
    const QList<VerticalCVCell*> rows = visibleRows(home);
    if (rows.isEmpty()) return false;
    for (VerticalCVCell* row : rows) {
      int shown = 0;
      if (loadedThumbnails(row, &shown) != shown || shown == 0) return false;
    }
    return true;
  };
  for (const testenv::IdiomWindow& idiom : testenv::kPhoneAndTablet) {
    SCOPED_TRACE(idiom.name);
    testenv::ForcedIdiom forced(idiom.idiom);
    BasicHomeHarness<HomeVC> harness(
        QUrl::fromLocalFile(QStringLiteral(TAVRIN_ASSETS_DIR "/RemoteConfig.json")), idiom.window);
    HomeVC* home = harness.home;
    // Pumpkin Spice appears only once the downloaded list has replaced the bundled one.
    auto hasPumpkinSpice = [home] {
      for (const ParentCategory& parent : home->parentCategores)
        for (const Category& category : parent.categories)
          if (category.catName == "Pumpkin Spice") return true;
      return false;
    };
    ASSERT_TRUE(waitUntil(hasPumpkinSpice)) << "the downloaded sample list replaces the bundled one";
    // The screenshot also waits for the overlay to be hidden.
    ASSERT_TRUE(waitUntil([&] { return thumbnailsLoaded(home) && !harness.overlayShown(); }));
    testenv::saveScreen(&harness.window, QStringLiteral("home-%1").arg(idiom.name));

    home->parentCatCV->tapItem(IndexPath::forItem(1));
    ASSERT_TRUE(waitUntil([&] {
      // `value(0)` yields null on an empty list, so the poll never indexes past the end before the
      // rows exist.
      return visibleRows(home).value(0) && visibleRows(home)[0]->subCategory->catName == "Pumpkin Spice";
    }));
    ASSERT_TRUE(waitUntil([&] { return thumbnailsLoaded(home); }));
    testenv::saveScreen(&harness.window, QStringLiteral("home-second-parent-%1").arg(idiom.name));
  }
}
