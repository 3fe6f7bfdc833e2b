/*
 * Helpers that the journey tests use to drive the app's screens: they find stickers and their
 * labels on the editor canvas, run one full editing pass on a design (text, font, colour, shape,
 * photo), pick export options and check the saved file against what the canvas showed, read a
 * PDF's text, choose a home parent, and find fonts and their thumbnails. Each step acts through
 * simulated clicks, drags and keys, then polls with waitFor until the app has reacted. Checks use
 * gtest ASSERT and EXPECT. A failed ASSERT returns only from the helper, so the calling test
 * carries on unless it checks for a fatal failure itself.
 */
#include "tests/journey/JourneyScreens.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextEdit>
#include <QToolButton>
#include <QUrlQuery>

#include "app/SettingsVC.h"
#include "catalogue/DataManager.h"
#include "catalogue/PopupVC.h"
#include "catalogue/SavePNGPopupVC.h"
#include "catalogue/SublimationBackgroundsVC.h"
#include "common/AppVersion.h"
#include "common/AssetBaseURL.h"
#include "editor/CustomLabel.h"
#include "editor/EditorVC.h"
#include "editor/QuorStickerView.h"
#include "editor/panels/ColorPalette.h"
#include "editor/panels/EditTextVC.h"
#include "editor/panels/EditorOptionsVC.h"
#include "editor/panels/ShapesCVCell.h"
#include "editor/panels/ShapesVC.h"
#include "editor/panels/TextOptionsVC.h"
#include "export/ExportVC.h"
#include "fonts/FontCatalogueVC.h"
#include "fonts/FontsVCCVCell.h"
#include "fonts/ShareFontVC.h"
#include "platform/canvas/CanvasHost.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/ImagePicker.h"
#include "platform/ui/MailComposer.h"
#include "platform/ui/ReviewPrompt.h"
#include "platform/ui/SideMenuController.h"
#include "tests/journey/JourneyScreens.h"

namespace journey {

namespace {

// The one file in `folder` named `*.suffix` that was not there before.
QString newFile(const QString& folder, const QString& suffix, const QStringList& before) {
  // The name filter keeps only regular files ending in the suffix, so "png" matches "*.png".
  const QStringList now = QDir(folder).entryList({QStringLiteral("*.") + suffix}, QDir::Files);
  QStringList added;
  for (const QString& name : now)
    if (!before.contains(name)) added << name;
  // Zero new files and two or more new files both give an empty string, so the caller treats them
  // as a failed save.
  return added.size() == 1 ? QDir(folder).filePath(added.first()) : QString();
}

// How far two pictures of the same design are apart: the mean difference of their channels, 0 to
// 255, after scaling `exported` to the size of `shown`.
double meanDifference(const QImage& exported, const QImage& shown) {
  // The exported image is scaled to exactly `shown`'s size, ignoring aspect, so the loop below can
  // index `b` with `a`'s coordinates. Both images go to RGB32 so that alpha is dropped and pixel()
  // values compare channel by channel.
  const QImage a = exported.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
  const QImage b = shown.convertToFormat(QImage::Format_RGB32);
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  // The sum holds three channel differences per pixel, so dividing by 3 × pixel count gives a mean
  // per channel. An all-black picture against an all-white one gives 255, and identical pictures
  // give 0.
  return sum / (3.0 * a.width() * a.height());
}

// Drags `sticker`, which has just been placed in the middle, to the point `at` of the canvas (in
// fractions of its side), out of the way of the design's own elements.
void moveToCorner(platform::canvas::CanvasHost* canvas, const std::shared_ptr<QuorStickerView>& sticker,
                  QPointF at) {
  // The centre is saved before the drag so the sticker's own movement can be compared with the
  // pointer's.
  const QPointF before = sticker->center();
  const QPoint from = onCanvas(sticker);
  const std::shared_ptr<platform::canvas::View> design = sticker->superview();
  const QSizeF side = design->bounds().size();
  // `at` is a fraction of the design view's side. For example, (0.14, 0.86) of a 500-point side is
  // (70, 430) in design coordinates, and this converts it into the same space that onCanvas uses
  // for the drag start.
  const QPoint to =
      design->convertPointToView(QPointF(at.x() * side.width(), at.y() * side.height()), nullptr).toPoint();
  drag(canvas, from, to);
  // The sticker must move by the drag distance within 2 in each axis. This shows the drag picked
  // up the sticker and not the canvas.
  EXPECT_NEAR(sticker->center().x() - before.x(), to.x() - from.x(), 2);
  EXPECT_NEAR(sticker->center().y() - before.y(), to.y() - from.y(), 2);
}

}  // namespace

// Every parent with a matching name is searched, so a duplicated parent name still finds the
// category in any of its copies.
bool listsCategory(const std::vector<ParentCategory>& parents, const std::string& parent,
                   const std::string& category) {
  for (const ParentCategory& p : parents)
    if (p.categoryName == parent)
      for (const Category& c : p.categories)
        if (c.catName == category) return true;
  return false;
}

// Only direct subviews of mainView that are stickers are kept, in subview order. editDesign takes
// back() of this list as the sticker it has just added.
std::vector<std::shared_ptr<QuorStickerView>> stickers(EditorVC* editor) {
  std::vector<std::shared_ptr<QuorStickerView>> found;
  for (const auto& view : editor->mainView->subviews())
    if (auto sticker = std::dynamic_pointer_cast<QuorStickerView>(view)) found.push_back(sticker);
  return found;
}

// Returns null for stickers whose content is not a CustomLabel, such as shapes and photos.
std::shared_ptr<CustomLabel> labelOf(const std::shared_ptr<QuorStickerView>& sticker) {
  return std::dynamic_pointer_cast<CustomLabel>(sticker->contentView());
}

// Returns null when no sticker holds a label, which editDesign turns into an assertion failure.
std::shared_ptr<QuorStickerView> firstText(EditorVC* editor) {
  for (const auto& sticker : stickers(editor))
    if (labelOf(sticker)) return sticker;
  return nullptr;
}

// The sticker's centre in the coordinates that click and drag take.
QPoint onCanvas(const std::shared_ptr<QuorStickerView>& sticker) {
  return sticker->convertPointToView(sticker->bounds().center(), nullptr).toPoint();
}

// Draws a 640×480 sky gradient with a sun disc and saves it as Beach.jpg in the pictures folder,
// replacing any file of that name.
QString putPhotoInPictures() {
  const QString path =
      QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QStringLiteral("/Beach.jpg");
  QImage photo(640, 480, QImage::Format_RGB32);
  QPainter painter(&photo);
  QLinearGradient sky(0, 0, 0, 480);
  sky.setColorAt(0, QColor(80, 160, 230));
  sky.setColorAt(1, QColor(240, 210, 150));
  painter.fillRect(photo.rect(), sky);
  painter.setBrush(QColor(255, 200, 40));
  painter.drawEllipse(QPoint(480, 120), 60, 60);
  // The painter is ended before saving so the drawing is complete on the image.
  painter.end();
  photo.save(path, "JPG");
  return path;
}

void editDesign(RunningApp& app, EditorVC* editor, const EditPass& pass, const QString& photoPath, int step,
                const QString& label) {
  const std::shared_ptr<QuorStickerView> text = firstText(editor);
  ASSERT_TRUE(text) << "the design has no text";
  platform::canvas::CanvasHost* canvas = editor->canvasHost;
  // A single click must select the text before the double click opens the text editor.
  click(canvas, onCanvas(text));
  ASSERT_EQ(editor->selectedStickerView, text);
  doubleClick(canvas, onCanvas(text));
  auto* editText = waitForPresented<EditTextVC>(editor);
  ASSERT_NE(editText, nullptr) << "a double click on the text did not open the text editor";
  // The click gives the text view focus, so Ctrl+A selects all of its text and the typing replaces
  // it.
  click(editText->textView->editor()->viewport());
  press(app.window(), Qt::Key_A, Qt::ControlModifier);
  type(app.window(), pass.text);
  screenshot(app.window(), step, label + QStringLiteral("-edit-text"));
  click(buttonTitled(editText->view(), QStringLiteral("Save")));
  ASSERT_TRUE(waitUntilNothingPresented(editor));
  EXPECT_EQ(labelOf(text)->text(), pass.text);

  // The text panel: a font from its list, then a colour from its strip.
  TextOptionsVC* panel = editor->textOptionsVC;
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(waitFor([&] { return editor->textOptionsContainer->isVisible(); }));
  clickItem(panel->optionsCV, 0);  // Font
  // The list index is used as the item index, so the font cells are taken to follow arrayOfFonts'
  // order.
  const int fontIndex = int(panel->arrayOfFonts.indexOf(pass.fontFamily));
  ASSERT_GE(fontIndex, 0) << qPrintable(pass.fontFamily)
                          << " is not in the font list: " << qPrintable(panel->arrayOfFonts.join(", "));
  clickItem(panel->textFontCV, fontIndex);
  EXPECT_EQ(labelOf(text)->font().family(), pass.fontFamily);
  clickItem(panel->optionsCV, 1);  // Color
  clickItem(panel->textColorCV, pass.colourIndex);
  EXPECT_EQ(labelOf(text)->textColor(), colorPalette().at(pass.colourIndex));
  screenshot(app.window(), step, label + QStringLiteral("-text-panel"));

  // A click on the empty canvas puts the option bar back; its Shapes opens the shape picker.
  click(canvas, QPoint(4, 4));
  ASSERT_FALSE(editor->selectedStickerView);
  const std::size_t before = stickers(editor).size();
  const QString shapePath =
      QStringLiteral("/TemplatesForAllAssets/Shapes/Basic/%1.png").arg(pass.shapeNumber);
  ASSERT_TRUE(waitFor([&] { return editor->editorOptionsContainer->isVisible(); }));
  EditorOptionsVC* bar = editor->findChild<EditorOptionsVC*>();
  ASSERT_NE(bar, nullptr);
  clickItem(bar->optionsCV, 1);  // Shapes
  auto* shapes = waitForPresented<ShapesVC>(editor);
  ASSERT_NE(shapes, nullptr) << "Shapes did not open the shape picker";
  // The picker shows each shape from its own file; choosing one fetches that file again.
  ASSERT_TRUE(waitFor([&] {
    shapes->shapesCV->layoutIfNeeded();
    for (platform::CollectionViewCell* cell : shapes->shapesCV->visibleCells())
      if (auto* shape = qobject_cast<ShapesCVCell*>(cell); !shape || shape->shapeImageView->image().isNull())
        return false;
    return app.server().requests(shapePath) > 0;
  }));
  const int shapeRequests = app.server().requests(shapePath);
  screenshot(app.window(), step, label + QStringLiteral("-shapes"));
  // Shape numbers start at 1 and items at 0, so shapeNumber 3 taps item 2 and fetches Basic/3.png.
  clickItem(shapes->shapesCV, pass.shapeNumber - 1);
  ASSERT_TRUE(waitUntilNothingPresented(editor)) << "the shape picker stayed open";
  ASSERT_EQ(stickers(editor).size(), before + 1) << "no shape sticker was added";
  moveToCorner(canvas, stickers(editor).back(), QPointF(0.14, 0.86));
  // Choosing the shape must cost exactly one more request for its file than the picker had made.
  EXPECT_EQ(app.server().requests(shapePath, shapeRequests + 1), shapeRequests + 1);

  // Gallery: the photo picker on the pictures folder; the file is chosen by its name.
  click(canvas, QPoint(4, 4));
  ASSERT_TRUE(waitFor([&] { return editor->editorOptionsContainer->isVisible(); }));
  clickItem(bar->optionsCV, 3);  // Gallery
  auto* picker = waitForPresented<platform::ImagePicker>(editor);
  ASSERT_NE(picker, nullptr) << "Gallery did not open the photo picker";
  // The file dialog's name field is found by its object name; typing the photo's file name and
  // pressing Return accepts it.
  QLineEdit* fileName = picker->fileDialog()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(fileName, nullptr);
  screenshot(app.window(), step, label + QStringLiteral("-photo-picker"));
  click(fileName);
  type(app.window(), QFileInfo(photoPath).fileName());
  press(app.window(), Qt::Key_Return);
  ASSERT_TRUE(waitUntilNothingPresented(editor)) << qPrintable(picker->errorMessage());
  // Two stickers more than before the shape: the shape and the photo.
  ASSERT_TRUE(waitFor([&] { return stickers(editor).size() == before + 2; })) << "the photo was not added";
  moveToCorner(canvas, stickers(editor).back(), QPointF(0.84, 0.84));
}

void chooseExportOption(RunningApp& app, ExportVC* screen, QWidget* opener, const QString& name, int step,
                        const QString& label) {
  click(opener);
  ASSERT_TRUE(waitFor([&] { return screen->bottomView->isVisible(); })) << "the option sheet did not open";
  // isFormatSelected tells which list the open sheet shows. With duplicate names, the last match
  // wins.
  const QList<ExportModal>& rows = screen->isFormatSelected ? screen->formatModal : screen->qualityModal;
  int index = -1;
  for (int i = 0; i < rows.size(); ++i)
    if (rows[i].name == name) index = i;
  ASSERT_GE(index, 0) << "the sheet offers no " << qPrintable(name);
  if (!label.isEmpty()) screenshot(app.window(), step, label);
  clickItem(screen->collectionViewExportSetting, index);
  // Choosing an option closes the sheet; waiting for that keeps the next opener click from landing
  // on a sheet that is still open.
  ASSERT_TRUE(waitFor([&] { return !screen->bottomView->isVisible(); }));
}

void exportToPictures(RunningApp& app, ExportVC* exporter, const QString& format, const QString& quality,
                      const QImage& canvasShown, int step, const QString& label) {
  // The format is chosen before the quality, and only the format sheet is photographed, and only
  // when a label is given.
  chooseExportOption(app, exporter, exporter->chooseFormatView, format, step,
                     label.isEmpty() ? QString() : label + QStringLiteral("-formats"));
  chooseExportOption(app, exporter, exporter->chooseImageQualityView, quality, step, QString());
  EXPECT_EQ(exporter->formatLbl->text(), format);
  const QString album = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + "/Tavrin";
  const QString suffix = format.toLower();
  // The album is listed before saving so that newFile can pick out the one file this save adds.
  const QStringList before = QDir(album).entryList(QDir::Files);
  click(exporter->saveView);
  // The Success alert is answered with Ok; the screenshot runs while the alert is still showing.
  answerAlert(QStringLiteral("Success"), QStringLiteral("Ok"), [&] {
    if (!label.isEmpty()) screenshot(app.window(), step, label + QStringLiteral("-saved"));
  });
  declineReviewPrompt();
  const QString saved = newFile(album, suffix, before);
  ASSERT_FALSE(saved.isEmpty()) << "no new ." << qPrintable(suffix) << " file in the pictures";
  QImageReader reader(saved);
  // "JPG" must produce JPEG data, and any other format must produce PNG, whatever the file's
  // suffix says.
  EXPECT_EQ(reader.format(), format == QLatin1String("JPG") ? QByteArray("jpeg") : QByteArray("png"));
  const QImage image = reader.read();
  ASSERT_FALSE(image.isNull()) << qPrintable(reader.errorString());
  // The export must be square, have at least the on-screen canvas's width in pixels, and differ
  // from the shown canvas by less than 12 of 255 per channel on average.
  EXPECT_EQ(image.width(), image.height());
  EXPECT_GE(image.width(), canvasShown.width()) << "the export has fewer pixels than the canvas on screen";
  EXPECT_LT(meanDifference(image, canvasShown), 12.0) << "the export does not show what the canvas showed";
}

QString pdfText(const QString& path) {
  QProcess pdftotext;
  // The "-" argument makes pdftotext write to standard output. A process that fails to start or
  // runs past 30 seconds gives an empty string.
  pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
  if (!pdftotext.waitForFinished(30000)) return QString();
  return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

void chooseParent(HomeVC* home, const QString& name) {
  // With duplicate parent names, the last one is clicked.
  int index = -1;
  for (std::size_t i = 0; i < home->parentCategores.size(); ++i)
    if (QString::fromStdString(home->parentCategores[i].categoryName) == name) index = int(i);
  ASSERT_GE(index, 0) << "no parent " << qPrintable(name);
  clickItem(home->parentCatCV, index);
  // The wait requires the first row to belong to the chosen parent and to have items, so callers
  // can use firstRow right away.
  ASSERT_TRUE(waitFor([&] {
    VerticalCVCell* row = firstRow(home);
    return row && row->parentCategory && QString::fromStdString(row->parentCategory->categoryName) == name &&
           row->HorizontalCV->numberOfItems(0) > 0;
  }));
}

bool fontThumbnailsShown(FontCatalogueVC* screen) {
  screen->collectionView->layoutIfNeeded();
  const QList<platform::CollectionViewCell*> cells = screen->collectionView->visibleCells();
  // An empty list of visible cells counts as not shown, so a poll made before layout keeps
  // waiting.
  if (cells.isEmpty()) return false;
  // Every visible cell is cast to FontsVCCVCell without a check.
  for (platform::CollectionViewCell* cell : cells)
    if (static_cast<FontsVCCVCell*>(cell)->thunbnailImage->image().isNull()) return false;
  return true;
}

std::pair<int, int> findFont(FontCatalogueVC* screen, const QString& fontName) {
  // Returns the first match as (category index, index within that category); {-1, -1} means no
  // font has that name, which callers check with row >= 0.
  for (std::size_t c = 0; c < screen->fontData.size(); ++c)
    for (std::size_t f = 0; f < screen->fontData[c].fontList.size(); ++f)
      if (QString::fromStdString(screen->fontData[c].fontList[f].fontName) == fontName)
        return {int(c), int(f)};
  return {-1, -1};
}

}  // namespace journey
