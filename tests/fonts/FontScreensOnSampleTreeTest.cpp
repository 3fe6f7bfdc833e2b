// Both font tabs and the preview on the generated sample tree, on phone and tablet sizes, with
// screenshots; the preview draws the downloaded file; and the screens fit every window from a small
// phone to a large desktop.
#include <gtest/gtest.h>

#include "fonts/FontsVC.h"
#include "fonts/FontsVCCVCell.h"
#include "fonts/MonogramFontVC.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/platform/ui/FontFaces.h"
#include "tests/support/TestEnvironment.h"

using namespace fonttest;

namespace {

// The asset directory as a file URL; the trailing slash lets relative asset paths be appended to
// it.
QString sampleTree() { return QUrl::fromLocalFile(QDir(TAVRIN_ASSETS_DIR).absolutePath()).toString() + "/"; }

// True once every visible font cell shows its thumbnail.
bool thumbnailsShown(FontCatalogueVC* screen) {
  // Lays out first, so that visibleCells is current. An empty list counts as not shown, and each
  // cell needs both an image and a hidden loader.
  screen->collectionView->layoutIfNeeded();
  const auto cells = screen->collectionView->visibleCells();
  if (cells.isEmpty()) return false;
  for (platform::CollectionViewCell* cell : cells) {
    auto* font = static_cast<FontsVCCVCell*>(cell);
    if (font->thunbnailImage->image().isNull() || !font->loaderIcon->isHidden()) return false;
  }
  return true;
}

// Every direct part of `screen`'s view lies inside it.
void expectInside(platform::ViewController* screen, const QList<QWidget*>& parts) {
  // Each part's rectangle is mapped into the screen's view coordinates, then must fit inside the
  // view and have a positive size.
  const QRect bounds = screen->view()->rect();
  for (QWidget* part : parts) {
    ASSERT_NE(part, nullptr);
    const QRect r(part->mapTo(screen->view(), QPoint(0, 0)), part->size());
    EXPECT_TRUE(bounds.contains(r)) << part->metaObject()->className() << " at " << r.x() << "," << r.y()
                                    << " " << r.width() << "x" << r.height() << " in " << bounds.width()
                                    << "x" << bounds.height();
    EXPECT_GT(r.width(), 0);
    EXPECT_GT(r.height(), 0);
  }
}

}  // namespace

TEST(FontScreensOnSampleTree, TabsShowTheirListsWithThumbnailsAndATapPreviewsTheFont) {
  FontEnvironment env;
  setAssetBaseURL(sampleTree());
  struct Size {
    const char* name;
    QSize window;
  };
  for (const Size& size : {Size{"phone", {390, 844}}, Size{"tablet", {820, 1180}}}) {
    SCOPED_TRACE(size.name);
    {
      CatalogueHarness<MonogramFontVC> monograms(size.window);
      ASSERT_TRUE(waitUntil([&] { return monograms.screen->parentCV->numberOfItems(0) > 0; }));
      ASSERT_TRUE(waitUntil([&] { return thumbnailsShown(monograms.screen); }));
      testenv::saveScreen(&monograms.window, QStringLiteral("monograms-%1").arg(size.name));
    }
    CatalogueHarness<FontsVC> fonts(size.window);
    ASSERT_TRUE(waitUntil([&] { return fonts.screen->parentCV->numberOfItems(0) > 0; }));
    ASSERT_TRUE(waitUntil([&] { return thumbnailsShown(fonts.screen); }));
    testenv::saveScreen(&fonts.window, QStringLiteral("fonts-%1").arg(size.name));

    fonts.screen->collectionView->tapItem(platform::IndexPath::forItem(0));
    ASSERT_TRUE(waitUntil([&] { return fonts.preview() && fonts.preview()->isAppeared(); }));
    ShareFontVC* preview = fonts.preview();
    ASSERT_TRUE(preview->previewPostScriptName.has_value());
    // The preview must draw the file found at the local path of its URL.
    EXPECT_TRUE(fontfaces::drawsFile(preview->textView->font(), readFile(preview->url->toLocalFile())));
    preview->colorCV->tapItem(platform::IndexPath::forItem(1));
    // A predicate that is never true turns this into a plain 400 ms wait.
    waitUntil([] { return false; }, 400);  // the push has settled
    testenv::saveScreen(&fonts.window, QStringLiteral("font-preview-%1").arg(size.name));
  }
}

// The classic monograms are URW fonts that the system also holds as Type 1 files, under the same
// family, style and PostScript name: the preview draws the downloaded OpenType file.
TEST(FontScreensOnSampleTree, ClassicMonogramsPreviewTheDownloadedFile) {
  FontEnvironment env;
  setAssetBaseURL(sampleTree());
  CatalogueHarness<MonogramFontVC> monograms;
  ASSERT_TRUE(waitUntil([&] { return monograms.screen->parentCV->numberOfItems(0) > 1; }));
  // The test relies on the second category of the sample tree being Classic.
  ASSERT_EQ(monograms.screen->fontData.at(1).fontName, "Classic");
  monograms.screen->parentCV->tapItem(platform::IndexPath::forItem(1));
  ASSERT_TRUE(waitUntil([&] { return monograms.screen->parentCatIndex == 1; }));
  const std::vector<FontList>& fonts = monograms.screen->fontData.at(1).fontList;
  for (const char* name : {"NimbusRoman-Bold", "URWBookman-Demi"}) {
    SCOPED_TRACE(name);
    const auto font =
        std::find_if(fonts.begin(), fonts.end(), [&](const FontList& f) { return f.fontName == name; });
    ASSERT_NE(font, fonts.end());
    // The font's row is its distance from the start of the category's list.
    monograms.screen->collectionView->tapItem(platform::IndexPath::forItem(int(font - fonts.begin())));
    ASSERT_TRUE(waitUntil([&] { return monograms.preview() && monograms.preview()->isAppeared(); }));
    ShareFontVC* preview = monograms.preview();
    EXPECT_EQ(preview->previewPostScriptName, name);
    EXPECT_TRUE(fontfaces::drawsFile(preview->textView->font(), readFile(preview->url->toLocalFile())));
    // Pops without animation and waits for the list to reappear before the next tap.
    monograms.navigation->popViewController(false);
    ASSERT_TRUE(waitUntil([&] { return monograms.screen->isAppeared(); }));
  }
}

TEST(FontScreensOnSampleTree, ScreensFitEveryWindowSize) {
  FontEnvironment env;
  setAssetBaseURL(sampleTree());
  for (const QSize window :
       {QSize(360, 640), QSize(390, 844), QSize(820, 1180), QSize(1440, 900), QSize(2560, 1440)}) {
    SCOPED_TRACE(QStringLiteral("%1x%2").arg(window.width()).arg(window.height()).toStdString());
    CatalogueHarness<MonogramFontVC> monograms(window);
    ASSERT_TRUE(waitUntil([&] { return monograms.screen->parentCV->numberOfItems(0) > 0; }));
    expectInside(monograms.screen, {monograms.screen->parentCV, monograms.screen->collectionView});
    monograms.screen->collectionView->layoutIfNeeded();
    const double listWidth = monograms.screen->collectionView->boundsSize().width();
    // The first monogram cell must end within the list's width.
    EXPECT_LE(monograms.screen->collectionView->layoutFrame(platform::IndexPath::forItem(0)).right(),
              listWidth);

    monograms.screen->collectionView->tapItem(platform::IndexPath::forItem(0));
    ASSERT_TRUE(waitUntil([&] { return monograms.preview() && monograms.preview()->isAppeared(); }));
    ShareFontVC* preview = monograms.preview();
    expectInside(preview, {preview->parentTextView, preview->caseSegments, preview->sizeSliderView,
                           preview->colorCV, preview->shareBtn});
  }
}
