// Image stickers: downloaded design images, shapes from the shape picker and photos.
#include <QBuffer>
#include <QImageReader>
#include <QUrl>

#include "common/AssetBaseURL.h"
#include "common/CustomImageView.h"
#include "common/ProgressOverlayHelpers.h"
#include "editor/EditorVC.h"
#include "editor/QuorStickerView.h"
#include "editor/TemplateLoader.h"
#include "platform/core/Console.h"
#include "platform/core/MainQueue.h"
#include "platform/core/URLSession.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/AlertController.h"

namespace {

const QString kPhotoEditingKey = QStringLiteral("isPhotoEditigOn");

// Decodes downloaded bytes, refusing what is not an image and, before any pixel is decoded, an
// image whose pixels would not fit the memory an editor can spare.
std::optional<platform::Image> decodeDownloadedImage(const QByteArray& data) {
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  if (size.isValid() && (size.width() > EditorVC::kMaxImageSide || size.height() > EditorVC::kMaxImageSide ||
                         qint64(size.width()) * size.height() > EditorVC::kMaxImagePixels))
    return std::nullopt;
  const QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  return platform::Image(image);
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
  platform::URLSession::shared()
      .dataTask(
          url,
          [weakSelf, failed, onImage = std::move(onImage)](std::optional<QByteArray> data,
                                                           std::optional<platform::URLResponse>,
                                                           std::optional<platform::Error> error) {
            if (error)
              return failed(QStringLiteral("Error downloading image: ") + error->localizedDescription());
            if (!data) return failed(QStringLiteral("Error: no data received"));
            const std::optional<platform::Image> image = decodeDownloadedImage(*data);
            if (!image) return failed(QStringLiteral("Error: could not create image from data"));
            platform::MainQueue::async([weakSelf, onImage, image = *image] {
              if (!weakSelf) return;
              hideProgressOverlay(weakSelf);
              onImage(*weakSelf, image);
            });
          })
      ->resume();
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
