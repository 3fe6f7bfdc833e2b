#pragma once

#include "platform/ui/View.h"

// A view whose corner radius a layout sets by the name "cornerRadius"; a positive radius also
// clips the view to its rounded bounds.
class CornerView : public platform::View {
  Q_OBJECT
  Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius)
 public:
  using platform::View::View;

  double cornerRadius() const { return layer().cornerRadius(); }
  void setCornerRadius(double radius);
};
