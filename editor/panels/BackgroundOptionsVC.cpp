/*
 * Builds the background panel from a colour strip and picker plus two sideways thumbnail lists of
 * numbered gradient and texture files, switched by four option entries. Views are made in
 * loadView; viewDidLoad adds the options and opens on the colour strip. A thumbnail tap downloads
 * that file, bounded by the delegate's canvas pixel size, and reports through
 * didLoadBackgroundImage. A chosen colour goes to setBackgroundColor, and a saved-album photo goes
 * to setBackgroundImage. The "isPhotoEditigOn" default is read both when the picker opens and when
 * its result is used.
 */
#include "editor/panels/BackgroundOptionsVC.h"

#include <QImage>
#include <QVBoxLayout>

#include "editor/panels/BackgroundImagesCVCell.h"
#include "editor/panels/PanelSupport.h"
#include "platform/core/UserDefaults.h"

namespace {

// Both thumbnail lists share this setup: a white strip 70 points tall, with 10 points between
// items and 10-point side insets.
platform::CollectionView* makeThumbnailList(QWidget* parent) {
  auto* list = new platform::CollectionView(parent);
  list->setBackgroundColor(Qt::white);
  list->setFixedHeight(70);
  PanelSupport::prepareSidewaysList(list, 10, QMarginsF(10, 0, 10, 0));
  list->registerCell<BackgroundImagesCVCell>(BackgroundImagesCVCell::reuseIdentifier);
  return list;
}

}  // namespace

BackgroundOptionsVC::BackgroundOptionsVC(QObject* parent) : ToolPanel(parent) {}

std::optional<QString> BackgroundOptionsVC::textureURL(int row) {
  return PanelSupport::numberedAssetURL(kTexturesFolder, row);
}

std::optional<QString> BackgroundOptionsVC::gradientURL(int row) {
  return PanelSupport::numberedAssetURL(kGradientsFolder, row);
}

void BackgroundOptionsVC::loadView() {
  platform::ViewController::loadView();
  QWidget* root = view();
  bgColorCV = makeStrips();
  gradientCV = makeThumbnailList(root);
  bgImagesCV = makeThumbnailList(root);
  // Each strip shows the thumbnails of its numbered files; a tap applies the file of that row.
  auto thumbnails = [this](int count, std::optional<QString> (*url)(int),
                           void (BackgroundOptionsVC::*apply)(int)) {
    // Cells are reused, so each dequeue sets the thumbnail of its row again, clears the background
    // and restores the 8-point corners.
    auto cell = [url](platform::CollectionView* list, const platform::IndexPath& indexPath) {
      auto* cell = static_cast<BackgroundImagesCVCell*>(
          list->dequeueReusableCell(BackgroundImagesCVCell::reuseIdentifier, indexPath));
      PanelSupport::loadThumbnail(cell->bgImageView, url(indexPath.row()));
      cell->setBackgroundColor(std::nullopt);
      cell->layer().setCornerRadius(8);
      return cell;
    };
    // The row count is fixed: 14 gradients or 10 textures. A tap passes its row to the member
    // given, so tapping gradient row 3 calls applyGradient(3).
    return OtherList{[count] { return count; }, cell, QSizeF(60, 60),
                     [this, apply](int row) { (this->*apply)(row); }};
  };
  addOtherList(gradientCV, thumbnails(kGradientCount, &gradientURL, &BackgroundOptionsVC::applyGradient));
  addOtherList(bgImagesCV, thumbnails(kTextureCount, &textureURL, &BackgroundOptionsVC::applyTexture));

  // The colour row comes first, then the gradient and texture lists; the stretch keeps all of them
  // at the top.
  QVBoxLayout* column = makeColumn();
  addColorRow(column);
  column->addWidget(gradientCV);
  column->addWidget(bgImagesCV);
  column->addStretch(1);
}

void BackgroundOptionsVC::viewDidLoad() {
  ToolPanel::viewDidLoad();
  setupOptions();
  // The panel opens on the colour strip.
  showControls({bgColorCV, colorPickerImage});
}

QList<QWidget*> BackgroundOptionsVC::controls() const {
  return {bgColorCV, colorPickerImage, gradientCV, bgImagesCV};
}

void BackgroundOptionsVC::setupOptions() {
  // Options are added in this order. Each one shows only its own controls; "BG Image" shows none
  // and opens the gallery.
  addOption<BackgroundOptionsVC>("Color", "Color", [](BackgroundOptionsVC& self) {
    self.showControls({self.colorPickerImage, self.bgColorCV});
  });
  addOption<BackgroundOptionsVC>("Gradient", "GradientImage",
                                 [](BackgroundOptionsVC& self) { self.showControls({self.gradientCV}); });
  addOption<BackgroundOptionsVC>("Texture", "TextureImage",
                                 [](BackgroundOptionsVC& self) { self.showControls({self.bgImagesCV}); });
  addOption<BackgroundOptionsVC>("BG Image", "BgImage", [](BackgroundOptionsVC& self) {
    self.showControls({});
    self.openGallery();
  });
  // The options list may not exist yet, so it is reloaded only when present.
  if (optionsCV) optionsCV->reloadData();
}

void BackgroundOptionsVC::applyTexture(int row) { applyBackgroundImage(textureURL(row)); }

void BackgroundOptionsVC::applyGradient(int row) { applyBackgroundImage(gradientURL(row)); }

void BackgroundOptionsVC::applyBackgroundImage(const std::optional<QString>& url) {
  // Nothing happens when the asset base is unset (no URL) or no delegate is attached.
  if (!url || !delegate) return;
  const QUrl parsed(*url, QUrl::StrictMode);
  // A string that fails strict parsing or has no scheme, such as a bare path, is dropped without
  // telling the editor.
  if (!parsed.isValid() || parsed.scheme().isEmpty()) return;
  // The editor hears of the result even if this panel has gone by then, as long as it exists.
  const platform::WeakRef<BackgroundVCPropertiesDelegate> target = delegate;
  PanelSupport::fetchImage(
      parsed, delegate->canvasImagePixels(),
      [target](const std::optional<platform::Image>& image, const std::optional<platform::Error>& error) {
        if (target) target->didLoadBackgroundImage(image, error);
      });
}

void BackgroundOptionsVC::openGallery() {
  // When the saved-photos album is unavailable, the option does nothing.
  if (!platform::ImagePicker::isSourceTypeAvailable(platform::ImagePicker::SourceType::SavedPhotosAlbum))
    return;
  auto* picker = new platform::ImagePicker;
  picker->setDelegate(this);
  picker->setSourceType(platform::ImagePicker::SourceType::SavedPhotosAlbum);
  picker->setAllowsEditing(platform::UserDefaults::standard().boolForKey(QStringLiteral("isPhotoEditigOn")));
  present(picker, true);
}

void BackgroundOptionsVC::imagePickerController(platform::ImagePicker*,
                                                const platform::ImagePickerMediaInfo& info) {
  // The photo is handled only after the picker has gone, and only if the panel still exists by
  // then.
  const QPointer<BackgroundOptionsVC> weakSelf(this);
  dismiss(true, [weakSelf, info] {
    if (weakSelf) weakSelf->handlePickedPhoto(info);
  });
}

void BackgroundOptionsVC::handlePickedPhoto(const platform::ImagePickerMediaInfo& info) {
  const bool edited = platform::UserDefaults::standard().boolForKey(QStringLiteral("isPhotoEditigOn"));
  // The edited image is used when editing was allowed, and the original otherwise.
  const QVariant entry = info.value(edited ? platform::ImagePickerInfoKey::editedImage
                                           : platform::ImagePickerInfoKey::originalImage);
  // Entries that are not images, or that decode to a null image, leave the background unchanged.
  if (!entry.canConvert<QImage>()) return;
  const QImage image = entry.value<QImage>();
  if (image.isNull()) return;
  if (delegate) delegate->setBackgroundImage(platform::Image(image));
}

void BackgroundOptionsVC::chooseColor(const QColor& color) {
  if (delegate) delegate->setBackgroundColor(color);
}
