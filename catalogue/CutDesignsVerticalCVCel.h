#pragma once

#include "catalogue/VerticalCVCell.h"

// A category row of the cut-design list: the category title, the new tag, a see-all button and the
// strip of the category's design thumbnails, laid out, loaded and sized as the home screen's rows
// (items of the parent's thumbnail size + 20 each way, + 60 more on a tablet). A thumbnail tap
// reports the catalogue's parent and category names unchanged.
class CutDesignsVerticalCVCel : public VerticalCVCell {
  Q_OBJECT
 public:
  explicit CutDesignsVerticalCVCel(QWidget* parent = nullptr);

  // Sets the row up for a category title; the row becomes its strip's delegate and data source.
  void configure(const QString& title);
  // A tap on the strip's item `row`: the delegate gets the parent's categoryName, the category's
  // catName (blanks kept) and row + 1, when the row has a parent, a category and a delegate.
  void didSelect(int row);

  void templateTapped(const platform::IndexPath& indexPath) override;
};
