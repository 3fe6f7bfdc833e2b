/*
 * Lays out the parent-category chip. A coloured view fills the cell and holds a fixed 48-point
 * body with the 26-point icon centred in it. Below the body, a title label takes the remaining
 * height, with a 12-point font on a tablet and 10 points elsewhere.
 */
#include "catalogue/ParentCatCVCell.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "common/AppFonts.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/Palette.h"

namespace {
constexpr int kBodySide = 48;
constexpr int kIconSide = 26;
}  // namespace

ParentCatCVCell::ParentCatCVCell(QWidget* parent) : platform::CollectionViewCell(parent) {
  const bool pad = platform::DeviceIdiom::isPad();
  coloredView = new platform::View(contentView());
  auto* fill = new QVBoxLayout(contentView());
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(coloredView);

  selectedView = new platform::View(coloredView);
  selectedView->setFixedSize(kBodySide, kBodySide);
  iconImage = new platform::ImageView(selectedView);
  iconImage->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
  iconImage->setFixedSize(kIconSide, kIconSide);
  auto* centre = new QGridLayout(selectedView);
  centre->setContentsMargins(0, 0, 0, 0);
  centre->addWidget(iconImage, 0, 0, Qt::AlignCenter);

  catNameLbl = new platform::Label(coloredView);
  catNameLbl->setFont(poppinsRegular(pad ? 12 : 10));
  catNameLbl->setTextColor(platform::Palette::parentCategoryText());
  catNameLbl->setTextAlignment(Qt::AlignCenter);
  // The Ignored horizontal policy keeps a long title's width hint from widening the chip.
  catNameLbl->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

  auto* column = new QVBoxLayout(coloredView);
  // There is no bottom margin, so the title's stretch reaches the chip's lower edge.
  column->setContentsMargins(2, 2, 2, 0);
  column->setSpacing(2);
  column->addWidget(selectedView, 0, Qt::AlignHCenter);
  column->addWidget(catNameLbl, 1);
}
