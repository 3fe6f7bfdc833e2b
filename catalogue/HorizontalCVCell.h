#pragma once

#include <QPointer>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"

// One design thumbnail of a catalogue strip or grid: the thumbnail over a loading image that shows
// until the thumbnail has arrived. The screens set the layer's corner radius and border colour.
class HorizontalCVCell : public platform::CollectionViewCell {
  Q_OBJECT
 public:
  explicit HorizontalCVCell(QWidget* parent = nullptr);

  QPointer<platform::ImageView> loaderImagerview;
  QPointer<platform::ImageView> thumbnailImage;
};
