/*
 * Passes a thumbnail tap on to the row's delegate as editTemplate, with the row's parent and
 * category names.
 */
#include "catalogue/CutDesignsVerticalCVCel.h"

CutDesignsVerticalCVCel::CutDesignsVerticalCVCel(QWidget* parent) : VerticalCVCell(parent) {}

void CutDesignsVerticalCVCel::configure(const QString& title) { setUpCell(title); }

void CutDesignsVerticalCVCel::templateTapped(const platform::IndexPath& indexPath) {
  didSelect(indexPath.row());
}

void CutDesignsVerticalCVCel::didSelect(int row) {
  EditTemplateDelegate* target = delegate.get();
  if (!subCategory || !parentCategory || !target) return;
  // Numbers are 1-based, so item 0 is template 1 and item 4 is template 5.
  target->editTemplate(QString::fromStdString(parentCategory->categoryName),
                       QString::fromStdString(subCategory->catName), row + 1);
}
