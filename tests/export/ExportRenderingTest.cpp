/*
 * Tests exporting a canvas to PNG, JPG and PDF. It covers the encoder output per format and
 * quality, pixel size per scale, transparency and fill, PDF page size and text, PDF write
 * failures, and the Save, Share and Print destinations with their alerts, sheets, progress overlay
 * and rating requests. ExportScreen shows the export controller in a window; savedBytes runs one
 * save through it and reads back the single file that reached the album. Destination tests reach
 * the controller's button handlers through kActions. The poppler tools and a private CUPS server
 * check the PDF and print results.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QRegularExpression>

#include "export/ExportRenderer.h"
#include "platform/core/Console.h"
#include "platform/ui/ProgressOverlay.h"
#include "tests/export/ExportTestSupport.h"
#include "tests/support/CupsPrinter.h"
#include "tests/support/FileModes.h"
#include "tests/support/TestEnvironment.h"

using namespace export_test;

namespace {

// The three destinations, as their buttons reach them.
const struct {
  const char* name;
  void (ExportVC::*action)();
} kActions[] = {{"Save", &ExportVC::handleSaveViewTap},
                {"Share", &ExportVC::handleShareViewTap},
                {"Print", &ExportVC::rightBtnPressed}};

// The default test canvas, 320 x 180 points, exported from a screen of scale 1.
const QSize kExportedSize(960, 540);

// Saves the canvas through the screen with `format` and `quality` and returns the bytes that
// reached the album.
QByteArray savedBytes(ExportScreen& screen, FormatType format, QualityType quality) {
  // The album is emptied first, so exactly one file afterwards is this save's file.
  emptyAlbum();
  screen.vc->formatType = format;
  screen.vc->qualityType = quality;
  screen.vc->saveToPhotos();
  // The save ends in an alert. Closing it leaves nothing presented for the next save.
  EXPECT_TRUE(waitFor([&] { return screen.alert() != nullptr; }));
  screen.closePresented();
  const QStringList files = albumFiles();
  EXPECT_EQ(files.size(), 1);
  // With no file, empty bytes are returned; the count check above has already reported the
  // failure.
  if (files.isEmpty()) return {};
  QFile file(QDir(platform::PhotoLibrary::albumPath()).filePath(files.first()));
  file.open(QIODevice::ReadOnly);
  return file.readAll();
}

}  // namespace

TEST(ExportRendering, PngIgnoresQualityAndJpegMediumEqualsHigh) {
  ExportScreen screen;
  const QByteArray pngLow = savedBytes(screen, FormatType::PNG, QualityType::Low);
  // Every PNG starts with the PNG file signature.
  ASSERT_TRUE(pngLow.startsWith("\x89PNG"));
  // PNG output is byte-identical whatever the quality.
  EXPECT_EQ(savedBytes(screen, FormatType::PNG, QualityType::Medium), pngLow);
  EXPECT_EQ(savedBytes(screen, FormatType::PNG, QualityType::High), pngLow);

  const QByteArray jpgHigh = savedBytes(screen, FormatType::JPG, QualityType::High);
  // A JPEG starts with the start-of-image marker FF D8.
  ASSERT_TRUE(jpgHigh.startsWith("\xFF\xD8"));
  // Medium gives the same bytes as High; only Low encodes differently and smaller.
  EXPECT_EQ(savedBytes(screen, FormatType::JPG, QualityType::Medium), jpgHigh);
  const QByteArray jpgLow = savedBytes(screen, FormatType::JPG, QualityType::Low);
  EXPECT_NE(jpgLow, jpgHigh) << "Low compresses harder";
  EXPECT_LT(jpgLow.size(), jpgHigh.size());
}

TEST(ExportRendering, ImageIsTheCanvasPointsTimesTheScale) {
  const auto canvas = makeCanvas(QSizeF(320, 180));
  for (qreal scale : {1.0, 2.0, 3.0}) {
    for (FormatType format : {FormatType::PNG, FormatType::JPG}) {
      // The pixel size is the canvas points times the scale: at scale 3, 320 x 180 becomes 960 x
      // 540.
      const auto data = ExportRenderer::imageData(*canvas, format, true, scale);
      ASSERT_TRUE(data.has_value());
      EXPECT_EQ(QImage::fromData(*data).size(), QSize(320 * scale, 180 * scale))
          << text(format).toStdString();
    }
  }
  // PDF is not an image format, so imageData returns no value for it.
  EXPECT_FALSE(ExportRenderer::imageData(*canvas, FormatType::PDF, true, 2).has_value());
}

TEST(ExportRendering, DesktopScreenExportsAtThePhonesScale) {
  ExportScreen screen;
  // The screen's own scale is at most 3, yet the export still uses a scale of 3.
  ASSERT_LE(screen.vc->screenScale(), 3.0) << "a desktop monitor, at a pixel ratio of 1 or 2";
  EXPECT_EQ(screen.vc->exportScale(), 3.0);
  for (FormatType format : {FormatType::PNG, FormatType::JPG}) {
    SCOPED_TRACE(text(format).toStdString());
    EXPECT_EQ(QImage::fromData(savedBytes(screen, format, QualityType::Low)).size(), kExportedSize);
  }
}

TEST(ExportRendering, ExportShowsTheCanvasAsItIsAtTheTap) {
  const auto canvas = makeCanvas();
  ExportScreen screen(canvas);
  // The colour changes after ExportScreen was built; renderData reads the canvas when called, so
  // the blue appears.
  canvas->setBackgroundColor(QColor(0, 0, 255));  // changed after the preview was taken
  const QImage image = QImage::fromData(*screen.vc->renderData(false, FormatType::PNG, *canvas));
  EXPECT_EQ(image.pixelColor(2, 2), QColor(0, 0, 255));
}

TEST(ExportRendering, UncoveredCanvasIsTransparentInPngAndWhiteInJpeg) {
  const auto canvas = makeCanvas();
  // At scale 2, pixel (2, 2) is point (1, 1), in the uncovered corner.
  const QImage png = QImage::fromData(*ExportRenderer::imageData(*canvas, FormatType::PNG, true, 2));
  EXPECT_EQ(png.pixelColor(2, 2).alpha(), 0);
  const QImage jpg = QImage::fromData(*ExportRenderer::imageData(*canvas, FormatType::JPG, true, 2));
  const QColor corner = jpg.pixelColor(2, 2);
  EXPECT_GT(corner.red(), 245);
  EXPECT_GT(corner.green(), 245);
  EXPECT_GT(corner.blue(), 245);
  // The red square is there in both.
  const QPoint square(70 * 2, 70 * 2);
  EXPECT_GT(png.pixelColor(square).red(), 200);
  EXPECT_LT(jpg.pixelColor(square).green(), 60);
}

TEST(ExportRendering, PdfPageIsTheCanvasInPointsAndItsTextStaysText) {
  const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  // The check needs both poppler tools to read the written file.
  ASSERT_FALSE(pdfinfo.isEmpty() || pdftotext.isEmpty()) << "poppler-utils is installed by scripts/setup.sh";
  const QString path = QDir(testenv::home()).filePath("page.pdf");
  // writePDF returns an empty optional on success and a value when it fails.
  ASSERT_FALSE(ExportRenderer::writePDF(*makeCanvas(QSizeF(320, 180)), path).has_value());

  const QString info = poppler(pdfinfo, {path});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
  // One page, exactly as large as the canvas in points.
  EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+320 x 180 pts"))) << info.toStdString();
  const QString words = poppler(pdftotext, {path, "-"}).simplified();
  // The label's words can be extracted, so the text was written as text.
  EXPECT_TRUE(words.contains("Double Tap To Edit")) << words.toStdString();
}

TEST(ExportRendering, PdfWriteFailureKeepsTheEarlierFile) {
  const QString path = QDir(testenv::home()).filePath("kept.pdf");
  ASSERT_FALSE(ExportRenderer::writePDF(*makeCanvas(), path).has_value());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray before = file.readAll();
  file.close();
  // A canvas with an empty frame makes writePDF fail.
  const auto empty = std::make_shared<platform::canvas::View>(QRectF());
  EXPECT_TRUE(ExportRenderer::writePDF(*empty, path).has_value());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The failed write leaves the earlier file byte for byte.
  EXPECT_EQ(file.readAll(), before);
}

namespace {

// A white canvas with a text in a script face and a text set in a colour emoji font.
std::shared_ptr<platform::canvas::View> canvasWithScriptAndEmoji() {
  auto canvas = std::make_shared<platform::canvas::View>(QRectF(0, 0, 320, 180));
  canvas->setBackgroundColor(Qt::white);
  auto addText = [&](const QString& text, const QString& family, const QRectF& frame) {
    auto label = std::make_shared<platform::canvas::Label>(frame);
    QFont font(family);
    font.setPointSizeF(30);
    label->setFont(font);
    label->setText(text);
    label->setNumberOfLines(0);
    label->setTextAlignment(platform::canvas::TextAlignment::Center);
    canvas->addSubview(label);
  };
  addText(QStringLiteral("TAVRIN CAFE"), QStringLiteral("Kaushan Script"), QRectF(10, 10, 300, 60));
  // The emoji line sits in the lower band (10, 90, 300 x 80), the same area the test later checks.
  addText(QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x8C\xBB Hi"), QStringLiteral("Noto Color Emoji"),
          QRectF(10, 90, 300, 80));
  return canvas;
}

// How many pixels of `image` within `area` (in points, drawn at `scale`) are strongly coloured.
int colouredPixels(const QImage& image, const QRectF& area, qreal scale) {
  int count = 0;
  // The area in points is scaled into pixels and clipped to the image, so the loops never read
  // outside it. At scale 3 the emoji band becomes x 30..930 and y 270..510.
  const QRect pixels = QRectF(area.topLeft() * scale, area.size() * scale).toRect().intersected(image.rect());
  for (int y = pixels.top(); y <= pixels.bottom(); ++y)
    for (int x = pixels.left(); x <= pixels.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Strongly coloured means nearly opaque, saturated and bright, so white, grey and black
      // pixels are not counted.
      if (c.alpha() > 200 && c.hsvSaturation() > 120 && c.value() > 120) ++count;
    }
  return count;
}

}  // namespace

// An export is a function of the canvas alone: a PDF written in between changes no later PNG or
// JPG, also with a colour emoji font, whose glyphs the PDF shows as pictures where text stays text.
TEST(ExportRendering, PdfLeavesLaterImagesAloneAndShowsColourEmoji) {
  ASSERT_TRUE(QFontDatabase::families().contains("Noto Color Emoji"))
      << "fonts-noto-color-emoji is installed by scripts/setup.sh";
  const auto canvas = canvasWithScriptAndEmoji();
  auto png = [&] { return *ExportRenderer::imageData(*canvas, FormatType::PNG, true, 3); };
  auto jpg = [&] { return *ExportRenderer::imageData(*canvas, FormatType::JPG, true, 3); };
  const QString path = QDir(testenv::home()).filePath("emoji.pdf");
  const QByteArray pngBefore = png();
  const QByteArray jpgBefore = jpg();
  const QRectF emoji(10, 90, 300, 80);
  // More than 500 coloured pixels confirms the emoji were drawn before the byte comparisons mean
  // anything.
  ASSERT_GT(colouredPixels(QImage::fromData(pngBefore), emoji, 3), 500) << "the emoji are drawn";

  ASSERT_FALSE(ExportRenderer::writePDF(*canvas, path).has_value());
  // The later exports are compared byte for byte with those made before any PDF.
  EXPECT_TRUE(png() == pngBefore) << "PNG after the PDF";
  EXPECT_TRUE(jpg() == jpgBefore) << "JPG after the PDF";
  ASSERT_FALSE(ExportRenderer::writePDF(*canvas, path).has_value());
  EXPECT_TRUE(png() == pngBefore) << "PNG after a second PDF";

  // At 216 dpi, a page of 320 points renders at 216 / 72 = 3 pixels per point, matching the scale
  // of 3 that colouredPixels uses.
  const QImage page = pdfPageImage(path, 216);
  ASSERT_FALSE(page.isNull()) << "pdftoppm is installed by scripts/setup.sh";
  EXPECT_GT(colouredPixels(page, emoji, 3), 500) << "the emoji are in the PDF";
  const QString words = poppler(QStandardPaths::findExecutable("pdftotext"), {path, "-"}).simplified();
  EXPECT_TRUE(words.contains("TAVRIN CAFE")) << words.toStdString();
}

TEST(ExportDestinations, EveryActionWithPdfWritesLogoPdfAndSharesIt) {
  ExportScreen screen;
  screen.vc->formatType = FormatType::PDF;
  for (const auto& a : kActions) {
    SCOPED_TRACE(a.name);
    emptyAlbum();
    {
      // The file first gets content that is not a PDF, so a %PDF start later shows it was
      // replaced.
      QFile old(logoPdfPath());
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("an earlier export");
    }
    (screen.vc->*a.action)();
    ASSERT_TRUE(waitFor([&] { return screen.sheet() != nullptr; }));
    const auto items = screen.sheet()->activityItems();
    ASSERT_EQ(items.size(), 1);
    // With PDF, the share sheet gets a single item: the file's URL.
    ASSERT_TRUE(std::holds_alternative<QUrl>(items.first()));
    EXPECT_EQ(std::get<QUrl>(items.first()).toLocalFile(), logoPdfPath());
    QFile pdf(logoPdfPath());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF")) << "the file was replaced";
    // A PDF export adds nothing to the album and opens no print dialog, whichever button started
    // it.
    EXPECT_TRUE(albumFiles().isEmpty());
    EXPECT_EQ(platform::PrintController::sharedPrintController()->printDialog(), nullptr);
    screen.closePresented();
  }
}

// Rendering an export takes a noticeable moment: Save, Share and Print put the progress overlay
// over the whole window before they render, and take it away once they are done.
TEST(ExportDestinations, EveryActionRendersUnderTheProgressOverlay) {
  // Without a printer, Print ends in its alert and still presents something to close.
  testenv::CupsPrinter::pointClientsAt("127.0.0.1:9");  // no printer: Print ends in its alert
  ExportScreen screen;
  screen.vc->formatType = FormatType::PNG;
  screen.vc->qualityType = QualityType::High;
  for (const auto& a : kActions) {
    SCOPED_TRACE(a.name);
    emptyAlbum();
    (screen.vc->*a.action)();
    // The overlay is read right after the handler returns, while it is still up.
    platform::ProgressOverlay* overlay = platform::ProgressOverlay::overlayFor(screen.vc->view());
    ASSERT_NE(overlay, nullptr) << "the overlay was up while the design rendered";
    EXPECT_EQ(overlay->geometry(), screen.window.rect());
    // The overlay then goes away once rendering is done.
    EXPECT_TRUE(waitFor([&] { return !platform::ProgressOverlay::covers(&screen.window); }));
    ASSERT_TRUE(waitFor([&] { return screen.vc->presentedViewController() != nullptr; }));
    screen.closePresented();
  }
  // The clients are pointed back at the default printer address so later tests are unaffected.
  testenv::CupsPrinter::pointClientsAt(QString());
}

TEST(ExportDestinations, NoCanvasMeansNoExport) {
  ExportScreen screen;
  // With the canvas removed, neither Save nor Share presents anything, in image or PDF format.
  screen.vc->exportView.reset();
  for (FormatType format : {FormatType::PNG, FormatType::PDF}) {
    screen.vc->formatType = format;
    screen.vc->handleSaveViewTap();
    screen.vc->handleShareViewTap();
    // A short wait lets any queued presentation run before the check.
    QTest::qWait(20);
    EXPECT_EQ(screen.vc->presentedViewController(), nullptr);
  }
}

TEST(ExportDestinations, SuccessfulSavesAddNewPicturesAndAskForARatingOnOk) {
  emptyAlbum();
  // Under umask 022, a file created as 0666 gets 0644.
  testenv::UmaskScope umask(022);
  ExportScreen screen;
  screen.vc->formatType = FormatType::PNG;
  // The baseline count of rating requests; only pressing Ok adds one.
  const int loadRequests = screen.reviewRequests();
  for (int i = 0; i < 2; ++i) {
    screen.vc->handleSaveViewTap();
    ASSERT_TRUE(waitFor([&] { return screen.alert() != nullptr; }));
    platform::AlertController* alert = screen.alert();
    EXPECT_EQ(alert->alertTitle(), "Success");
    EXPECT_EQ(alert->message(), "Saved succesfully in photos.");
    ASSERT_EQ(alert->actions().size(), 1);
    EXPECT_EQ(alert->actions().first().title(), "Ok");
    EXPECT_EQ(screen.reviewRequests(), loadRequests + i) << "only the button asks";
    ASSERT_TRUE(alert->triggerAction("Ok"));
    EXPECT_TRUE(waitFor([&] { return screen.reviewRequests() == loadRequests + i + 1; }));
    EXPECT_TRUE(waitFor([&] { return screen.vc->presentedViewController() == nullptr; }));
  }
  const QStringList files = albumFiles();
  ASSERT_EQ(files.size(), 2) << "the second save never replaces the first, even within one second";
  for (const QString& name : files) {
    EXPECT_TRUE(name.endsWith(".png")) << name.toStdString();
    EXPECT_EQ(testenv::fileMode(QDir(platform::PhotoLibrary::albumPath()).filePath(name)), 0644)
        << "readable by the user's other programs, as the umask says";
  }
}

TEST(ExportDestinations, UnwritablePicturesFolderShowsTheErrorAlert) {
  emptyAlbum();
  // A plain file where the album folder belongs makes the save fail.
  QFile blocker(platform::PhotoLibrary::albumPath());  // a file where the album folder belongs
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  ExportScreen screen;
  const int loadRequests = screen.reviewRequests();
  screen.vc->handleSaveViewTap();
  ASSERT_TRUE(waitFor([&] { return screen.alert() != nullptr; }));
  platform::AlertController* alert = screen.alert();
  EXPECT_EQ(alert->alertTitle(), "Error");
  EXPECT_EQ(alert->message(), "Please try again.");
  ASSERT_EQ(alert->actions().size(), 1);
  EXPECT_EQ(alert->actions().first().title(), "OK");
  alert->triggerAction("OK");
  QTest::qWait(20);
  // The error path asks for no rating.
  EXPECT_EQ(screen.reviewRequests(), loadRequests);
  emptyAlbum();
}

TEST(ExportDestinations, ShareAsksForARatingOnlyWhenCompleted) {
  ExportScreen screen;
  screen.vc->formatType = FormatType::PNG;
  const int loadRequests = screen.reviewRequests();

  screen.vc->handleShareViewTap();
  ASSERT_TRUE(waitFor([&] { return screen.sheet() != nullptr; }));
  const auto items = screen.sheet()->activityItems();
  ASSERT_EQ(items.size(), 1);
  ASSERT_TRUE(std::holds_alternative<QImage>(items.first()));
  EXPECT_EQ(std::get<QImage>(items.first()).size(), kExportedSize);
  // A cancelled share completes nothing and so asks for no rating.
  screen.sheet()->cancel();
  ASSERT_TRUE(waitFor([&] { return screen.vc->presentedViewController() == nullptr; }));
  QTest::qWait(20);
  EXPECT_EQ(screen.reviewRequests(), loadRequests);

  screen.vc->handleShareViewTap();
  ASSERT_TRUE(waitFor([&] { return screen.sheet() != nullptr; }));
  // Performing an activity completes the share, which triggers one rating request.
  ASSERT_TRUE(screen.sheet()->performActivity(platform::ActivityType::openWithDefaultApp));
  EXPECT_TRUE(waitFor([&] { return screen.reviewRequests() == loadRequests + 1; }));
}

TEST(ExportDestinations, PrintingWithoutAPrinterWritesTheConsoleLineAndTellsTheUser) {
  testenv::CupsPrinter::pointClientsAt("127.0.0.1:9");  // nothing listens: no printer is known
  ExportScreen screen;
  screen.vc->formatType = FormatType::PNG;
  platform::Console::Capture console;
  screen.vc->rightBtnPressed();
  // The console line is already written by the time rightBtnPressed returns, so the clients can be
  // reset at once.
  testenv::CupsPrinter::pointClientsAt(QString());
  EXPECT_EQ(console.lines(), QStringList{"Printing is not available."});
  EXPECT_EQ(platform::PrintController::sharedPrintController()->printDialog(), nullptr);
  ASSERT_TRUE(waitFor([&] { return screen.alert() != nullptr; }));
  EXPECT_EQ(screen.alert()->alertTitle(), "Printing is not available.");
  ASSERT_EQ(screen.alert()->actions().size(), 1);
  EXPECT_TRUE(screen.alert()->triggerAction("OK"));
  EXPECT_TRUE(waitFor([&] { return screen.vc->presentedViewController() == nullptr; }));
}

TEST(ExportDestinations, PrintJobOnACupsPdfPrinterProducesAPdf) {
  testenv::CupsPrinter cups;
  // The test is skipped, not failed, when the private cupsd cannot start.
  if (!cups.isRunning())
    GTEST_SKIP() << "the private cupsd could not start: " << cups.errorString().toStdString();
  ExportScreen screen;
  screen.vc->formatType = FormatType::PNG;
  screen.vc->rightBtnPressed();
  auto* controller = platform::PrintController::sharedPrintController();
  ASSERT_NE(controller->printDialog(), nullptr);
  // The print job is a photo-type job of the 960 x 540 image.
  EXPECT_EQ(controller->printInfo().outputType(), platform::PrintInfo::OutputType::Photo);
  ASSERT_TRUE(std::holds_alternative<QImage>(controller->printingItem()));
  EXPECT_EQ(std::get<QImage>(controller->printingItem()).size(), kExportedSize);
  // Choosing the CUPS PDF printer and accepting the dialog sends the job, which cupsd writes as a
  // PDF.
  controller->printDialog()->printer()->setPrinterName(cups.printerName());
  controller->printDialog()->accept();
  const QString pdf = cups.waitForPdf();
  // An empty path means no PDF arrived; cupsd's error log explains why.
  ASSERT_FALSE(pdf.isEmpty()) << cups.errorLog().toStdString();
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(4) == "%PDF");
}
