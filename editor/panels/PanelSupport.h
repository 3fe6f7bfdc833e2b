#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QTransform>
#include <QUrl>
#include <functional>
#include <optional>

#include "platform/core/Error.h"
#include "platform/ui/Image.h"

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace platform {
class CollectionView;
class ColorPicker;
class ImageView;
class Slider;
}  // namespace platform

// Pieces the text, shape and background panels share.
class PanelSupport {
 public:
  // The option strip heading a panel, as tall as its cells.
  static platform::CollectionView* makeOptionStrip(QWidget* parent);
  // A colour strip (two rows of swatches) for a panel.
  static platform::CollectionView* makeColorStrip(QWidget* parent);
  // The image beside a colour strip that opens the colour picker.
  static platform::ImageView* makeColorPickerImage(QWidget* parent);
  // The colour picker image beside its colour strip, as one row.
  static QHBoxLayout* makeColorRow(platform::ImageView* colorPickerImage, platform::CollectionView* strip);
  // Adds `widget` to `column` inset from the panel's sides.
  static void addInsetRow(QVBoxLayout* column, QWidget* widget);
  // A slider over [minimum, maximum].
  static platform::Slider* makeSlider(QWidget* parent, float minimum, float maximum);

  // Shows the widgets of `shown` and hides every other widget of `controls`.
  static void showOnly(const QList<QWidget*>& controls, const QList<QWidget*>& shown);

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

  // True for the first colour `picker` reports while it is `active`; clears `active` so that a
  // second report of the same picker is ignored.
  static bool takeFirstPick(QPointer<platform::ColorPicker>& active, platform::ColorPicker* picker);
};
