/*
 * Builds the font cell's centred two-line name label with margins of 6 by 2 points and supplies
 * its two border colours; the text panel picks one of them per row when it configures the cell.
 */
#include "editor/panels/FontsCollectionViewCell.h"

#include <QVBoxLayout>

#include "editor/panels/EditorOptionsCVCell.h"
#include "platform/ui/Palette.h"

FontsCollectionViewCell::FontsCollectionViewCell(QWidget* parent) : platform::CollectionViewCell(parent) {
  auto* label = new platform::Label(contentView());
  label->setTextAlignment(Qt::AlignCenter);
  // Long family names ("Liberation Sans Narrow") take a second line rather than an ellipsis.
  label->setNumberOfLines(2);
  label->setTextColor(platform::Palette::fontNameText());
  QFont font = label->font();
  font.setPointSizeF(11);
  label->setFont(font);
  auto* layout = new QVBoxLayout(contentView());
  layout->setContentsMargins(6, 2, 6, 2);
  layout->addWidget(label);
  fontLbl = label;
}

// Sharing the icon accent makes the family in use match the panels' tint.
QColor FontsCollectionViewCell::markedBorderColor() { return EditorOptionsCVCell::iconTint(); }

QColor FontsCollectionViewCell::plainBorderColor() { return platform::Palette::fontCellBorder(); }
