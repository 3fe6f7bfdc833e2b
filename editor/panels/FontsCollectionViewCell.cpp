#include "editor/panels/FontsCollectionViewCell.h"

#include <QVBoxLayout>

#include "editor/panels/EditorOptionsCVCell.h"

FontsCollectionViewCell::FontsCollectionViewCell(QWidget* parent) : platform::CollectionViewCell(parent) {
  auto* label = new platform::Label(contentView());
  label->setTextAlignment(Qt::AlignCenter);
  // Long family names ("Liberation Sans Narrow") take a second line rather than an ellipsis.
  label->setNumberOfLines(2);
  label->setTextColor(QColor(30, 30, 30));
  QFont font = label->font();
  font.setPointSizeF(11);
  label->setFont(font);
  auto* layout = new QVBoxLayout(contentView());
  layout->setContentsMargins(6, 2, 6, 2);
  layout->addWidget(label);
  fontLbl = label;
}

QColor FontsCollectionViewCell::markedBorderColor() { return EditorOptionsCVCell::iconTint(); }

QColor FontsCollectionViewCell::plainBorderColor() {
  return QColor::fromRgbF(0.77984244f, 0.8101082f, 0.8095843f, 1.0f);
}
