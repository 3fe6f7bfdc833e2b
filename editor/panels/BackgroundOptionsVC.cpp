#include "editor/panels/BackgroundOptionsVC.h"

#include <QHBoxLayout>
#include <QImage>
#include <QVBoxLayout>
#include <functional>

#include "editor/panels/BackgroundImagesCVCell.h"
#include "editor/panels/ColorCVCell.h"
#include "editor/panels/ColorPalette.h"
#include "editor/panels/EditorOptionsCVCell.h"
#include "editor/panels/PanelSupport.h"
#include "platform/core/UserDefaults.h"

namespace {

platform::CollectionView* makeThumbnailList(QWidget* parent) {
  auto* list = new platform::CollectionView(parent);
  list->setBackgroundColor(Qt::white);
  list->setFixedHeight(70);
  list->collectionViewLayout().setScrollDirection(platform::FlowLayout::ScrollDirection::Horizontal);
  list->collectionViewLayout().setMinimumLineSpacing(10);
  list->collectionViewLayout().setSectionInset(QMarginsF(10, 0, 10, 0));
  list->setShowsScrollIndicators(false);
  list->registerCell<BackgroundImagesCVCell>(BackgroundImagesCVCell::reuseIdentifier);
  return list;
}

}  // namespace

BackgroundOptionsVC::BackgroundOptionsVC(QObject* parent) : platform::ViewController(parent) {}

std::optional<QString> BackgroundOptionsVC::textureURL(int row) {
  return PanelSupport::numberedAssetURL(kTexturesFolder, row);
}

std::optional<QString> BackgroundOptionsVC::gradientURL(int row) {
  return PanelSupport::numberedAssetURL(kGradientsFolder, row);
}

void BackgroundOptionsVC::loadView() {
  platform::ViewController::loadView();
  QWidget* root = view();
  optionsCV = PanelSupport::makeOptionStrip(root);
  bgColorCV = PanelSupport::makeColorStrip(root);
  colorPickerImage = PanelSupport::makeColorPickerImage(root);
  gradientCV = makeThumbnailList(root);
  bgImagesCV = makeThumbnailList(root);

  auto* column = new QVBoxLayout(root);
  column->setContentsMargins(0, 0, 0, 4);
  column->setSpacing(6);
  column->addWidget(optionsCV);
  column->addStretch(1);
  column->addLayout(PanelSupport::makeColorRow(colorPickerImage, bgColorCV));
  column->addWidget(gradientCV);
  column->addWidget(bgImagesCV);
  column->addStretch(1);
}

void BackgroundOptionsVC::viewDidLoad() {
  platform::ViewController::viewDidLoad();
  setOverrideUserInterfaceStyle(platform::UserInterfaceStyle::Light);
  for (platform::CollectionView* list :
       {optionsCV.data(), bgColorCV.data(), gradientCV.data(), bgImagesCV.data()}) {
    list->setDelegate(this);
    list->setDataSource(this);
  }
  const QPointer<BackgroundOptionsVC> weakSelf(this);
  addTapAction(colorPickerImage, [weakSelf] {
    if (weakSelf) weakSelf->colorPickerBtnPressed();
  });
  setupOptions();
  // The panel opens on the colour strip.
  showControls({bgColorCV, colorPickerImage});
}

QList<QWidget*> BackgroundOptionsVC::controls() const {
  return {bgColorCV, colorPickerImage, gradientCV, bgImagesCV};
}

void BackgroundOptionsVC::showControls(const QList<QWidget*>& shown) {
  PanelSupport::showOnly(controls(), shown);
}

void BackgroundOptionsVC::setupOptions() {
  const QPointer<BackgroundOptionsVC> weakSelf(this);
  auto action = [weakSelf](std::function<void(BackgroundOptionsVC&)> run) -> std::function<void()> {
    return [weakSelf, run] {
      if (weakSelf) run(*weakSelf);
    };
  };
  optionsModel.push_back({"Color", "Color", action([](BackgroundOptionsVC& self) {
                            self.showControls({self.colorPickerImage, self.bgColorCV});
                          })});
  optionsModel.push_back({"Gradient", "GradientImage",
                          action([](BackgroundOptionsVC& self) { self.showControls({self.gradientCV}); })});
  optionsModel.push_back({"Texture", "TextureImage",
                          action([](BackgroundOptionsVC& self) { self.showControls({self.bgImagesCV}); })});
  optionsModel.push_back({"BG Image", "BgImage", action([](BackgroundOptionsVC& self) {
                            self.showControls({});
                            self.openGallery();
                          })});
  if (optionsCV) optionsCV->reloadData();
}

void BackgroundOptionsVC::applyTexture(int row) { applyBackgroundImage(textureURL(row)); }

void BackgroundOptionsVC::applyGradient(int row) { applyBackgroundImage(gradientURL(row)); }

void BackgroundOptionsVC::applyBackgroundImage(const std::optional<QString>& url) {
  if (!url || !delegate) return;
  const QUrl parsed(*url, QUrl::StrictMode);
  if (!parsed.isValid() || parsed.scheme().isEmpty()) return;
  // The editor hears of the result even if this panel has gone by then, as long as it exists.
  const WeakDelegate<BackgroundVCPropertiesDelegate> target = delegate;
  PanelSupport::fetchImage(
      parsed, delegate->canvasImagePixels(),
      [target](const std::optional<platform::Image>& image, const std::optional<platform::Error>& error) {
        if (target) target->didLoadBackgroundImage(image, error);
      });
}

void BackgroundOptionsVC::openGallery() {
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
  const QPointer<BackgroundOptionsVC> weakSelf(this);
  dismiss(true, [weakSelf, info] {
    if (weakSelf) weakSelf->handlePickedPhoto(info);
  });
}

void BackgroundOptionsVC::handlePickedPhoto(const platform::ImagePickerMediaInfo& info) {
  const bool edited = platform::UserDefaults::standard().boolForKey(QStringLiteral("isPhotoEditigOn"));
  const QVariant entry = info.value(edited ? platform::ImagePickerInfoKey::editedImage
                                           : platform::ImagePickerInfoKey::originalImage);
  if (!entry.canConvert<QImage>()) return;
  const QImage image = entry.value<QImage>();
  if (image.isNull()) return;
  if (delegate) delegate->setBackgroundImage(platform::Image(image));
}

void BackgroundOptionsVC::colorPickerBtnPressed() { presentColorPicker(); }

void BackgroundOptionsVC::presentColorPicker() { activePicker_ = ::presentColorPicker(this, this); }

void BackgroundOptionsVC::colorPickerViewControllerDidSelectColor(platform::ColorPicker* picker) {
  if (!PanelSupport::takeFirstPick(activePicker_, picker)) return;
  if (delegate) delegate->setBackgroundColor(picker->selectedColor());
  dismiss(true);
}

int BackgroundOptionsVC::numberOfItems(platform::CollectionView* collectionView, int) {
  if (collectionView == bgImagesCV) return kTextureCount;
  if (collectionView == gradientCV) return kGradientCount;
  if (collectionView == bgColorCV) return static_cast<int>(colorPalette().size());
  if (collectionView == optionsCV) return static_cast<int>(optionsModel.size());
  return 0;
}

platform::CollectionViewCell* BackgroundOptionsVC::cellForItem(platform::CollectionView* collectionView,
                                                               const platform::IndexPath& indexPath) {
  const int row = indexPath.row();
  if (collectionView == optionsCV)
    return EditorOptionsCVCell::dequeue(collectionView, row, optionsModel.at(row));
  if (collectionView == bgColorCV) return ColorCVCell::dequeue(collectionView, row);
  auto* cell = static_cast<BackgroundImagesCVCell*>(
      collectionView->dequeueReusableCell(BackgroundImagesCVCell::reuseIdentifier, indexPath));
  PanelSupport::loadThumbnail(cell->bgImageView,
                              collectionView == bgImagesCV ? textureURL(row) : gradientURL(row));
  cell->setBackgroundColor(std::nullopt);
  cell->layer().setCornerRadius(8);
  return cell;
}

std::optional<QSizeF> BackgroundOptionsVC::sizeForItem(platform::CollectionView* collectionView,
                                                       const platform::IndexPath&) {
  if (collectionView == bgImagesCV || collectionView == gradientCV) return QSizeF(60, 60);
  if (collectionView == bgColorCV) return ColorCVCell::itemSize(collectionView);
  if (collectionView == optionsCV) return EditorOptionsCVCell::itemSize(collectionView);
  return QSizeF(0, 0);
}

void BackgroundOptionsVC::didSelectItem(platform::CollectionView* collectionView,
                                        const platform::IndexPath& indexPath) {
  const int row = indexPath.row();
  if (collectionView == bgImagesCV) {
    applyTexture(row);
  } else if (collectionView == gradientCV) {
    applyGradient(row);
  } else if (collectionView == bgColorCV) {
    if (delegate) delegate->setBackgroundColor(colorPalette().at(row));
  } else if (collectionView == optionsCV) {
    if (row < static_cast<int>(optionsModel.size()) && optionsModel[row].selection)
      optionsModel[row].selection();
  }
}
