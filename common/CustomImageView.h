#pragma once

#include "platform/canvas/ImageView.h"

// The image view of image, shape and photo stickers. It adds nothing: its type is how the editor
// tells an image sticker from a text sticker.
class CustomImageView : public platform::canvas::ImageView {
 public:
  explicit CustomImageView(const QRectF& frame = QRectF());
  explicit CustomImageView(const platform::Image& image);
  CustomImageView(const platform::Image& image, const platform::Image& highlightedImage);
};
