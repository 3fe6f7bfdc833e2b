#include "platform/ui/CollectionViewCell.h"

namespace platform {

// Clicks that no subview takes fall through to the collection view, which turns them into
// selections.
CollectionViewCell::CollectionViewCell(QWidget* parent) : View(parent), contentView_(new View(this)) {}

void CollectionViewCell::setSelected(bool selected) { selected_ = selected; }

void CollectionViewCell::setHighlighted(bool highlighted) { highlighted_ = highlighted; }

void CollectionViewCell::resizeEvent(QResizeEvent* event) {
  View::resizeEvent(event);
  contentView_->setGeometry(rect());
}

}  // namespace platform
