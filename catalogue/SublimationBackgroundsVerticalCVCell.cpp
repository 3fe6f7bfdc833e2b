/*
 * Builds the background list's category row on the cut-design row, with nothing added.
 */
#include "catalogue/SublimationBackgroundsVerticalCVCell.h"

SublimationBackgroundsVerticalCVCell::SublimationBackgroundsVerticalCVCell(QWidget* parent)
    : CutDesignsVerticalCVCel(parent) {}
