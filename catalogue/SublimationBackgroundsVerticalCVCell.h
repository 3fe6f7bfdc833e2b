#pragma once

#include "catalogue/CutDesignsVerticalCVCel.h"

// A category row of the background list: the cut-design row in every respect, with the background
// screen's own reuse identifier.
class SublimationBackgroundsVerticalCVCell : public CutDesignsVerticalCVCel {
  Q_OBJECT
 public:
  explicit SublimationBackgroundsVerticalCVCell(QWidget* parent = nullptr);
};
