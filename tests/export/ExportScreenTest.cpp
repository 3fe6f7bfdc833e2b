/*
 * Drives the export screen that ExportScreen pushes into a shown window through its format and
 * quality sheets, its keyboard stops, its navigation bar and its rendering. Most tests open a
 * sheet with showFormatSheet or showQualitySheet, act on a row by a tap or by didSelectOption, and
 * then read back formatType or qualityType, the field labels and whether bottomView is hidden.
 * shownRows is the shared checker. It compares each visible cell's icon, colours and text with the
 * isSelected flag in the model list that isFormatSelected picks, so every test that calls it also
 * checks that the look and the data agree.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "export/ExportCollectionViewCell.h"
#include "export/ExportScreens.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Storyboard.h"
#include "tests/export/ExportTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"

using namespace export_test;
using platform::IndexPath;

namespace {

// One visible row as read back from its cell: the name label's text (empty when the label has
// none) and whether its icon is the filled checkmark.
struct RowLook {
  QString name;
  bool marked;
};

// What the shown list's cells look like, row by row, checking that the look and the stored flag
// agree with the mark.
QList<RowLook> shownRows(ExportVC* vc) {
  platform::CollectionView* list = vc->collectionViewExportSetting;
  // Lays out first so that cellForItem has a cell for each row; a sheet that was just opened may
  // have none yet, and every row would then fail the visibility check.
  list->layoutIfNeeded();
  // Reference images for exact QImage equality: a row counts as marked only when its icon equals
  // this checkmark pixel for pixel.
  const QImage check = platform::Image::systemImage("checkmark.circle.fill").qimage();
  const QImage circle = platform::Image::systemImage("circle").qimage();
  // formatModal when the format sheet is open, else qualityModal; rows[i] must line up with item i
  // of section 0.
  const QList<ExportModal>& rows = vc->isFormatSelected ? vc->formatModal : vc->qualityModal;
  QList<RowLook> looks;
  for (int i = 0; i < list->numberOfItems(0); ++i) {
    auto* cell = qobject_cast<ExportCollectionViewCell*>(list->cellForItem(IndexPath::forItem(i)));
    // EXPECT rather than ASSERT, so the other rows are still checked; a missing cell is skipped
    // and leaves no entry, which makes the returned list shorter.
    EXPECT_NE(cell, nullptr) << "row " << i << " is not visible";
    if (!cell) continue;
    const bool marked = cell->selectedIconImageView->image().qimage() == check;
    EXPECT_EQ(rows[i].isSelected, marked) << rows[i].name.toStdString();
    EXPECT_EQ(cell->nameLbl->textColor(), marked ? QColor(Qt::white) : QColor(Qt::black));
    EXPECT_EQ(cell->desc->textColor(), cell->nameLbl->textColor());
    // A marked row gets the fixed accent fill fromRgb(1, 178, 124) and an unmarked row gets white,
    // which matches the white or black text checked above.
    EXPECT_EQ(cell->background->backgroundColor(), marked ? QColor::fromRgb(1, 178, 124) : QColor(Qt::white));
    // An unmarked row must show the plain circle, not merely any image other than the checkmark.
    if (!marked) EXPECT_TRUE(cell->selectedIconImageView->image().qimage() == circle);
    EXPECT_EQ(cell->selectedIconImageView->tintColor(), marked ? QColor(Qt::white) : QColor(Qt::black));
    looks << RowLook{cell->nameLbl->text().value_or(QString()), marked};
  }
  return looks;
}

// Paints a view with a shadow over the window for a moment, as the rating prompt does over a new
// export screen: drawing its layer effect renders the window, which hands hidden widgets (the
// option sheet) their postponed resize events.
void paintALayerEffectOver(QWidget* window) {
  // Parented to the window so that it draws inside it, and deleted afterwards so that no later
  // step or screenshot sees it.
  auto* shadowed = new platform::View(window);
  shadowed->setGeometry(10, 10, 60, 40);
  shadowed->setBackgroundColor(QColor(Qt::white));
  // The non-zero shadow is what makes this a layer effect, so the window goes through the effect's
  // render path.
  shadowed->layer().setShadowOpacity(0.3f);
  shadowed->show();
  shadowed->raise();
  // Rendering the window here is the step that delivers the postponed resize events to hidden
  // widgets.
  testenv::shownImage(window);
  shadowed->hide();
  delete shadowed;
}

// Names of the rows shown with a checkmark, in row order; because it goes through shownRows, a
// mismatch between look and stored flag also fails the calling test.
QStringList markedNames(ExportVC* vc) {
  QStringList names;
  for (const RowLook& row : shownRows(vc))
    if (row.marked) names << row.name;
  return names;
}

}  // namespace

// A new screen starts on JPG and Low, and its sheet stays hidden until a field opens it.
TEST(ExportScreen, NewScreenMarksJpgAndLow) {
  ExportScreen screen;
  ExportVC* vc = screen.vc;
  EXPECT_EQ(vc->formatType, FormatType::JPG);
  EXPECT_EQ(vc->qualityType, QualityType::Low);
  EXPECT_TRUE(vc->bottomView->isHidden());
  vc->showFormatSheet();
  EXPECT_TRUE(vc->bottomView->isVisible());
  EXPECT_EQ(markedNames(vc), QStringList{"JPG"});
  // Closed before the quality sheet opens, so that the next check reads the quality list and not
  // leftover format rows.
  vc->closeBottomSheet();
  vc->showQualitySheet();
  EXPECT_EQ(markedNames(vc), QStringList{"Low"});
}

TEST(ExportScreen, ChoosingPdfMarksOnlyThatRowWhenReopened) {
  ExportScreen screen;
  ExportVC* vc = screen.vc;
  vc->showFormatSheet();
  // Item 2 is the third format row, PDF, as the reopened list below confirms (JPG at 0, PDF marked
  // at 2).
  vc->collectionViewExportSetting->tapItem(IndexPath::forItem(2));
  EXPECT_EQ(vc->formatType, FormatType::PDF);
  EXPECT_EQ(vc->formatLbl->text(), QString("PDF"));
  EXPECT_TRUE(vc->bottomView->isHidden()) << "choosing a row closes the sheet";

  // Reopening rebuilds the cells from the stored flags, which shows that the mark persists and is
  // not only a tap highlight.
  vc->showFormatSheet();
  const QList<RowLook> rows = shownRows(vc);
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0].name, "JPG");
  EXPECT_FALSE(rows[0].marked);
  EXPECT_FALSE(rows[1].marked);
  EXPECT_TRUE(rows[2].marked);
  // JPG's flag started true; it must now be false, so exactly one format row is marked.
  EXPECT_FALSE(vc->formatModal[0].isSelected) << "the stored flags follow the choice, not their first values";
}

TEST(ExportScreen, QualityChoiceSetsItsLabelAndLeavesTheFormatAlone) {
  ExportScreen screen;
  ExportVC* vc = screen.vc;
  vc->showQualitySheet();
  // Calls the selection handler directly instead of tapping; in the quality list item 1 is Medium.
  vc->didSelectOption(IndexPath::forItem(1));
  EXPECT_EQ(vc->qualityType, QualityType::Medium);
  EXPECT_EQ(vc->qualityLbl->text(), QString("Medium"));
  // The format field keeps the default JPG label, so a quality choice leaves the other field
  // untouched.
  EXPECT_EQ(vc->formatLbl->text(), QString("JPG"));
  EXPECT_EQ(vc->formatType, FormatType::JPG);
  EXPECT_TRUE(vc->bottomView->isHidden());
}

// Format rows are 75 high with the name lifted by -8 to leave room for a description line, while
// quality rows are 60 high with the name at 0 and empty descriptions.
TEST(ExportScreen, FormatRowsAreTallerAndLiftTheirNameForTheDescription) {
  ExportScreen screen;
  ExportVC* vc = screen.vc;
  platform::CollectionView* list = vc->collectionViewExportSetting;
  struct Case {
    bool formats;
    double height;
    double nameTop;
    QStringList descriptions;
  };
  const Case cases[] = {
      {true,
       75,
       -8,
       {"Best For Sharing with no transparency.", "Best Image with transparency.", "Best for printing."}},
      {false, 60, 0, {"", "", ""}},
  };
  for (const Case& c : cases) {
    // Both sheets share one collection view, so the second case reads the same list after it is
    // reloaded with the quality rows.
    c.formats ? vc->showFormatSheet() : vc->showQualitySheet();
    list->layoutIfNeeded();
    for (int i = 0; i < 3; ++i) {
      const auto size = vc->sizeForItem(list, IndexPath::forItem(i));
      ASSERT_TRUE(size.has_value());
      EXPECT_EQ(size->height(), c.height);
      // Each row spans the full viewport width, so the list is a single column.
      EXPECT_EQ(size->width(), list->viewport()->width());
      auto* cell = qobject_cast<ExportCollectionViewCell*>(list->cellForItem(IndexPath::forItem(i)));
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->nameTopConstraint(), c.nameTop);
      EXPECT_EQ(cell->desc->text().value_or(QString()), c.descriptions[i]);
    }
  }
}

TEST(ExportScreen, TappingTheFieldsOpensTheirListsAndTheBackdropOrEscapeClosesIt) {
  ExportScreen screen;
  ExportVC* vc = screen.vc;
  QTest::mouseClick(vc->chooseImageQualityView, Qt::LeftButton);
  EXPECT_TRUE(vc->bottomView->isVisible());
  EXPECT_FALSE(vc->isFormatSelected);
  // A click 10 points below bottomView's top lands on its backdrop rather than on a row, and it
  // closes the sheet without a choice.
  QTest::mouseClick(vc->bottomView, Qt::LeftButton, {}, QPoint(vc->bottomView->width() / 2, 10));
  EXPECT_TRUE(vc->bottomView->isHidden());
  QTest::mouseClick(vc->chooseFormatView, Qt::LeftButton);
  EXPECT_TRUE(vc->bottomView->isVisible());
  EXPECT_TRUE(vc->isFormatSelected);
  // With the sheet open, the first Escape closes only the sheet and leaves the screen on the
  // stack.
  QTest::keyClick(&screen.window, Qt::Key_Escape);
  EXPECT_TRUE(vc->bottomView->isHidden());
  EXPECT_EQ(vc->formatType, FormatType::JPG) << "Escape chooses nothing";
  EXPECT_EQ(screen.navigation->topViewController(), vc);
  // With the sheet already closed, Escape pops the screen, and the test waits because the pop
  // finishes later.
  QTest::keyClick(&screen.window, Qt::Key_Escape);
  EXPECT_TRUE(testenv::waitUntil([&] { return screen.navigation->topViewController() != vc; }))
      << "with the sheet closed Escape goes back as the back button does";
}

// The format and quality fields and Save and Share are stops of the Tab key, which Return and
// Space tap as a click does.
TEST(ExportScreen, TheKeyboardReachesTheFieldsAndTheActions) {
  ExportScreen screen;
  ExportVC* vc = screen.vc;
  // Waits until the window is active so that the key clicks below reach the focused widget.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen.window));
  const QList<QWidget*> stops = platform::Window::tabStops(&screen.window);
  const QList<QWidget*> fields = {vc->chooseFormatView, vc->chooseImageQualityView, vc->saveView,
                                  vc->shareView};
  for (QWidget* field : fields) EXPECT_TRUE(stops.contains(field)) << field->objectName().toStdString();
  // Save must come before Share in the Tab order.
  EXPECT_LT(stops.indexOf(vc->saveView), stops.indexOf(vc->shareView));

  vc->chooseImageQualityView->setFocus(Qt::TabFocusReason);
  // Sent through the window handle so that the key goes through normal focus delivery to the
  // quality field.
  QTest::keyClick(screen.window.windowHandle(), Qt::Key_Return);
  EXPECT_TRUE(vc->bottomView->isVisible());
  EXPECT_FALSE(vc->isFormatSelected);
  vc->closeBottomSheet();

  // The album is emptied so that a count of 1 afterwards can only be the file this save wrote.
  emptyAlbum();
  vc->formatType = FormatType::PNG;
  vc->saveView->setFocus(Qt::TabFocusReason);
  QTest::keyClick(screen.window.windowHandle(), Qt::Key_Space);
  // The save reports through an alert that vc presents later, hence the wait before its title is
  // read.
  ASSERT_TRUE(testenv::waitUntil([&] { return screen.alert() != nullptr; }));
  EXPECT_EQ(screen.alert()->alertTitle(), "Success");
  EXPECT_EQ(albumFiles().size(), 1);
}

TEST(ExportScreen, EveryLoadAsksForARatingOnce) {
  ExportScreen screen;
  EXPECT_EQ(screen.reviewRequests(), 1);
  // A second screen that is never pushed; its first view() call loads it and adds one request.
  auto* second = new ExportVC;
  second->view();
  // A second view() call returns the view that is already loaded, so the count stays at 2 and
  // shows one request per load, not per access.
  second->view();
  EXPECT_EQ(screen.reviewRequests(), 2);
  delete second;
}

TEST(ExportScreen, BarShowsTitlePrintButtonAndABackButtonThatPops) {
  ExportScreen screen;
  ExportVC* vc = screen.vc;
  // The bar is hidden first, so the check after the push shows that the export screen turns it
  // back on.
  screen.navigation->setNavigationBarHidden(true);  // as the editor leaves it
  auto* again = new ExportVC;
  screen.navigation->pushViewController(again, false);
  ASSERT_TRUE(testenv::waitUntil([again] { return again->isAppeared(); }));
  EXPECT_FALSE(screen.navigation->isNavigationBarHidden()) << "the export screen shows the bar";
  EXPECT_EQ(again->navigationItem()->title(), QString("Export"));

  auto* print = qobject_cast<platform::Button*>(again->navigationItem()->rightBarButtonItem()->customView());
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(again->navigationItem()->rightBarButtonItems().size(), 1);
  // The print button is a 35 by 35 custom view, and it is the only right item.
  EXPECT_EQ(print->size(), QSize(35, 35));
  EXPECT_FALSE(print->image(platform::Button::State::Normal).isNull()) << "the \"printing\" image is bundled";
  EXPECT_EQ(again->navigationItem()->leftBarButtonItems().size(), 1);

  auto* back = qobject_cast<platform::Button*>(again->navigationItem()->leftBarButtonItem()->customView());
  ASSERT_NE(back, nullptr);
  // Taps the custom back button the way a touch would, which must pop back to the first export
  // screen.
  back->sendTouchUpInside();
  EXPECT_TRUE(testenv::waitUntil([&] { return screen.navigation->topViewController() == vc; }));
  // The first screen's preview keeps the snapshot of the default 320 by 180 canvas after the
  // second screen is gone.
  EXPECT_EQ(vc->exportImageView->image().size(), QSizeF(320, 180))
      << "the preview shows the editor's snapshot";
}

TEST(ExportScreen, RoundedCornersOfTheStackAndTheActions) {
  ExportScreen screen;
  // data() takes the raw View pointers out of the QPointer members for the braced list.
  for (platform::View* view :
       {screen.vc->exportStackView.data(), screen.vc->saveView.data(), screen.vc->shareView.data()})
    EXPECT_EQ(view->layer().cornerRadius(), 5) << view->objectName().toStdString();
}

TEST(ExportScreen, StoryboardMakesTheExportScreen) {
  // Registers the export screens so that the main storyboard can make the "ExportVC" identifier.
  registerExportScreens();
  std::unique_ptr<platform::ViewController> vc(
      platform::Storyboard::main().instantiateViewController("ExportVC"));
  EXPECT_NE(qobject_cast<ExportVC*>(vc.get()), nullptr);
}

// Every row of both sheets shows in the window at phone, tablet and desktop sizes, also after a
// layer effect was drawn while the sheet was hidden.
TEST(ExportScreen, EveryRowOfBothSheetsPaintsAtPhoneTabletAndDesktopSizes) {
  struct Case {
    QSize size;
    const char* name;
  };
  for (const Case& c :
       {Case{{390, 844}, "phone"}, Case{{820, 1180}, "tablet"}, Case{{1440, 900}, "desktop"}}) {
    // A square 320 by 320 canvas with an opaque background in a window of each case's size.
    ExportScreen screen(makeCanvas(QSizeF(320, 320), QColor(255, 248, 235)), c.size);
    // The effect is drawn before either sheet opens, so the sheet is still hidden while the effect
    // renders.
    paintALayerEffectOver(&screen.window);
    for (bool formats : {true, false}) {
      formats ? screen.vc->showFormatSheet() : screen.vc->showQualitySheet();
      platform::CollectionView* list = screen.vc->collectionViewExportSetting;
      // Gives each screenshot its own name, for example export_quality_sheet_tablet.
      const QString name = QStringLiteral("export_%1_sheet_%2").arg(formats ? "format" : "quality", c.name);
      testenv::saveScreen(&screen.window, name);
      const QList<platform::CollectionViewCell*> cells = list->visibleCells();
      // All three rows must be visible at once at each window size, with none scrolled out of
      // view.
      EXPECT_EQ(cells.size(), 3) << name.toStdString();
      for (platform::CollectionViewCell* cell : cells) {
        auto* row = qobject_cast<ExportCollectionViewCell*>(cell);
        EXPECT_TRUE(testenv::showsItsContent(cell))
            << name.toStdString() << ", row " << row->nameLbl->text().value_or(QString()).toStdString();
      }
      // Closes the sheet so that the next pass opens the other sheet fresh.
      screen.vc->closeBottomSheet();
    }
  }
}

// The screen with its format list open and closed again: each time the window shows the whole of
// it, and a JPG of the canvas is the canvas, its background where nothing covers it.
TEST(ExportScreen, FormatSheetOpenAndClosedAndTheCanvasAsJpg) {
  const QColor background(255, 248, 235);
  ExportScreen screen(makeCanvas(QSizeF(320, 320), background));
  screen.vc->showFormatSheet();
  // Lays out the list before the screenshot so that the capture and shownWhole see its rows.
  screen.vc->collectionViewExportSetting->layoutIfNeeded();
  testenv::saveScreen(&screen.window, "export_format_sheet");
  EXPECT_TRUE(testenv::shownWhole(screen.vc->collectionViewExportSetting));
  screen.vc->closeBottomSheet();
  testenv::saveScreen(&screen.window, "export_screen");
  // After closing, the list is no longer visible, yet the whole screen view must still be shown.
  EXPECT_FALSE(screen.vc->collectionViewExportSetting->isVisible());
  EXPECT_TRUE(testenv::shownWhole(screen.vc->view()));
  // Renders the canvas itself, not the window, as JPG data; an empty result fails at once.
  const auto jpg = screen.vc->renderData(true, FormatType::JPG, *screen.vc->exportView);
  ASSERT_TRUE(jpg.has_value());
  const QImage rendered = QImage::fromData(*jpg);
  testenv::saveScreen(rendered, "export_rendered_jpg");
  // The canvas is 320 by 320, so the rendered image must be square at whatever scale renderData
  // uses.
  ASSERT_EQ(rendered.width(), rendered.height());
  // Samples 4 pixels in from the bottom-right corner, which is outside the frames of the square
  // and the label in makeCanvas, so only the background shows there.
  const QColor corner = rendered.pixelColor(rendered.width() - 4, rendered.height() - 4);
  // Allows a summed channel drift of 12 for JPEG compression; for example, (251, 249, 233) against
  // (255, 248, 235) sums to 4 + 1 + 2 = 7 and passes.
  EXPECT_LE(std::abs(corner.red() - background.red()) + std::abs(corner.green() - background.green()) +
                std::abs(corner.blue() - background.blue()),
            12);
}
