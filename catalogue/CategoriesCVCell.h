#pragma once

#include <QPointer>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

// A category chip: the category title on the chip's own layer, which the screens colour.
class CategoriesCVCell : public platform::CollectionViewCell {
  Q_OBJECT
 public:
  explicit CategoriesCVCell(QWidget* parent = nullptr);

  QPointer<platform::Label> catNameLbl;
  // Part of the layout only; empty.
  QPointer<platform::ImageView> catImageView;
};
