/*
 * The constructors forward to ImageView; the two-image form sets the highlighted image once the
 * base is built.
 */
#include "common/CustomImageView.h"

CustomImageView::CustomImageView(const QRectF& frame) : ImageView(frame) {}

CustomImageView::CustomImageView(const platform::Image& image) : ImageView(image) {}

CustomImageView::CustomImageView(const platform::Image& image, const platform::Image& highlightedImage)
    : ImageView(image) {
  setHighlightedImage(highlightedImage);
}
