#include "editor/panels/PanelSupport.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QtMath>

#include "common/AssetBaseURL.h"
#include "editor/panels/ColorCVCell.h"
#include "editor/panels/ColorPalette.h"
#include "editor/panels/EditorOptionsCVCell.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Slider.h"

platform::CollectionView* PanelSupport::makeOptionStrip(QWidget* parent) {
  auto* strip = new platform::CollectionView(parent);
  strip->setBackgroundColor(Qt::white);
  strip->setFixedHeight(platform::DeviceIdiom::isPad() ? 130 : 65);
  EditorOptionsCVCell::prepareStrip(strip);
  return strip;
}

platform::CollectionView* PanelSupport::makeColorStrip(QWidget* parent) {
  auto* strip = new platform::CollectionView(parent);
  strip->setBackgroundColor(Qt::white);
  strip->setFixedHeight(80);
  ColorCVCell::prepareStrip(strip);
  return strip;
}

platform::ImageView* PanelSupport::makeColorPickerImage(QWidget* parent) {
  auto* image = new platform::ImageView(platform::Image(colorWheelImage(36, 2.0), 2.0), parent);
  image->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
  image->setFixedSize(40, 40);
  image->setCursor(Qt::PointingHandCursor);
  return image;
}

QHBoxLayout* PanelSupport::makeColorRow(platform::ImageView* colorPickerImage,
                                        platform::CollectionView* strip) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(8, 0, 8, 0);
  row->setSpacing(8);
  row->addWidget(colorPickerImage);
  row->addWidget(strip, 1);
  return row;
}

void PanelSupport::addInsetRow(QVBoxLayout* column, QWidget* widget) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(16, 0, 16, 0);
  row->addWidget(widget);
  column->addLayout(row);
}

platform::Slider* PanelSupport::makeSlider(QWidget* parent, float minimum, float maximum) {
  auto* slider = new platform::Slider(parent);
  slider->setMinimumValue(minimum);
  slider->setMaximumValue(maximum);
  slider->setMinimumTrackTintColor(EditorOptionsCVCell::iconTint());
  return slider;
}

void PanelSupport::showOnly(const QList<QWidget*>& controls, const QList<QWidget*>& shown) {
  for (QWidget* control : controls) {
    if (control) control->setHidden(!shown.contains(control));
  }
}

float PanelSupport::rotationDegrees(const QTransform& transform) {
  return static_cast<float>(qRadiansToDegrees(std::atan2(transform.m12(), transform.m11())));
}

bool PanelSupport::takeFirstPick(QPointer<platform::ColorPicker>& active, platform::ColorPicker* picker) {
  if (!picker || active != picker) return false;
  active = nullptr;
  return true;
}

std::optional<QString> PanelSupport::numberedAssetURL(const QString& folder, int row) {
  const std::optional<QString> base = assetBaseURL();
  if (!base) return std::nullopt;
  return *base + folder + QString::number(row + 1) + QStringLiteral(".png");
}

void PanelSupport::loadThumbnail(platform::ImageView* imageView, const std::optional<QString>& url) {
  if (!imageView || !url) return;
  const QPointer<platform::ImageView> view(imageView);
  platform::ImageLoader::shared().setImage(
      imageView, QUrl(*url), true,
      [view](const platform::Image& image, const std::optional<platform::Error>&, const QUrl&) {
        if (view) view->setImage(image);
      });
}

void PanelSupport::fetchImage(const QUrl& url, const QSize& pixels,
                              std::function<void(const std::optional<platform::Image>& image,
                                                 const std::optional<platform::Error>& error)>
                                  completion) {
  platform::ImageLoader::shared().loadImage(
      url, pixels,
      [completion](const platform::Image& image, const std::optional<platform::Error>& error, const QUrl&) {
        if (!completion) return;
        if (error || image.isNull()) {
          completion(std::nullopt, error);
        } else {
          completion(image, std::nullopt);
        }
      });
}
