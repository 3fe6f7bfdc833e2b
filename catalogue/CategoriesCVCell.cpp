#include "catalogue/CategoriesCVCell.h"

#include <QGridLayout>

#include "catalogue/CatalogueStrips.h"

CategoriesCVCell::CategoriesCVCell(QWidget* parent) : platform::CollectionViewCell(parent) {
  auto* grid = new QGridLayout(contentView());
  grid->setContentsMargins(0, 0, 0, 0);
  catImageView = new platform::ImageView(contentView());
  catImageView->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  catNameLbl = new platform::Label(contentView());
  // The chip is as wide as its title measured in this font, plus a margin.
  catNameLbl->setFont(CatalogueStrips::categoryChipFont(CatalogueStrips::kHomeCategoryChipPointSize));
  catNameLbl->setTextAlignment(Qt::AlignCenter);
  catNameLbl->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  grid->addWidget(catImageView, 0, 0);
  grid->addWidget(catNameLbl, 0, 0);
}
