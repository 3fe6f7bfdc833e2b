#pragma once

#include <QMarginsF>
#include <QString>
#include <QTransform>
#include <QUrl>
#include <functional>
#include <optional>

#include "platform/core/Error.h"
#include "platform/ui/Image.h"

class QVBoxLayout;
class QWidget;

namespace platform {
class CollectionView;
class ImageView;
class Slider;
}  // namespace platform

// Pieces the panels and the shape picker share.
class PanelSupport {
 public:
  // Adds `widget` to `column` inset from the panel's sides.
  static void addInsetRow(QVBoxLayout* column, QWidget* widget);
  // Sets `list` up as a strip scrolling sideways, without scroll indicators: `lineSpacing` between
  // items, `inset` before the first and after the last.
  static void prepareSidewaysList(platform::CollectionView* list, double lineSpacing,
                                  const QMarginsF& inset = {});
  // A slider over [minimum, maximum].
  static platform::Slider* makeSlider(QWidget* parent, float minimum, float maximum);

  // The rotation of an affine transform in degrees, from -180 to 180.
  static float rotationDegrees(const QTransform& transform);

  // The asset server file of a numbered list: the asset base URL, `folder`, row + 1 and ".png",
  // joined as plain text. None while the base URL is unset.
  static std::optional<QString> numberedAssetURL(const QString& folder, int row);

  // Loads the thumbnail at `url` into `imageView` with the grey activity indicator; a failed
  // download leaves it without an image. Nothing happens without a URL.
  static void loadThumbnail(platform::ImageView* imageView, const std::optional<QString>& url);
  // Fetches the canvas image at `url` through the image cache, decoded with no more than `pixels`,
  // and hands the image, or the error, to `completion` on the main thread.
  static void fetchImage(const QUrl& url, const QSize& pixels,
                         std::function<void(const std::optional<platform::Image>& image,
                                            const std::optional<platform::Error>& error)>
                             completion);
};
