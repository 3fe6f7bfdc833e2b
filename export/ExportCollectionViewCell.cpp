/*
 * Lays out one option row of the export sheet by hand rather than with a layout. The constructor
 * builds a rounded, bordered background that holds the name label, the description label and the
 * mark image. configure fills these and picks their colours by whether the row is selected. Every
 * change that moves anything (configure, setNameTopConstraint and a resize) ends in layoutRow,
 * which recomputes all frames from the content view's current size.
 */
#include "export/ExportCollectionViewCell.h"

#include "common/AppFonts.h"
#include "platform/ui/Palette.h"

namespace {

constexpr double kInset = 4;     // between the row and its rounded background
constexpr double kPadding = 14;  // inside the background
constexpr double kMarkGap = 10;  // between the texts and the mark
constexpr double kMarkSide = 24;
constexpr double kLineGap = 2;  // between the name and the description

QFont rowFont(double size) { return poppinsRegular(size); }

}  // namespace

ExportCollectionViewCell::ExportCollectionViewCell(QWidget* parent) : platform::CollectionViewCell(parent) {
  background = new CornerView(contentView());
  // Rounded without clipping, as the row's contents lie well inside it.
  background->layer().setCornerRadius(10);
  background->layer().setBorderWidth(1);
  background->layer().setBorderColor(platform::Palette::exportOptionBorder());
  nameLbl = new platform::Label(background);
  nameLbl->setFont(rowFont(16));
  desc = new platform::Label(background);
  desc->setFont(rowFont(11));
  selectedIconImageView = new platform::ImageView(background);
  selectedIconImageView->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
  // Configuring with empty texts gives the labels and the mark a defined state before the list
  // first configures the cell.
  configure(QString(), QString(), false);
}

void ExportCollectionViewCell::configure(const QString& name, const QString& descText, bool isSelected) {
  nameLbl->setText(name);
  desc->setText(descText);
  // A selected row gets white ink on the accent fill and a filled mark; any other row gets black
  // ink on white. The mark's tint follows the ink.
  const QColor ink = isSelected ? QColor(Qt::white) : QColor(Qt::black);
  nameLbl->setTextColor(ink);
  desc->setTextColor(ink);
  background->setBackgroundColor(isSelected ? selectedColor() : QColor(Qt::white));
  selectedIconImageView->setImage(
      platform::Image::systemImage(isSelected ? "checkmark.circle.fill" : "circle"));
  selectedIconImageView->setTintColor(ink);
  layoutRow();
}

void ExportCollectionViewCell::setNameTopConstraint(double constant) {
  nameTopConstant_ = constant;
  layoutRow();
}

void ExportCollectionViewCell::resizeEvent(QResizeEvent* event) {
  platform::CollectionViewCell::resizeEvent(event);
  layoutRow();
}

void ExportCollectionViewCell::layoutRow() {
  const QRectF row = QRectF(contentView()->rect()).adjusted(kInset, kInset, -kInset, -kInset);
  background->setGeometry(row.toRect());
  const double height = row.height();
  // The texts get the width left after both paddings, the gap and the mark. A 300-point background
  // leaves 300 − 28 − 10 − 24 = 238; a narrow row is clamped at zero.
  const double textWidth = std::max(0.0, row.width() - 2 * kPadding - kMarkGap - kMarkSide);
  const double nameHeight = nameLbl->sizeThatFits(textWidth).height();
  // The name is centred vertically, then shifted by the constant. In a 75-point format row the
  // background is 67 high, so a 20-point name starts at (67 − 20) / 2 − 8 = 15.5.
  const double nameTop = (height - nameHeight) / 2 + nameTopConstant_;
  nameLbl->setGeometry(QRectF(kPadding, nameTop, textWidth, nameHeight).toRect());
  const double descHeight = desc->sizeThatFits(textWidth).height();
  // The description hangs under the name and is not centred itself, so it sits below the middle
  // unless the name is lifted.
  desc->setGeometry(QRectF(kPadding, nameTop + nameHeight + kLineGap, textWidth, descHeight).toRect());
  // The mark sits against the right padding and is always centred vertically, whatever the name's
  // constant.
  selectedIconImageView->setGeometry(
      QRectF(row.width() - kPadding - kMarkSide, (height - kMarkSide) / 2, kMarkSide, kMarkSide).toRect());
}
