#pragma once

#include <QPointer>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

// A parent-category chip: a round body with the parent's icon, and its title below. The screens
// colour the body's layer and the icon's tint to mark the selected parent.
class ParentCatCVCell : public platform::CollectionViewCell {
  Q_OBJECT
 public:
  explicit ParentCatCVCell(QWidget* parent = nullptr);

  QPointer<platform::View> coloredView;
  QPointer<platform::View> selectedView;
  QPointer<platform::Label> catNameLbl;
  QPointer<platform::ImageView> iconImage;
};
