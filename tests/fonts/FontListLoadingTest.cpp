// The font list of both catalogue screens: downloaded into its landing file, or taken from the
// app's resources when offline or when the download fails; the chips and the font cells.
#include <gtest/gtest.h>

#include "catalogue/CategoriesCVCell.h"
#include "fonts/FontsVC.h"
#include "fonts/FontsVCCVCell.h"
#include "fonts/MonogramFontVC.h"
#include "models/FontListMapper.h"
#include "platform/core/Bundle.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/Image.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/support/FileModes.h"
#include "tests/support/TestEnvironment.h"

using namespace fonttest;

namespace {

const QString kMonogramListPath = QStringLiteral("/TemplatesForAllAssets/MongramFonts.json");

// Three categories with 3, 1 and 0 fonts; the empty one must still get a chip, so every screen
// here waits for 3 chips and the third selection shows no cells.
const QByteArray kServedList = fontListJson({
    {"Script Fonts",
     "Script",
     {{"Great Vibes", "Great Vibes"}, {"Pacifico", "Pacifico"}, {"Satisfy", "Satisfy"}}},
    {"Serif", "Serif", {{"Lora", "Lora"}}},
    {"Empty", "Nothing yet", {}},
});

// Counts the categories of a bundled list resource; a resource path that cannot be found becomes
// an empty QString before reading.
int bundledCategoryCount(const QString& resource) {
  const QByteArray bytes =
      readFile(platform::Bundle::pathForResource(resource, QStringLiteral("json")).value_or(QString()));
  auto decoded = FontListMapper::decode(std::string_view(bytes.constData(), std::size_t(bytes.size())));
  return decoded ? int(decoded->fontsCateegories.size()) : -1;
}

}  // namespace

// Each pass builds a new screen in the same environment, so the second load finds the first load's
// landing file; with umask 027 the rewritten file must get mode 0666 & ~027 = 0640.
TEST(FontList, DownloadedListIsShownAndItsLandingFileReplacedOnEveryLoad) {
  FontEnvironment env;
  env.server.route(kFontListPath, kServedList);
  testenv::UmaskScope umask(027);
  for (int load = 1; load <= 2; ++load) {
    SCOPED_TRACE(load);
    CatalogueHarness<FontsVC> harness;
    ASSERT_TRUE(harness.waitForChips(3));
    EXPECT_EQ(harness.screen->collectionView->numberOfItems(0), 3) << "the first category is selected";
    EXPECT_EQ(readFile(env.documentsFile("FontList-V1.json")), kServedList);
    EXPECT_EQ(testenv::fileMode(env.documentsFile("FontList-V1.json")), 0640) << "the umask's mode";
    // The hit count equals the load number (1, then 2), so a landing file already present never
    // replaces a fresh request.
    EXPECT_EQ(env.server.hits(kFontListPath), load);
    // The existing-file message appears on load 2 only, since load 1 starts with no landing file.
    EXPECT_EQ(harness.console.contains("File already exists in local directory."), load == 2)
        << "every load downloads anew and replaces the earlier landing file";
    EXPECT_TRUE(waitUntil([&] { return !harness.overlayShown(); }));
  }
}

// Each failing answer must leave the landing file as it was and show the bundled list, with at
// most one console line that says why.
TEST(FontList, FailedDownloadOrAnswerThatIsNoListKeepsTheEarlierFileAndFallsBackToTheBundledList) {
  FontEnvironment env;
  const QString notAList = "Download failed: The downloaded list is not valid: ";
  const struct {
    const char* folder;
    int status;
    QByteArray body;
  } answers[] = {
      {"error", 404, "<html>Not here</html>"},
      {"garbage", 200, "<html>a page</html>"},
      {"types", 200, R"({"FontsCateegories": [{"fontName": 7, "fontTitle": "Script", "fontList": []}]})"},
      {"nested", 200, QByteArray(100000, '[') + QByteArray(100000, ']')},
  };
  // Every answer is served under its own folder, so a case picks its answer just by the base URL
  // it sets.
  for (const auto& answer : answers)
    env.server.route(QStringLiteral("/%1/TemplatesForAllAssets/FontList-V1.json").arg(answer.folder),
                     answer.body, answer.status);
  const QString base = env.server.baseUrl().toString();
  // Counted through the same decoder the app uses; -1 for a resource that is absent or does not
  // decode fails the assertion below instead of waiting for zero chips.
  const int bundled = bundledCategoryCount(QStringLiteral("FontList-V1"));
  ASSERT_GT(bundled, 0);

  struct Case {
    const char* name;
    bool online;
    QString baseURL;
    QString consoleStart;  // empty: nothing printed
  };
  // "offline" must print nothing at all; "no server" points at a loopback port from closedPort(),
  // and only the message's start is checked because the rest of its text is not fixed here.
  const Case cases[] = {
      {"offline", false, base + "error/", {}},
      {"error page", true, base + "error/", "Download failed: The server answered with HTTP status 404."},
      {"no server", true,
       QStringLiteral("http://127.0.0.1:%1/").arg(testenv::LoopbackHttpServer::closedPort()),
       "Download failed: "},
      {"not a list", true, base + "garbage/", notAList},
      {"wrong types", true, base + "types/", notAList},
      {"100,000 levels of nesting", true, base + "nested/", notAList},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString landing = env.documentsFile("FontList-V1.json");
    {
      QFile earlier(landing);
      ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
      earlier.write(kServedList);
    }
    env.setOnline(c.online);
    setAssetBaseURL(c.baseURL);
    CatalogueHarness<FontsVC> harness;
    ASSERT_TRUE(harness.waitForChips(bundled));
    EXPECT_GT(harness.screen->collectionView->numberOfItems(0), 0) << "the first bundled category's fonts";
    EXPECT_TRUE(waitUntil([&] { return !harness.overlayShown(); }));
    QStringList lines = harness.console.lines();
    // The landing file always exists here, so the existing-file message is dropped before counting
    // the remaining lines.
    lines.removeAll("File already exists in local directory.");
    if (c.consoleStart.isEmpty()) {
      EXPECT_TRUE(lines.isEmpty()) << lines.join("\n").toStdString();
    } else {
      ASSERT_EQ(lines.size(), 1) << lines.join("\n").toStdString();
      EXPECT_TRUE(lines.first().startsWith(c.consoleStart)) << lines.first().toStdString();
    }
    EXPECT_EQ(readFile(landing), kServedList) << "the earlier list is kept";
    // QDir::Hidden is needed for the dot-prefixed download files to be listed; none may be left
    // after a failure.
    EXPECT_EQ(QDir(env.documents()).entryList({".tavrin-download-*"}, QDir::Files | QDir::Hidden),
              QStringList());
  }
}

TEST(FontList, UnsetBaseURLWhileOnlineShowsTheBundledListWithoutARequest) {
  FontEnvironment env;
  resetAssetBaseURL();
  CatalogueHarness<FontsVC> harness;
  ASSERT_TRUE(harness.waitForChips(bundledCategoryCount(QStringLiteral("FontList-V1"))));
  // Waits 100 ms so that any request started by the screen would have reached the server before
  // the hit count is read.
  settle(100);
  EXPECT_EQ(env.server.totalHits(), 0);
  EXPECT_FALSE(harness.overlayShown());
  EXPECT_TRUE(harness.console.lines().isEmpty());
}

// The two screens use separate server paths and landing files; loading both in turn must leave
// each file holding its own list.
TEST(FontList, MonogramScreenHasItsOwnListAndLandingFile) {
  FontEnvironment env;
  const QByteArray monograms = fontListJson({{"Classic", "Classic", {{"P052-Bold", "P052"}}}});
  env.server.route(kFontListPath, kServedList);
  env.server.route(kMonogramListPath, monograms);
  CatalogueHarness<FontsVC> fonts;
  ASSERT_TRUE(fonts.waitForChips(3));
  CatalogueHarness<MonogramFontVC> monogramScreen;
  ASSERT_TRUE(monogramScreen.waitForChips(1));
  EXPECT_EQ(readFile(env.documentsFile("MongramFonts.json")), monograms);
  EXPECT_EQ(readFile(env.documentsFile("FontList-V1.json")), kServedList)
      << "loading one screen's list leaves the other's landing file alone";
  // MongramFonts.json did not exist before this load, so the existing-file message must not be
  // printed.
  EXPECT_FALSE(monogramScreen.console.contains("File already exists in local directory."));

  // A third screen created while offline must fall back to the bundled monogram list, whose
  // category count is read from the app's resources.
  env.setOnline(false);
  CatalogueHarness<MonogramFontVC> offline;
  EXPECT_TRUE(offline.waitForChips(bundledCategoryCount(QStringLiteral("MongramFonts"))));
}

TEST(FontList, ChipsShowTheSelectionAndATapSwitchesTheFonts) {
  FontEnvironment env;
  env.server.route(kFontListPath, kServedList);
  CatalogueHarness<FontsVC> harness;
  ASSERT_TRUE(harness.waitForChips(3));
  platform::CollectionView* chips = harness.screen->parentCV;
  platform::CollectionView* fonts = harness.screen->collectionView;

  // Font counts per chip, in the order of kServedList's categories.
  const int expectedFonts[] = {3, 1, 0};
  for (int selected = 0; selected < 3; ++selected) {
    SCOPED_TRACE(selected);
    chips->tapItem(platform::IndexPath::forItem(selected));
    // The selection is read from parentCatIndex only after the tap has taken effect, then the
    // chips are laid out so cellForItem returns the restyled cells.
    ASSERT_TRUE(waitUntil([&] { return harness.screen->parentCatIndex == selected; }));
    chips->layoutIfNeeded();
    EXPECT_EQ(fonts->numberOfItems(0), expectedFonts[selected]);
    for (int row = 0; row < 3; ++row) {
      auto* chip = static_cast<CategoriesCVCell*>(chips->cellForItem(platform::IndexPath::forItem(row)));
      ASSERT_NE(chip, nullptr);
      const bool isSelected = row == selected;
      EXPECT_EQ(chip->catNameLbl->textColor(), isSelected ? QColor(Qt::white) : QColor(Qt::black));
      // The selected chip has a green fill and border, and every other chip has a white fill and
      // border; the corner radius is 10 on both.
      EXPECT_EQ(chip->layer().backgroundColor(), isSelected ? QColor(1, 178, 124) : QColor(Qt::white));
      EXPECT_EQ(chip->layer().borderColor(), isSelected ? QColor(1, 178, 124) : QColor(Qt::white));
      EXPECT_EQ(chip->layer().cornerRadius(), 10);
    }
  }
  // A chip is 35 high and as wide as its title's advance plus 20; for "Script" that is the advance
  // of "Script" at 14 pixels plus 20.
  const QSizeF chip = harness.screen->chipSize(QStringLiteral("Script"));
  EXPECT_EQ(chip.height(), 35);
  QFont measured = FontCatalogueVC::chipFont();
  measured.setPixelSize(14);  // a point of the interface is a layout pixel
  EXPECT_NEAR(chip.width(), QFontMetricsF(measured).horizontalAdvance("Script") + 20, 0.01);
  EXPECT_EQ(FontCatalogueVC::chipFont().pointSizeF(), 14) << "phone chips are measured at 14 points";
}

TEST(FontList, ThumbnailsComeFromPlusPathsAndShowTheLoaderUntilThere) {
  FontEnvironment env;
  env.server.route(kFontListPath, kServedList);
  // Spaces in the category and font names become '+' in the path: "Script Fonts" and "Great Vibes"
  // give Script+Fonts/Thumbnails/Great+Vibes.png.
  env.server.route(QStringLiteral("/FontsApp/Fonts/Script+Fonts/Thumbnails/Great+Vibes.png"),
                   testenv::pngBytes(QColor("#e4572e")));
  env.server.route(QStringLiteral("/FontsApp/Fonts/Script+Fonts/Thumbnails/Pacifico.png"),
                   testenv::pngBytes(QColor("#17bebb")));
  // Satisfy's thumbnail is missing: the server answers with its 404 page.
  CatalogueHarness<FontsVC> harness;
  ASSERT_TRUE(harness.waitForChips(3));
  platform::CollectionView* fonts = harness.screen->collectionView;
  // Lays out the list before each lookup, so the cell for a row exists once the list has shown it.
  auto cell = [&](int row) {
    fonts->layoutIfNeeded();
    return static_cast<FontsVCCVCell*>(fonts->cellForItem(platform::IndexPath::forItem(row)));
  };
  ASSERT_TRUE(waitUntil([&] { return cell(0) && !cell(0)->thunbnailImage->image().isNull(); }));
  ASSERT_TRUE(waitUntil([&] { return cell(1) && !cell(1)->thunbnailImage->image().isNull(); }));
  EXPECT_TRUE(cell(0)->loaderIcon->isHidden());
  EXPECT_EQ(cell(0)->fontTitleLbl->text(), "Great Vibes");
  EXPECT_EQ(cell(0)->thunbnailImage->image().qimage().pixelColor(5, 5), QColor("#e4572e"));
  // Exactly one request per thumbnail, even though the waits above lay the list out many times.
  EXPECT_EQ(env.server.hits("/FontsApp/Fonts/Script+Fonts/Thumbnails/Great+Vibes.png"), 1);
  ASSERT_TRUE(
      waitUntil([&] { return env.server.hits("/FontsApp/Fonts/Script+Fonts/Thumbnails/Satisfy.png") == 1; }));
  // Waits 200 ms after Satisfy's request arrives, so its answer has been handled before the loader
  // is checked.
  settle(200);
  EXPECT_FALSE(cell(2)->loaderIcon->isHidden()) << "a thumbnail that did not load keeps the loader";
  EXPECT_TRUE(cell(2)->thunbnailImage->image().isNull());
  EXPECT_EQ(cell(2)->layer().cornerRadius(), 10);
}

TEST(FontList, FontCellsFollowTheListWidthOnPhoneAndTablet) {
  struct Case {
    const char* name;
    bool monogram;
    std::optional<platform::UserInterfaceIdiom> idiom;
    double width;
    QSizeF expected;
  };
  using Idiom = platform::UserInterfaceIdiom;
  // Font cells take the full width at 100 high on both idioms; monogram cells are 150 square in
  // 310 (two per row) on a phone and 200 square in 620 (three per row) on a tablet.
  const Case sizes[] = {
      {"font, phone", false, Idiom::Phone, 333, {333, 100}},
      {"font, tablet", false, Idiom::Pad, 333, {333, 100}},
      {"monogram, phone", true, Idiom::Phone, 310, {150, 150}},
      {"monogram, tablet", true, Idiom::Pad, 620, {200, 200}},
  };
  // Only fontCellSize is called on these two screens, so they are never shown.
  FontsVC fontsScreen;
  MonogramFontVC monogramScreen;
  for (const Case& c : sizes) {
    SCOPED_TRACE(c.name);
    platform::DeviceIdiom::setForced(c.idiom);
    // The cast to the common base lets the conditional choose between the two screen types.
    const FontCatalogueVC& screen = c.monogram ? static_cast<FontCatalogueVC&>(monogramScreen) : fontsScreen;
    const QSizeF size = screen.fontCellSize(c.width);
    EXPECT_NEAR(size.width(), c.expected.width(), 0.01);
    EXPECT_NEAR(size.height(), c.expected.height(), 0.01);
  }
  platform::DeviceIdiom::setForced(std::nullopt);

  // In a shown window: cells of the list's own width, and as many per row as the rule gives.
  FontEnvironment env;
  env.server.route(kFontListPath, kServedList);
  // The monogram path serves the same three-category list, so both screens wait for 3 chips.
  env.server.route(kMonogramListPath, kServedList);
  struct Shown {
    const char* name;
    bool monogram;
    QSize window;
    int perRow;
  };
  const Shown shown[] = {{"fonts on a phone", false, {390, 844}, 1},
                         {"fonts on a tablet", false, {820, 1180}, 1},
                         {"monograms on a phone", true, {390, 844}, 2},
                         {"monograms on a tablet", true, {820, 1180}, 3}};
  for (const Shown& s : shown) {
    SCOPED_TRACE(s.name);
    // Only one of the two harnesses is created; `screen` points into it and stays valid until the
    // end of the iteration.
    std::unique_ptr<CatalogueHarness<FontsVC>> fonts;
    std::unique_ptr<CatalogueHarness<MonogramFontVC>> monograms;
    FontCatalogueVC* screen = nullptr;
    if (s.monogram) {
      monograms = std::make_unique<CatalogueHarness<MonogramFontVC>>(s.window);
      ASSERT_TRUE(monograms->waitForChips(3));
      screen = monograms->screen;
    } else {
      fonts = std::make_unique<CatalogueHarness<FontsVC>>(s.window);
      ASSERT_TRUE(fonts->waitForChips(3));
      screen = fonts->screen;
    }
    platform::CollectionView* list = screen->collectionView;
    list->layoutIfNeeded();
    const double width = list->boundsSize().width();
    const QRectF first = list->layoutFrame(platform::IndexPath::forItem(0));
    const QRectF second = list->layoutFrame(platform::IndexPath::forItem(1));
    EXPECT_NEAR(first.width(), screen->fontCellSize(width).width(), 0.01);
    // The second cell shares the first cell's top only when a row holds more than one cell.
    EXPECT_EQ(second.top() == first.top(), s.perRow > 1);
    // The last cell of the first row must end inside the list, within 0.01 of its width.
    EXPECT_LE(list->layoutFrame(platform::IndexPath::forItem(s.perRow - 1)).right(), width + 0.01);
  }
}

TEST(FontList, ServerPathsTurnBlanksOfTheRelativePartIntoPlus) {
  FontEnvironment env;
  // The blank in the base URL is kept as it is; only blanks in the relative category and font part
  // become '+'.
  setAssetBaseURL(QStringLiteral("http://127.0.0.1:1/my tree/"));
  FontsVC fontsScreen;
  MonogramFontVC monogramScreen;
  struct Case {
    std::optional<QString> url;
    QString expected;
  };
  const Case cases[] = {
      {fontsScreen.thumbnailURL("Script Fonts", "Great Vibes"),
       "http://127.0.0.1:1/my tree/FontsApp/Fonts/Script+Fonts/Thumbnails/Great+Vibes.png"},
      {fontsScreen.fontFileURL("Script Fonts", "Great Vibes"),
       "http://127.0.0.1:1/my tree/FontsApp/Fonts/Script+Fonts/FontFiles/Great+Vibes.ttf"},
      {monogramScreen.thumbnailURL("Classic", "P052 Bold"),
       "http://127.0.0.1:1/my tree/FontsApp/MonogramFonts/Classic/Thumbnails/P052+Bold.png"},
      {monogramScreen.fontFileURL("Classic", "P052 Bold"),
       "http://127.0.0.1:1/my tree/FontsApp/MonogramFonts/Classic/FontFiles/P052+Bold.ttf"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.url.value_or(QString()), c.expected);
  resetAssetBaseURL();
  // Once the base URL is unset, neither URL can be built, and both calls return nullopt.
  EXPECT_FALSE(fontsScreen.thumbnailURL("Script", "Lora").has_value());
  EXPECT_FALSE(fontsScreen.fontFileURL("Script", "Lora").has_value());
}
