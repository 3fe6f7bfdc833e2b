/*
 * Opens logo and post documents, and downloaded image designs, in the editor, then checks the
 * stickers, frames, colours, background and loaded flag that result. Document cases write a
 * fixture document and the images it names, then open it by category and number through
 * `openDocument`. Design frames are given in design units (1000 for logos, 1080 for posts) and
 * scaled to a 390-point square canvas. Image cases serve bytes from a loopback HTTP server and
 * wait for the asynchronous download to finish. Malformed numbers, colours, frames, fonts, element
 * counts and failed downloads are all covered.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <cmath>

#include "editor/TemplateLoader.h"
#include "platform/core/Console.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/Wait.h"

using namespace editortest;

namespace {

// Builds a harness whose editor is set to the given category, number and template type before it
// opens. The document name is the category, "Json" and the number, as in "ScriptJson7".
std::unique_ptr<EditorHarness> openDocument(int width, const QString& category, int number,
                                            TemplateType type = TemplateType::Logos) {
  return std::make_unique<EditorHarness>(width, [&](EditorVC& editor) {
    editor.catName = category;
    editor.templateNumb = number;
    editor.templateType = type;
  });
}

// Compares frames component by component within 1e-9, because scaling by 390/1000 or 390/1080 is
// not exact in binary.
void expectFrame(const QRectF& actual, const QRectF& expected) {
  EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
  EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
  EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
  EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

// The start of a PNG whose header announces `width` x `height` pixels; nothing follows it.
QByteArray pngHeaderOnly(quint32 width, quint32 height) {
  // Starts from a real 1×1 PNG, then rewrites its announced size so the header claims a large
  // image with no data to back it.
  QByteArray bytes = pngBytes(Qt::red, QSize(1, 1));
  // The IHDR chunk's width and height follow the 8-byte signature and the chunk's length and type.
  for (int i = 0; i < 4; ++i) {
    // Writes each value big-endian, most significant byte first: offsets 16 … 19 for the width, 20
    // … 23 for the height.
    bytes[16 + i] = char((width >> (24 - 8 * i)) & 0xff);
    bytes[20 + i] = char((height >> (24 - 8 * i)) & 0xff);
  }
  return bytes;
}

}  // namespace

TEST(TemplateLoading, DesignFramesScaleToTheCanvasAndTheDesignHeightMakesTheBackground) {
  FixtureResources resources;
  resources.writeImage("Leaf", Qt::green);
  resources.writeImage("Paper", Qt::yellow);
  // Entries: a sticker, a full-height entry (background for logos), a text.
  resources.writeDocument("ScriptJson7",
                          templateDocument({imageEntry(rectJson("100", "200", "300", "150"), "Leaf"),
                                            imageEntry(rectJson("50", "40", "300", "1000"), "Paper")},
                                           {labelEntry(rectJson("0", "500", "1000", "100"), "Hello")},
                                           R"({"_red": "0.5", "_green": "0.25", "_blue": "1"})"));

  auto logos = openDocument(390, "Script", 7);
  EditorVC& editor = *logos->editor;
  EXPECT_TRUE(editor.isTemplateLoaded);
  EXPECT_EQ(editor.mainView->bounds(), QRectF(0, 0, 390, 390));
  EXPECT_EQ(editor.mainViewHeight.constant(), 390);
  // The view's colour components, given as strings in the document, set the background colour.
  EXPECT_EQ(editor.backgroundImageView->layer().backgroundColor(), QColor::fromRgbF(0.5f, 0.25f, 1.0f));
  EXPECT_FALSE(editor.backgroundImageView->image().isNull());
  // The full-height "Paper" entry becomes the background image instead of a sticker.
  EXPECT_EQ(editor.backgroundImageView->image().qimage().pixelColor(0, 0), QColor(Qt::yellow));
  auto stickers = logos->stickers();
  // Only the "Leaf" image and the text become stickers.
  ASSERT_EQ(stickers.size(), 2u);
  // (100, 200, 300, 150) × 390/1000 gives (39, 78, 117, 58.5).
  expectFrame(stickers[0]->frame(), QRectF(39, 78, 117, 58.5));
  EXPECT_TRUE(EditorHarness::imageView(stickers[0]));
  EXPECT_FALSE(stickers[0]->preventsPositionOutsideSuperview);
  EXPECT_TRUE(stickers[0]->isEditingHandlesHidden());
  // Texts lie above images; the label fills the sticker's whole bounds.
  ASSERT_TRUE(EditorHarness::label(stickers[1]));
  EXPECT_EQ(EditorHarness::label(stickers[1])->frame(), stickers[1]->bounds());
  // The background view is the bottom subview. Loading selects no sticker and leaves nothing to
  // undo.
  EXPECT_EQ(editor.mainView->subviews().front(), editor.backgroundImageView);
  EXPECT_EQ(editor.selectedStickerView, nullptr);
  EXPECT_FALSE(editor.undoManagerDH.canUndo());

  // For posts the design is 1080 units: the same entries are all stickers.
  auto posts = openDocument(390, "Script", 7, TemplateType::InstaPosts);
  // For posts the full-height entry is not treated as a background, so all three entries become
  // stickers and no background image is set.
  ASSERT_EQ(posts->stickers().size(), 3u);
  EXPECT_TRUE(posts->editor->backgroundImageView->image().isNull());
  expectFrame(posts->stickers()[1]->frame(),
              QRectF(50 * 390 / 1080.0, 40 * 390 / 1080.0, 300 * 390 / 1080.0, 1000 * 390 / 1080.0));
}

TEST(TemplateLoading, NumbersConvertOnlyWhenTheWholeTextIsANumber) {
  const std::vector<std::pair<QString, double>> cases = {
      {"24", 24},  {"-5", -5},  {"12.5", 12.5}, {"1e2", 100}, {" 12", 0}, {"\\t7", 0},
      {"24px", 0}, {"12,5", 0}, {"", 0},        {"0x10", 16}, {"7 ", 0},
  };
  FixtureResources resources;
  QStringList entries;
  // Each case becomes the x of one image entry, so the i-th sticker's x reveals how the i-th text
  // was read.
  for (const auto& [text, value] : cases) entries << imageEntry(rectJson(text, "0", "100", "100"));
  resources.writeDocument("NumbersJson1", templateDocument(entries, {}));

  auto harness = openDocument(390, "Numbers", 1);
  const auto stickers = harness->stickers();
  ASSERT_EQ(stickers.size(), cases.size());
  // A readable value is scaled by 390/1000, e.g. "12.5" gives 4.875. Any text with extra
  // characters, including surrounding spaces, a unit or a comma, reads as 0. "0x10" reads as 16.
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_DOUBLE_EQ(stickers[i]->frame().x(), cases[i].second * 390 / 1000)
        << "x = \"" << cases[i].first.toStdString() << "\"";
}

TEST(TemplateLoading, TextColoursDefaultToBlackComponentByComponent) {
  FixtureResources resources;
  const QString rect = rectJson("0", "0", "500", "100");
  resources.writeDocument(
      "ColoursJson1",
      templateDocument(
          {}, {labelEntry(rect, "plain"), labelEntry(rect, "red", R"("color": {"_red": "1"})"),
               labelEntry(rect, "odd", R"("color": {"_red": "7", "_green": "-1", "_blue": "nan"})")}));
  auto harness = openDocument(390, "Colours", 1);
  const auto stickers = harness->stickers();
  ASSERT_EQ(stickers.size(), 3u);
  // With no colour at all every component is 0, and a lone `_red` of 1 leaves green and blue at 0.
  EXPECT_EQ(EditorHarness::label(stickers[0])->textColor(), QColor(Qt::black));
  EXPECT_EQ(EditorHarness::label(stickers[1])->textColor(), QColor(Qt::red));
  // Components outside 0 ... 1 are held at its ends.
  EXPECT_EQ(EditorHarness::label(stickers[2])->textColor(), QColor(Qt::red));
}

// The expected results below are S = 1000 design units scaled by 390/1000.
TEST(TemplateLoading, AbsurdFramesUnknownFontsAndMissingImagesStillLoad) {
  FixtureResources resources;
  const QStringList images = {
      imageEntry(rectJson("nan", "inf", "1e308", "-inf"), "NoSuchImage"),
      imageEntry(rectJson("-1e308", "20", "-50", "abc"), "../../etc/passwd"),
      imageEntry(R"({"_x": "5"})"),
  };
  const QStringList labels = {
      labelEntry(rectJson("10", "10", "1e308", "1e308"), "huge",
                 R"("fontDescription": {"_name": "NoSuchFont-Bold", "_pointSize": "-3"})"),
      QStringLiteral(R"({"_text": "no rect"})"),
  };
  resources.writeDocument("OddJson1", templateDocument(images, labels));

  auto harness = openDocument(390, "Odd", 1);
  EXPECT_TRUE(harness->editor->isTemplateLoaded);
  const auto stickers = harness->stickers();
  ASSERT_EQ(stickers.size(), 5u);
  // Not-a-number becomes 0; infinite and huge values are held within -S ... 2S (0 ... 2S for
  // sizes), scaled to the 390-point canvas; a negative width flips the origin first.
  const double k = 390 / 1000.0;
  // A missing image name, or one shaped like a path, leaves that sticker's image empty, as the
  // checks below confirm.
  expectFrame(stickers[0]->frame(), QRectF(0, 0, 2000 * k, 2000 * k));
  // x of −1e308 with a width of −50 ends at −S, i.e. −390. The width becomes 50, giving 19.5, and
  // the unreadable height "abc" becomes 0.
  expectFrame(stickers[1]->frame(), QRectF(-1000 * k, 20 * k, 50 * k, 0));
  // An entry with only `_x` keeps x = 5 × 0.39, and its missing y, width and height become 0.
  expectFrame(stickers[2]->frame(), QRectF(5 * k, 0, 0, 0));
  EXPECT_TRUE(EditorHarness::imageView(stickers[0])->image().isNull());
  EXPECT_TRUE(EditorHarness::imageView(stickers[1])->image().isNull());
  expectFrame(stickers[3]->frame(), QRectF(10 * k, 10 * k, 2000 * k, 2000 * k));
  const auto label = EditorHarness::label(stickers[3]);
  // An unknown font name and a negative point size still leave the label with a positive size.
  EXPECT_GT(label->font().pointSizeF(), 0);
  // A label entry without a rect still becomes a sticker and keeps its text.
  EXPECT_EQ(EditorHarness::label(stickers[4])->text(), "no rect");
}

TEST(TemplateLoading, ThousandsOfElementsLoadUpToTheLimitPerKind) {
  FixtureResources resources;
  QStringList images;
  QStringList labels;
  // Positions wrap at 900 so every element stays inside the 1000-unit design.
  for (int i = 0; i < TemplateLoader::kMaxElements + 500; ++i) {
    images << imageEntry(rectJson(QString::number(i % 900), "10", "20", "20"));
    labels << labelEntry(rectJson("10", QString::number(i % 900), "40", "20"), "x");
  }
  resources.writeDocument("CrowdJson1", templateDocument(images, labels));
  auto harness = openDocument(390, "Crowd", 1);
  // Each kind is capped at `kMaxElements` on its own, so the extra 500 of both kinds are dropped.
  EXPECT_EQ(harness->stickers().size(), 2u * TemplateLoader::kMaxElements);
}

TEST(TemplateLoading, AMissingDocumentLeavesTheCanvasEmptyAndIsTriedAgainOnTheNextAppearance) {
  FixtureResources resources;
  auto harness = openDocument(390, "Later", 2);
  EditorVC& editor = *harness->editor;
  EXPECT_FALSE(editor.isTemplateLoaded);
  EXPECT_TRUE(harness->stickers().empty());
  // Even with no document the canvas is laid out as a 390-point square.
  EXPECT_EQ(editor.mainView->bounds(), QRectF(0, 0, 390, 390));

  resources.writeDocument("LaterJson2", templateDocument({imageEntry(rectJson("0", "0", "100", "100"))}, {}));
  // The document now exists. Disappearing and appearing again makes the editor try to load it once
  // more.
  editor.beginAppearanceTransition(false, false);
  editor.endAppearanceTransition();
  editor.beginAppearanceTransition(true, false);
  editor.endAppearanceTransition();
  EXPECT_TRUE(editor.isTemplateLoaded);
  EXPECT_EQ(harness->stickers().size(), 1u);
}

TEST(TemplateLoading, ADocumentWithoutSubviewsKeepsOnlyItsColour) {
  FixtureResources resources;
  resources.writeDocument(
      "BareJson1",
      R"({"document": {"objects": {"view": {"color": {"_red": "1", "_green": "0", "_blue": "0"}}}}})");
  auto harness = openDocument(390, "Bare", 1);
  // A document without subviews counts as not loaded, yet its colour is still applied to the
  // background.
  EXPECT_FALSE(harness->editor->isTemplateLoaded);
  EXPECT_EQ(harness->editor->backgroundImageView->layer().backgroundColor(), QColor(Qt::red));
  EXPECT_TRUE(harness->stickers().empty());
}

class ImageTemplateLoading : public ::testing::Test {
 protected:
  std::unique_ptr<EditorHarness> openImage(const QString& url, bool fromBackgrounds = false) {
    return std::make_unique<EditorHarness>(390, [&](EditorVC& editor) {
      // Switches the editor from a document to a single image fetched from `thumbnailUrl`.
      // `fromBackgrounds` decides whether that image becomes a sticker or the canvas background.
      editor.isJsonTypeTemplate = false;
      editor.thumbnailUrl = url;
      editor.isFromBackgrounds = fromBackgrounds;
    });
  }
  QString url(const QString& path) const { return server.baseUrl().toString() + path; }

  testenv::LoopbackHttpServer server;
};

TEST_F(ImageTemplateLoading, ADownloadedDesignBecomesALargeSelectedSticker) {
  server.route("/design.png", pngBytes(Qt::blue));
  auto harness = openImage(url("design.png"));
  // The download is asynchronous, so the test waits for the sticker to appear.
  ASSERT_TRUE(waitUntil([&] { return harness->stickers().size() == 1; }));
  const auto sticker = harness->stickers().front();
  // The image sticker is inset 15 points on each side of the 390-point canvas, 390 − 30 = 360. It
  // is selected, with the shape options showing.
  EXPECT_EQ(sticker->frame(), QRectF(15, 15, 360, 360));
  EXPECT_EQ(harness->editor->selectedStickerView, sticker);
  EXPECT_FALSE(harness->editor->shapesOptionsContainer->isHidden());
  EXPECT_FALSE(sticker->preventsPositionOutsideSuperview);
  EXPECT_TRUE(harness->editor->isTemplateLoaded);
}

TEST_F(ImageTemplateLoading, ABackgroundDesignFillsTheCanvasBackgroundAndSelectsNothing) {
  server.route("/bg.png", pngBytes(Qt::magenta));
  auto harness = openImage(url("bg.png"), true);
  ASSERT_TRUE(waitUntil([&] { return harness->editor->isTemplateLoaded; }));
  EXPECT_FALSE(harness->editor->backgroundImageView->image().isNull());
  EXPECT_TRUE(harness->stickers().empty());
  EXPECT_EQ(harness->editor->selectedStickerView, nullptr);

  // Coming back to the editor (from the export screen, say) downloads nothing again.
  harness->editor->beginAppearanceTransition(false, false);
  harness->editor->endAppearanceTransition();
  harness->editor->beginAppearanceTransition(true, false);
  harness->editor->endAppearanceTransition();
  testenv::drainEvents();
  // The server counted one request, so the second appearance reused the loaded background.
  EXPECT_EQ(server.hits("/bg.png"), 1);
}

TEST_F(ImageTemplateLoading, FailedDownloadsPrintTheirLineAndLeaveAnEmptySquareCanvas) {
  server.route("/page.html", QByteArray("<html>not found</html>"), 404);
  // A header claiming 20000×20000 pixels with no data behind it.
  server.route("/huge.png", pngHeaderOnly(20000, 20000));
  const std::vector<std::pair<QString, QString>> cases = {
      {url("page.html"), "Error: could not create image from data"},
      {url("huge.png"), "Error: could not create image from data"},
      // Nothing listens on port 1.
      {"http://127.0.0.1:1/design.png", "Error downloading image: "},
  };
  // Each failure prints one line to the console. The test waits for that line, then drains events
  // so any late work has run before the canvas is checked.
  for (const auto& [address, line] : cases) {
    platform::Console::Capture console;
    auto harness = openImage(address);
    ASSERT_TRUE(waitUntil([&] { return !console.lines().isEmpty(); })) << address.toStdString();
    EXPECT_TRUE(console.lines().front().startsWith(line)) << console.lines().front().toStdString();
    testenv::drainEvents();
    EXPECT_TRUE(harness->stickers().empty());
    EXPECT_FALSE(harness->editor->isTemplateLoaded);
    // The canvas stays an empty 390-point square with the loaded flag off.
    EXPECT_EQ(harness->editor->mainView->bounds(), QRectF(0, 0, 390, 390));
  }
}
