#pragma once

#include <QWidget>

namespace platform {

// A child widget drawn over the whole of its parent (a focus ring, a hover wash): it follows the
// parent's size, stays above the parent's other subviews, added later ones included, and lets
// clicks through to them.
class ParentCover : public QWidget {
  Q_OBJECT
 public:
  explicit ParentCover(QWidget* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace platform
