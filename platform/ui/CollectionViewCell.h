#pragma once

#include "platform/ui/View.h"

namespace platform {

// A cell of a collection view. Subclasses put their subviews in contentView(). Cells are reused:
// before a cell is handed out again prepareForReuse() runs, and whatever the data source does not
// set again keeps its former value.
class CollectionViewCell : public View {
  Q_OBJECT
 public:
  explicit CollectionViewCell(QWidget* parent = nullptr);

  View* contentView() const { return contentView_; }
  QString reuseIdentifier() const { return reuseIdentifier_; }

  bool isSelected() const { return selected_; }
  // Subclasses override to change their look; call the base.
  virtual void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted);

  virtual void prepareForReuse() {}

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class CollectionView;
  View* contentView_;
  QString reuseIdentifier_;
  bool selected_ = false;
  bool highlighted_ = false;
};

}  // namespace platform
