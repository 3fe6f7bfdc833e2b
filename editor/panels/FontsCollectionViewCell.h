#pragma once

#include <QColor>
#include <QPointer>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"

// One font family of the text panel's family list: the family name in a bordered box, the border
// in the accent colour for the family in use and grey otherwise.
class FontsCollectionViewCell : public platform::CollectionViewCell {
  Q_OBJECT
 public:
  static inline const QString reuseIdentifier = QStringLiteral("FontsCollectionViewCell");

  explicit FontsCollectionViewCell(QWidget* parent = nullptr);

  QPointer<platform::Label> fontLbl;

  static QColor markedBorderColor();
  static QColor plainBorderColor();
};
