// The export screen's destinations: rendering the live canvas and handing the result to the photo
// library, the share sheet or the printer.
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>
#include <algorithm>

#include "common/ProgressOverlayHelpers.h"
#include "export/ExportRenderer.h"
#include "export/ExportVC.h"
#include "platform/canvas/View.h"
#include "platform/core/Console.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/PhotoLibrary.h"
#include "platform/ui/PrintController.h"
#include "platform/ui/ReviewPrompt.h"
#include "platform/ui/ShareSheet.h"

using platform::AlertAction;
using platform::AlertController;

qreal ExportVC::screenScale() const {
  QScreen* screen = nullptr;
  if (QWidget* root = viewIfLoaded()) screen = root->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->devicePixelRatio() : 1.0;
}

// For example, a screen at 2 exports at 3 and a screen at 4 exports at 4.
qreal ExportVC::exportScale() const { return std::max(screenScale(), kMinimumExportScale); }

std::optional<QString> ExportVC::pdfPath(const QString& fileName) {
  const auto documents = platform::DocumentsFolder::path();
  if (!documents) return std::nullopt;
  return *documents + QLatin1Char('/') + fileName + QStringLiteral(".pdf");
}

std::optional<QByteArray> ExportVC::renderData(bool highQuality, FormatType format,
                                               const platform::canvas::View& view) const {
  return ExportRenderer::imageData(view, format, highQuality, exportScale());
}

void ExportVC::sharePDF(const QString& fileName, const platform::canvas::View& canvas) {
  const auto path = pdfPath(fileName);
  // A missing documents folder ends here, and so does any result from writePDF that tests true;
  // only a written file reaches the share sheet.
  if (!path || ExportRenderer::writePDF(canvas, *path)) return;
  // The sheet gets the file's URL, not image data, so the PDF is shared as a file.
  auto* sheet = new platform::ActivityViewController({QUrl::fromLocalFile(*path)});
  sheet->setSourceView(view());
  present(sheet, true);
}

void ExportVC::handleSaveViewTap() {
  withRenderingOverlay([this] { saveToPhotos(); });
}

void ExportVC::handleShareViewTap() {
  withRenderingOverlay([this] { shareImage(); });
}

void ExportVC::rightBtnPressed() {
  withRenderingOverlay([this] { printImage(); });
}

void ExportVC::withRenderingOverlay(const std::function<void()>& action) {
  // Rendering at the export scale takes a noticeable moment; without a canvas nothing is rendered.
  if (exportView)
    withProgressOverlay(this, action);
  else
    action();
}

// Save, Share and Print all come through here, so with PDF chosen each of them shares the PDF and
// then stops, because the empty result makes their caller do nothing more.
std::optional<ExportVC::RenderedImage> ExportVC::prepareExport() {
  if (!exportView) return std::nullopt;
  if (formatType == FormatType::PDF) {
    sharePDF(QStringLiteral("Logo"), *exportView);
    return std::nullopt;
  }
  // Only Low renders without high quality; Medium and High both pass true.
  const auto data = renderData(qualityType != QualityType::Low, formatType, *exportView);
  if (!data) return std::nullopt;
  // The destinations get the picture as the encoder left it.
  QImage decoded = QImage::fromData(*data);
  if (decoded.isNull()) return std::nullopt;
  // The decoded image keeps its logical size in points: a design 300 points wide at scale 3 is 900
  // pixels, shown as 300 points.
  decoded.setDevicePixelRatio(exportScale());
  return RenderedImage{*data, decoded};
}

void ExportVC::saveToPhotos() {
  const auto rendered = prepareExport();
  if (!rendered) return;
  // The encoded data is what goes into the album, so a JPG stays the JPEG the user chose.
  const QString suffix = formatType == FormatType::PNG ? QStringLiteral("png") : QStringLiteral("jpg");
  // The library answers later; the screen may be closed by then, so the callback reaches it only
  // through this guarded pointer.
  const QPointer<ExportVC> weak(this);
  platform::PhotoLibrary::saveImageData(
      rendered->data, suffix,
      [weak, image = rendered->image](std::optional<QString>, std::optional<platform::Error> error) {
        if (weak) weak->image(image, error, nullptr);
      });
}

// The image and context are ignored; only whether the save failed decides the alert.
void ExportVC::image(const QImage&, const std::optional<platform::Error>& error, void*) {
  showSaveResult(error);
}

// An error gets a plain OK; a success gets an Ok whose tap asks for a review, again only while the
// screen still exists.
void ExportVC::showSaveResult(const std::optional<platform::Error>& error) {
  AlertController* alert = nullptr;
  if (error) {
    alert = new AlertController(QStringLiteral("Error"), QStringLiteral("Please try again."));
    alert->addAction(AlertAction(QStringLiteral("OK"), AlertAction::Style::Default));
  } else {
    alert = new AlertController(QStringLiteral("Success"), QStringLiteral("Saved succesfully in photos."));
    const QPointer<ExportVC> weak(this);
    alert->addAction(
        AlertAction(QStringLiteral("Ok"), AlertAction::Style::Default, [weak](const AlertAction&) {
          if (weak) weak->requestReviewLater();
        }));
  }
  present(alert, true);
}

void ExportVC::requestReviewLater() {
  const QPointer<ExportVC> weak(this);
  // The review request is deferred through the main queue and dropped if the screen is gone by the
  // time it runs.
  platform::MainQueue::async([weak] {
    if (weak) platform::ReviewPrompt::requestReview();
  });
}

void ExportVC::shareImage() {
  if (const auto rendered = prepareExport()) presentShareSheet(rendered->image);
}

void ExportVC::presentShareSheet(const QImage& image) {
  auto* sheet = new platform::ActivityViewController({image});
  const QPointer<ExportVC> weak(this);
  // Only a completed share asks for a review; a cancelled sheet does nothing more.
  sheet->setCompletionWithItemsHandler([weak](auto, bool completed, auto, auto) {
    if (completed && weak) weak->requestReviewLater();
  });
  sheet->setSourceView(view());
  present(sheet, true);
}

void ExportVC::printImage() {
  if (const auto rendered = prepareExport()) printWithController(rendered->image);
}

void ExportVC::printWithController(const QImage& image) {
  // Without printing there is no controller to configure, so the user gets an alert and nothing is
  // printed.
  if (!platform::PrintController::isPrintingAvailable()) {
    platform::Console::print(QStringLiteral("Printing is not available."));
    // The user asked to print: they are told why nothing happens, not only the console.
    auto* alert = new AlertController(QStringLiteral("Printing is not available."), QString());
    alert->addAction(AlertAction(QStringLiteral("OK"), AlertAction::Style::Default));
    present(alert, true);
    return;
  }
  // The shared controller is configured again on every print, with the photo output type and this
  // export's image.
  auto* controller = platform::PrintController::sharedPrintController();
  platform::PrintInfo info = platform::PrintInfo::printInfo();
  info.setOutputType(platform::PrintInfo::OutputType::Photo);
  controller->setPrintInfo(info);
  controller->setPrintingItem(image);
  controller->present(true);
}
