#pragma once

#include <QPointer>
#include <optional>
#include <vector>

#include "editor/panels/BackgroundVCPropertiesDelegate.h"
#include "editor/panels/EditorOptions.h"
#include "editor/panels/WeakDelegate.h"
#include "models/AssetPaths.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/ImagePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"

// The panel that changes the canvas background: a plain colour (colour strip and colour picker),
// one of the gradients or textures of the asset server, or a photo from the pictures folder. Every
// change goes to the editor through BackgroundVCPropertiesDelegate.
class BackgroundOptionsVC : public platform::ViewController,
                            public platform::CollectionViewDataSource,
                            public platform::CollectionViewDelegate,
                            public platform::ColorPickerDelegate,
                            public platform::ImagePickerDelegate {
  Q_OBJECT
 public:
  static constexpr int kTextureCount = 10;
  static constexpr int kGradientCount = 14;
  static inline const QString kTexturesFolder = QLatin1String(AssetPaths::kTextures);
  static inline const QString kGradientsFolder = QLatin1String(AssetPaths::kGradients);

  explicit BackgroundOptionsVC(QObject* parent = nullptr);

  QPointer<platform::CollectionView> bgImagesCV;
  QPointer<platform::CollectionView> optionsCV;
  QPointer<platform::CollectionView> bgColorCV;
  QPointer<platform::CollectionView> gradientCV;
  QPointer<platform::ImageView> colorPickerImage;
  std::vector<EditorOptions> optionsModel;
  WeakDelegate<BackgroundVCPropertiesDelegate> delegate;

  // The texture and gradient files of `row` (0-based), none while the asset base URL is unset.
  static std::optional<QString> textureURL(int row);
  static std::optional<QString> gradientURL(int row);

  void loadView() override;
  void viewDidLoad() override;
  void setupOptions();

  // Downloads the texture or gradient of `row` and hands the result to the editor.
  void applyTexture(int row);
  void applyGradient(int row);

  void openGallery();
  void imagePickerController(platform::ImagePicker* picker,
                             const platform::ImagePickerMediaInfo& info) override;

  void colorPickerBtnPressed();
  void presentColorPicker();
  void colorPickerViewControllerDidSelectColor(platform::ColorPicker* picker) override;

  int numberOfItems(platform::CollectionView* collectionView, int section) override;
  platform::CollectionViewCell* cellForItem(platform::CollectionView* collectionView,
                                            const platform::IndexPath& indexPath) override;
  std::optional<QSizeF> sizeForItem(platform::CollectionView* collectionView,
                                    const platform::IndexPath& indexPath) override;
  void didSelectItem(platform::CollectionView* collectionView, const platform::IndexPath& indexPath) override;

 private:
  QList<QWidget*> controls() const;
  void showControls(const QList<QWidget*>& shown);
  void applyBackgroundImage(const std::optional<QString>& url);
  void handlePickedPhoto(const platform::ImagePickerMediaInfo& info);

  QPointer<platform::ColorPicker> activePicker_;
};
