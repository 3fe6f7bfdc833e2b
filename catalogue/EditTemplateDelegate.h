#pragma once

#include <QString>

#include "models/CategoryModal.h"

// What the category row cells report to their catalogue screen.
class EditTemplateDelegate {
 public:
  virtual ~EditTemplateDelegate() = default;
  // A thumbnail of a row was tapped: the design's parent and category names (blanks kept) and its
  // 1-based template number.
  virtual void editTemplate(const QString& parentCatName, const QString& catName, int templateNumb) = 0;
  // A row's see-all button was tapped.
  virtual void seeAll(const ParentCategory& parentCategory, const Category& subCategory) = 0;
};
