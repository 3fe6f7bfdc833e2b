#pragma once

#include "fonts/FontCatalogueVC.h"

// The "Fonts" tab: the font catalogue, one font per row.
class FontsVC : public FontCatalogueVC {
  Q_OBJECT

 public:
  static FontCatalogueKind fontsKind();

  explicit FontsVC(QObject* parent = nullptr);

  void viewDidLoad() override;
  // As wide as the list and 3.33 times less high, on every device.
  QSizeF fontCellSize(double listWidth) const override;
};
