#pragma once

#include "platform/ui/CollectionViewCell.h"

// A cell class of the catalogue layouts that no screen hands out; it has no content of its own.
class TemplateListCVCell : public platform::CollectionViewCell {
  Q_OBJECT
 public:
  using platform::CollectionViewCell::CollectionViewCell;
};
