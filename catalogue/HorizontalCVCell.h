#pragma once

#include <QPointer>
#include <optional>

#include "models/CategoryModal.h"
#include "platform/core/Error.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

// One design thumbnail of a catalogue strip or grid: the thumbnail over a loading image that shows
// until the thumbnail has arrived.
class HorizontalCVCell : public platform::CollectionViewCell {
  Q_OBJECT
 public:
  explicit HorizontalCVCell(QWidget* parent = nullptr);

  QPointer<platform::ImageView> loaderImagerview;
  QPointer<platform::ImageView> thumbnailImage;

  // The completion of a thumbnail request, given the cell it was made for.
  using ThumbnailLoaded = void (*)(const platform::Image& image, const std::optional<platform::Error>& error,
                                   HorizontalCVCell* cell);

  // Readies the cell, maybe reused, for design `templateNumb` of `subCategory` under
  // `parentCategory`: its former request dropped, the image cleared, the loader shown, corner
  // radius 8 and the thumbnail border. With both categories and the asset base URL known, the
  // thumbnail is requested with `loaded` as its completion, called while the cell exists.
  void loadThumbnail(const std::optional<ParentCategory>& parentCategory,
                     const std::optional<Category>& subCategory, int templateNumb, ThumbnailLoaded loaded);
  // What a completion shows: the image with the loader hidden, or after an error no image and the
  // loader.
  void showThumbnail(const platform::Image& image, const std::optional<platform::Error>& error);
};
