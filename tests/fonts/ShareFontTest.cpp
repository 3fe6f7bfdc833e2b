// The font preview: the sample in the downloaded font, its case segments and typing rules, the
// return key, the size slider, the colour list and sharing the font file.
#include <gtest/gtest.h>

#include <QTextCursor>
#include <QTextEdit>

#include "editor/panels/ColorPalette.h"
#include "fonts/FontRegistration.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ReviewPrompt.h"
#include "platform/ui/ShareSheet.h"
#include "platform/ui/Storyboard.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/platform/ui/ShareSheetTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"

using namespace fonttest;

namespace {

// The unedited sample: every case-segment and typing expectation below is this text or an upper-
// or lower-case form of it.
const QString kSample = QStringLiteral("Fonts speak louder than words");

// A freshly registered script font written to a file, as a download leaves it.
struct DownloadedFont {
  // The font is renamed by freshScriptFont, so registering it is new for this process. The file
  // holds the same bytes the preview will load from `url`. Its fixed name cannot collide between
  // objects because each object writes into its own temporary directory.
  DownloadedFont() : font(freshScriptFont()) {
    QFile file(dir.filePath("Fresh Script.ttf"));
    file.open(QIODevice::WriteOnly);
    file.write(font.bytes);
    url = QUrl::fromLocalFile(file.fileName());
    registerFont(font.bytes);
  }
  // Declared before `font`, so it is constructed before the constructor body writes into it. Its
  // destruction removes the font file.
  QTemporaryDir dir;
  FreshFont font;
  QUrl url;
};

// The preview pushed, as the catalogue screens push it, over a plain root screen.
struct PreviewHarness {
  // The plain root controller makes the preview the second entry on the stack, so popping it
  // leaves exactly one controller. `url` and `fontName` are set before the push, so the preview
  // has them when it first loads.
  PreviewHarness(const std::optional<QUrl>& url, const QString& title, QSize size = QSize(390, 844)) {
    registerFontScreens();
    navigation = new platform::NavigationController(new platform::ViewController);
    window.setRootViewController(navigation);
    window.resize(size);
    window.makeKeyAndVisible();
    preview = platform::Storyboard::main().instantiate<ShareFontVC>(QStringLiteral("ShareFontVC"));
    preview->url = url;
    preview->fontName = title;
    navigation->pushViewController(preview, false);
    // The wait's result is ignored, so a preview that never appears only shows up as failures in
    // the test body.
    waitUntil([this] { return preview->isAppeared(); });
  }
  QTextEdit* editor() const { return preview->textView->editor(); }
  // The caret is moved to the end before typing, so the "+x" steps in the case table always append
  // rather than insert.
  void type(const QString& text) {
    editor()->setFocus();
    editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor(), text);
  }
  void segment(int index) { preview->caseSegments->tapSegment(index); }
  QString text() const { return preview->textView->text(); }

  platform::Console::Capture console;
  platform::Window window;
  QPointer<platform::NavigationController> navigation;
  QPointer<ShareFontVC> preview;
};

// Pixels are compared in four grey bands (qGray 0–255 divided by 64 gives 0–3), so anti-aliasing
// noise rarely counts. For example, greys 100 and 120 both fall in band 1 and match, while 63 and
// 64 fall in bands 0 and 1 and differ. Images of different sizes count every pixel of `a` as
// differing.
int differingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (qGray(a.pixel(x, y)) / 64 != qGray(b.pixel(x, y)) / 64) ++count;
  return count;
}

}  // namespace

TEST(ShareFont, LoadShowsTheTitleAndTheSampleInTheFileFont) {
  DownloadedFont downloaded;
  QTemporaryDir dir;
  QFile notAFont(dir.filePath("page.ttf"));
  notAFont.open(QIODevice::WriteOnly);
  notAFont.write("<html>not a font</html>");
  notAFont.close();

  struct Case {
    const char* name;
    std::optional<QUrl> url;
    QStringList console;
    bool inFileFont;
  };
  // The non-font file must log both failure lines and fall back to the system font. The missing
  // URL must log nothing at all.
  const Case cases[] = {
      {"downloaded font",
       downloaded.url,
       {"✅ PostScript Font Name: " + downloaded.font.postScriptName},
       true},
      {"file that is not a font",
       QUrl::fromLocalFile(notAFont.fileName()),
       {"Failed to load CGFont", "❌ Failed to get PostScript name."},
       false},
      {"no file", std::nullopt, {}, false},
  };
  // This is the family expected whenever the file does not yield a usable font.
  const QFont fallback = platform::Font::systemFont(ShareFontVC::kPreviewPointSize);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreviewHarness harness(c.url, QStringLiteral("Fresh Script"));
    // The expected title is the `fontName` passed to the harness, not the renamed font's
    // PostScript name.
    EXPECT_EQ(harness.preview->title(), "Fresh Script") << "the catalogue title, not the PostScript name";
    EXPECT_EQ(harness.console.lines(), c.console);
    EXPECT_EQ(harness.text(), kSample);
    EXPECT_EQ(harness.preview->initialText, kSample);
    EXPECT_EQ(harness.preview->textView->font().family(),
              c.inFileFont ? downloaded.font.family : fallback.family());
    EXPECT_EQ(harness.preview->textView->font().pointSizeF(), ShareFontVC::kPreviewPointSize);
    EXPECT_EQ(harness.preview->textView->returnKeyType(), platform::TextView::ReturnKeyType::Done);
  }
}

TEST(ShareFont, BackButtonLeavesThePreview) {
  PreviewHarness harness(std::nullopt, QStringLiteral("Sample"));
  const QList<platform::BarButtonItem*> items = harness.preview->navigationItem()->leftBarButtonItems();
  ASSERT_EQ(items.size(), 1);
  // The back control is the custom view of the only left bar item. It must be a Button so it can
  // be tapped.
  auto* back = qobject_cast<platform::Button*>(items.first()->customView());
  ASSERT_NE(back, nullptr);
  back->sendTouchUpInside();
  EXPECT_TRUE(waitUntil([&] { return harness.navigation->viewControllers().size() == 1; }));
}

TEST(ShareFont, CaseSegmentsAndTypingFollowTheirRules) {
  // Each step is a segment tap ("0", "1", "2") or typed text ("+x" types x at the end).
  struct Case {
    const char* name;
    QStringList steps;
    QStringList texts;  // the sample after each step
  };
  // The texts record the rules step by step. Typing before any segment tap lower-cases the whole
  // sample. After segment 1, typed letters come out upper case, even once segment 0 is tapped
  // ("+b" gives "B"). Segment 2 restores lower-case typing.
  const Case cases[] = {
      {"segments only",
       {"1", "2", "0"},
       {"FONTS SPEAK LOUDER THAN WORDS", "fonts speak louder than words", kSample}},
      {"typing at start lower-cases the whole text",
       {"+!", "0"},
       {"fonts speak louder than words!", "Fonts speak louder than words!"}},
      {"typing after segment 1 stays upper case, also after segment 0",
       {"1", "+a", "0", "+b"},
       {"FONTS SPEAK LOUDER THAN WORDS", "FONTS SPEAK LOUDER THAN WORDSA", "FONTS SPEAK LOUDER THAN WORDSa",
        "FONTS SPEAK LOUDER THAN WORDSAB"}},
      {"segment 2 brings lower case back for typing",
       {"1", "2", "+X"},
       {"FONTS SPEAK LOUDER THAN WORDS", "fonts speak louder than words", "fonts speak louder than wordsx"}},
      {"an unknown segment changes nothing", {"7"}, {kSample}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreviewHarness harness(std::nullopt, QStringLiteral("Sample"));
    // `texts` must have one entry per step, because it is indexed by the step number.
    for (int i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(c.steps[i].toStdString());
      // A leading '+' means typing. Anything else is parsed as a segment index, so "7" taps a
      // segment that does not exist.
      if (c.steps[i].startsWith('+'))
        harness.type(c.steps[i].mid(1));
      else
        harness.segment(c.steps[i].toInt());
      EXPECT_EQ(harness.text(), c.texts[i]);
    }
  }
}

TEST(ShareFont, TypingKeepsTheCaretWhereTheUserTypes) {
  PreviewHarness harness(std::nullopt, QStringLiteral("Sample"));
  harness.editor()->setFocus();
  QTextCursor cursor = harness.editor()->textCursor();
  // Position 5 is just after "Fonts". As the first typing, it also lower-cases the sample, giving
  // "fontsxy speak louder than words".
  cursor.setPosition(5);
  harness.editor()->setTextCursor(cursor);
  QTest::keyClicks(harness.editor(), "xy");
  EXPECT_EQ(harness.text(), "fontsxy speak louder than words");
}

TEST(ShareFont, ReturnKeyEndsEditingWithoutALineBreak) {
  PreviewHarness harness(std::nullopt, QStringLiteral("Sample"));
  // The window is activated first so that setting focus can make the text view first responder.
  // The assert waits for that state.
  harness.window.activateWindow();
  harness.editor()->setFocus();
  ASSERT_TRUE(waitUntil([&] { return harness.preview->textView->isFirstResponder(); }));
  // Return must neither insert a line break nor keep editing: the text stays the sample and focus
  // is resigned.
  QTest::keyClick(harness.editor(), Qt::Key_Return);
  EXPECT_EQ(harness.text(), kSample);
  EXPECT_FALSE(harness.preview->textView->isFirstResponder());
}

TEST(ShareFont, SliderChangesTheSizeAndKeepsThePreviewedFont) {
  DownloadedFont downloaded;
  PreviewHarness harness(downloaded.url, QStringLiteral("Fresh Script"));
  platform::Slider* slider = harness.preview->sizeSliderView;
  for (const double fraction : {0.1, 0.9}) {
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier,
                      QPoint(int(14 + fraction * (slider->width() - 28)), slider->height() / 2));
    EXPECT_EQ(harness.preview->textView->font().family(), downloaded.font.family);
    EXPECT_NEAR(harness.preview->textView->font().pointSizeF(), slider->value(), 0.01);
  }
  // After the click at 0.9, the size must end above the starting preview size.
  EXPECT_GT(slider->value(), ShareFontVC::kPreviewPointSize);
}

TEST(ShareFont, PaletteListsEveryColourAndATapRecoloursTheSample) {
  PreviewHarness harness(std::nullopt, QStringLiteral("Sample"));
  platform::CollectionView* colors = harness.preview->colorCV;
  // One cell per palette colour. Taps on rows 3 and 12 below need at least 13 colours.
  EXPECT_EQ(colors->numberOfItems(0), int(colorPalette().size()));
  colors->layoutIfNeeded();
  for (const platform::IndexPath& path : colors->indexPathsForVisibleItems()) {
    EXPECT_EQ(colors->layoutFrame(path).size(), QSizeF(34, 34));
    // A corner radius of 17 on a 34 by 34 cell draws each swatch as a circle.
    EXPECT_EQ(colors->cellForItem(path)->layer().cornerRadius(), 17);
  }
  for (int row : {3, 12}) {
    colors->tapItem(platform::IndexPath::forItem(row));
    EXPECT_EQ(harness.preview->textView->textColor(), colorPalette().at(std::size_t(row)));
  }
}

TEST(ShareFont, ShareButtonHandsTheFontFileToTheShareSheet) {
  DownloadedFont downloaded;
  sharing_test::LauncherScope launcher;
  struct Case {
    const char* name;
    QSize window;
  };
  // Each case builds its own harness, but the downloaded file and the share launcher scope are
  // shared across the cases.
  for (const Case& c : {Case{"phone", {390, 844}}, Case{"tablet", {820, 1180}}}) {
    SCOPED_TRACE(c.name);
    PreviewHarness harness(downloaded.url, QStringLiteral("Fresh Script"), c.window);
    harness.preview->shareBtn->sendTouchUpInside();
    ASSERT_TRUE(waitUntil([] { return platform::ActivityViewController::presentedSheet() != nullptr; }));
    platform::ActivityViewController* sheet = platform::ActivityViewController::presentedSheet();
    ASSERT_EQ(sheet->activityItems().size(), 1);
    // std::get throws if the single item is not a QUrl, so this also checks that the file URL
    // itself is handed over.
    EXPECT_EQ(std::get<QUrl>(sheet->activityItems().first()), downloaded.url);
    // The expected anchor depends on DeviceIdiom::isPad: the text's container on a pad, otherwise
    // the whole view.
    EXPECT_EQ(sheet->sourceView(), platform::DeviceIdiom::isPad() ? harness.preview->parentTextView.data()
                                                                  : harness.preview->view());
    // The phone case cancels and expects the failure log line. The tablet case completes an
    // activity and expects one more review-prompt request.
    if (QLatin1String(c.name) == QLatin1String("phone")) {
      sheet->cancel();
      EXPECT_TRUE(waitUntil([&] {
        return harness.console.contains("Sharing was canceled or failed for activity type: Unknown");
      }));
    } else {
      const int reviews = platform::ReviewPrompt::requestCount();
      ASSERT_TRUE(sheet->performActivity(platform::ActivityType::copyToClipboard));
      EXPECT_TRUE(waitUntil([&] { return platform::ReviewPrompt::requestCount() == reviews + 1; }))
          << "a completed share asks for the rating prompt";
    }
    // The next case starts only after the sheet is gone, so presentedSheet() refers to that case's
    // own sheet.
    EXPECT_TRUE(waitUntil([] { return platform::ActivityViewController::presentedSheet() == nullptr; }));
  }

  PreviewHarness withoutFile(std::nullopt, QStringLiteral("Sample"));
  withoutFile.preview->shareBtn->sendTouchUpInside();
  // Queued events are drained before checking, so a sheet presented late would still be seen.
  testenv::drainEvents();
  EXPECT_EQ(platform::ActivityViewController::presentedSheet(), nullptr);
}

TEST(ShareFont, PreviewIsVisiblyDrawnInTheDownloadedFont) {
  DownloadedFont downloaded;
  QImage shots[2];
  // The second preview has no file, so it draws the same sample in the fallback font for
  // comparison.
  const std::optional<QUrl> urls[] = {downloaded.url, std::nullopt};
  for (int i = 0; i < 2; ++i) {
    PreviewHarness harness(urls[i], QStringLiteral("Fresh Script"));
    shots[i] = harness.preview->parentTextView->grab().toImage();
    testenv::saveScreen(shots[i], i == 0 ? "font-preview-sample" : "font-preview-sample-fallback");
  }
  // The same text at the same size: only the typeface differs, and it differs a lot.
  EXPECT_GT(differingPixels(shots[0], shots[1]), shots[0].width() * shots[0].height() / 50);
}
