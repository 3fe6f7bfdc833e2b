#pragma once

#include <QPointer>
#include <optional>
#include <vector>

#include "editor/panels/BackgroundVCPropertiesDelegate.h"
#include "editor/panels/ToolPanel.h"
#include "models/AssetPaths.h"
#include "platform/ui/ImagePicker.h"
#include "platform/ui/WeakRef.h"

// The panel that changes the canvas background: a plain colour (colour strip and colour picker),
// one of the gradients or textures of the asset server, or a photo from the pictures folder. Every
// change goes to the editor through BackgroundVCPropertiesDelegate.
class BackgroundOptionsVC : public ToolPanel, public platform::ImagePickerDelegate {
  Q_OBJECT
 public:
  static constexpr int kTextureCount = 10;
  static constexpr int kGradientCount = 14;
  static inline const QString kTexturesFolder = QLatin1String(AssetPaths::kTextures);
  static inline const QString kGradientsFolder = QLatin1String(AssetPaths::kGradients);

  explicit BackgroundOptionsVC(QObject* parent = nullptr);

  QPointer<platform::CollectionView> bgImagesCV;
  QPointer<platform::CollectionView> bgColorCV;
  QPointer<platform::CollectionView> gradientCV;
  platform::WeakRef<BackgroundVCPropertiesDelegate> delegate;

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

 protected:
  platform::CollectionView* colorStrip() const override { return bgColorCV; }
  void chooseColor(const QColor& color) override;
  QList<QWidget*> controls() const override;

 private:
  void applyBackgroundImage(const std::optional<QString>& url);
  void handlePickedPhoto(const platform::ImagePickerMediaInfo& info);
};
