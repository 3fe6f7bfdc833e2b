#pragma once

#include <QPointer>

#include "common/CornerView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Palette.h"

// A row of the export screen's option sheet: a rounded background with the option's name, its
// description under it and a round mark on the right.
class ExportCollectionViewCell : public platform::CollectionViewCell {
  Q_OBJECT
 public:
  static inline const QString reuseIdentifier = QStringLiteral("ExportCollectionViewCell");
  // The marked row's background: red 1, green 178, blue 124.
  static QColor selectedColor() { return platform::Palette::accent(); }

  explicit ExportCollectionViewCell(QWidget* parent = nullptr);

  void configure(const QString& name, const QString& desc, bool isSelected);

  // The name label's offset from its centred place in the row, as a layout constraint's constant:
  // a negative value lifts it to make room for the description.
  double nameTopConstraint() const { return nameTopConstant_; }
  void setNameTopConstraint(double constant);

  QPointer<CornerView> background;
  QPointer<platform::Label> nameLbl;
  QPointer<platform::Label> desc;
  QPointer<platform::ImageView> selectedIconImageView;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutRow();

  double nameTopConstant_ = 0;
};
