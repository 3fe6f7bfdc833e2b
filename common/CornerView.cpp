/*
 * Rounds the view's layer corners, and clips to the bounds only for a positive radius.
 */
#include "common/CornerView.h"

void CornerView::setCornerRadius(double radius) {
  layer().setCornerRadius(radius);
  layer().setMasksToBounds(radius > 0);
}
