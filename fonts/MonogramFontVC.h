#pragma once

#include "fonts/FontCatalogueVC.h"

// The "Monograms" tab: the monogram font catalogue, a grid of square font cells.
class MonogramFontVC : public FontCatalogueVC {
  Q_OBJECT

 public:
  static FontCatalogueKind monogramKind();

  explicit MonogramFontVC(QObject* parent = nullptr);

  void viewDidLoad() override;
  // A square: a third of the list width less 20 on a tablet, half of it less 10 otherwise.
  QSizeF fontCellSize(double listWidth) const override;
};
