/*
 * Implements the layout, slider, rotation and asset helpers the panels share. The two image
 * functions wrap the shared ImageLoader. loadThumbnail writes into an image view only if that view
 * still exists when the download ends. fetchImage turns the loader's result into either an image
 * or an error.
 */
#include "editor/panels/PanelSupport.h"

#include <QVBoxLayout>
#include <QtMath>

#include "common/AssetBaseURL.h"
#include "editor/panels/EditorOptionsCVCell.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Slider.h"

void PanelSupport::addInsetRow(QVBoxLayout* column, QWidget* widget) {
  auto* row = new QHBoxLayout;
  // 16 points on each side keep the widget off the panel's edges.
  row->setContentsMargins(16, 0, 16, 0);
  row->addWidget(widget);
  column->addLayout(row);
}

void PanelSupport::prepareSidewaysList(platform::CollectionView* list, double lineSpacing,
                                       const QMarginsF& inset) {
  list->collectionViewLayout().setScrollDirection(platform::FlowLayout::ScrollDirection::Horizontal);
  list->collectionViewLayout().setMinimumLineSpacing(lineSpacing);
  list->collectionViewLayout().setSectionInset(inset);
  list->setShowsScrollIndicators(false);
}

platform::Slider* PanelSupport::makeSlider(QWidget* parent, float minimum, float maximum) {
  auto* slider = new platform::Slider(parent);
  slider->setMinimumValue(minimum);
  slider->setMaximumValue(maximum);
  slider->setMinimumTrackTintColor(EditorOptionsCVCell::iconTint());
  return slider;
}

float PanelSupport::rotationDegrees(const QTransform& transform) {
  // Takes atan2 of the first column's sine and cosine terms, so a uniform scale cancels out. For a
  // 90° rotation m11 is 0 and m12 is 1, giving 90; m11 -1 with m12 0 gives 180.
  return static_cast<float>(qRadiansToDegrees(std::atan2(transform.m12(), transform.m11())));
}

std::optional<QString> PanelSupport::numberedAssetURL(const QString& folder, int row) {
  const std::optional<QString> base = assetBaseURL();
  if (!base) return std::nullopt;
  // Rows are 0-based but files are numbered from 1: row 4 gives the base, then the folder, then
  // "5.png".
  return *base + folder + QString::number(row + 1) + QStringLiteral(".png");
}

void PanelSupport::loadThumbnail(platform::ImageView* imageView, const std::optional<QString>& url) {
  if (!imageView || !url) return;
  // Guards against the view being destroyed before the download finishes.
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
        // A null image with no error also counts as a failure and reaches completion as two empty
        // values.
        if (error || image.isNull()) {
          completion(std::nullopt, error);
        } else {
          completion(image, std::nullopt);
        }
      });
}
