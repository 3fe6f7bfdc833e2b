// Image stickers: downloaded design images, shapes from the shape picker and photos.
#include <QBuffer>
#include <QImageReader>
#include <QUrl>
#include <cmath>

#include "common/AssetBaseURL.h"
#include "common/CustomImageView.h"
#include "common/ProgressOverlayHelpers.h"
#include "editor/EditorVC.h"
#include "editor/QuorStickerView.h"
#include "editor/TemplateLoader.h"
#include "export/ExportVC.h"
#include "platform/core/Console.h"
#include "platform/core/MainQueue.h"
#include "platform/core/URLSession.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/AlertController.h"

namespace {

const QString kPhotoEditingKey = QStringLiteral("isPhotoEditigOn");

// Decodes downloaded bytes with no more pixels than `pixels`, refusing what is not an image and,
// before any pixel is decoded, an image whose pixels would not fit the memory an editor can spare.
std::optional<platform::Image> decodeDownloadedImage(const QByteArray& data, const QSize& pixels) {
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  if (size.isValid() && (size.width() > EditorVC::kMaxImageSide || size.height() > EditorVC::kMaxImageSide ||
                         qint64(size.width()) * size.height() > EditorVC::kMaxImagePixels))
    return std::nullopt;
  const platform::Image image = platform::Image::fromData(data, pixels);
  if (image.isNull()) return std::nullopt;
  return image;
}

}  // namespace

void EditorVC::downloadImage(const QString& urlString,
                             std::function<void(EditorVC&, const platform::Image&)> onImage) {
  showProgressOverlay(this);
  const QUrl url = assetURL(urlString).value_or(QUrl());
  if (url.isEmpty()) {
    hideProgressOverlay(this);
    return;
  }
  const QPointer<EditorVC> weakSelf(this);
  // The completion runs on the session's queue: it only decodes and prints there, and touches
  // the editor on the main queue, if the editor still exists then.
  auto failed = [weakSelf](const QString& line) {
    platform::Console::print(line);
    platform::MainQueue::async([weakSelf] {
      if (weakSelf) hideProgressOverlay(weakSelf);
    });
  };
  const QSize pixels = canvasImagePixels();
  platform::URLSession::shared()
      .dataTask(
          url, platform::TransferKind::Image,
          [weakSelf, failed, pixels, onImage = std::move(onImage)](std::optional<QByteArray> data,
                                                                   std::optional<platform::URLResponse>,
                                                                   std::optional<platform::Error> error) {
            // An error page is no image, as its body would show.
            if (error && error->domain() == QLatin1String("HTTPStatus"))
              return failed(QStringLiteral("Error: could not create image from data"));
            if (error)
              return failed(QStringLiteral("Error downloading image: ") + error->localizedDescription());
            if (!data) return failed(QStringLiteral("Error: no data received"));
            const std::optional<platform::Image> image = decodeDownloadedImage(*data, pixels);
            if (!image) return failed(QStringLiteral("Error: could not create image from data"));
            platform::MainQueue::async([weakSelf, onImage, image = *image] {
              if (!weakSelf) return;
              hideProgressOverlay(weakSelf);
              onImage(*weakSelf, image);
            });
          })
      ->resume();
}

QSize EditorVC::canvasImagePixels() const {
  // The canvas is exported at ExportVC::kMinimumExportScale pixels per point; an image on it never
  // shows more than the canvas side at that density.
  const qreal side = mainViewHeight.constant() > 0 ? mainViewHeight.constant() : mainView->bounds().width();
  const int pixels = int(std::ceil(side * ExportVC::kMinimumExportScale));
  return QSize(pixels, pixels);
}

std::shared_ptr<QuorStickerView> EditorVC::placeSelectedImageSticker(double side,
                                                                     const platform::Image& image) {
  const QPointF c = mainView->bounds().center();
  auto sticker =
      TemplateLoader::makeImageSticker(QRectF(c.x() - side / 2, c.y() - side / 2, side, side), image);
  mainView->addSubview(sticker);
  addTapRecognizers(sticker);
  selectedStickerView = sticker;
  updateSelection();
  sticker->stickerViewDelegate = this;
  sticker->preventsPositionOutsideSuperview = false;
  return sticker;
}

void EditorVC::addImageSticker(const platform::Image& image) {
  isTemplateLoaded = true;
  placeSelectedImageSticker(mainView->frame().height() - 30, image);
}

void EditorVC::insertImageSticker(const platform::Image& image) { placeSelectedImageSticker(150, image); }

// --- Shapes ---

void EditorVC::addShape(const QString& urlString) {
  downloadImage(urlString, [](EditorVC& editor, const platform::Image& image) {
    editor.insertImageSticker(image);
    // The shape picker; the user may have closed it while the shape was on its way.
    if (editor.presentedViewController()) editor.dismiss(true);
  });
}

// --- Photos ---

void EditorVC::openGallery() {
  using Source = platform::ImagePicker::SourceType;
  if (!platform::ImagePicker::isSourceTypeAvailable(Source::SavedPhotosAlbum)) return;
  auto* picker = new platform::ImagePicker;
  picker->setDelegate(this);
  picker->setSourceType(Source::SavedPhotosAlbum);
  picker->setAllowsEditing(platform::UserDefaults::standard().boolForKey(kPhotoEditingKey));
  present(picker, true);
}

void EditorVC::imagePickerController(platform::ImagePicker* picker,
                                     const platform::ImagePickerMediaInfo& info) {
  const QPointer<EditorVC> weakSelf(this);
  picker->dismiss(true, [weakSelf, info] {
    if (weakSelf) weakSelf->handlePickedMedia(info);
  });
}

void EditorVC::handlePickedMedia(const platform::ImagePickerMediaInfo& info) {
  const bool edited = platform::UserDefaults::standard().boolForKey(kPhotoEditingKey);
  const auto key =
      edited ? platform::ImagePickerInfoKey::editedImage : platform::ImagePickerInfoKey::originalImage;
  const QImage image = info.value(key).value<QImage>();
  if (image.isNull()) return;
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "JPG", 100)) {
    showImageTooLargeAlert();
    return;
  }
  if (jpeg.size() <= kMaxPhotoJpegBytes) {
    insertImageSticker(platform::Image(image));
  } else {
    showImageTooLargeAlert();
  }
}

void EditorVC::showImageTooLargeAlert() {
  auto* alert = new platform::AlertController(QStringLiteral("Error"),
                                              QStringLiteral("Choose image which is less then 7MB"),
                                              platform::AlertController::Style::Alert);
  alert->addAction(platform::AlertAction(
      QStringLiteral("OK"), platform::AlertAction::Style::Default, [](const platform::AlertAction&) {
        platform::Console::print(QStringLiteral("Handle Cancel Logic here"));
      }));
  present(alert, true);
}
