/*
 * Gives the cut-design tab its Look: CutDesignsVerticalCVCel rows, parent chips of 80×72 on a
 * phone and 120×72 on a tablet, and rows the parent's thumbnailHeight + 50 high on a phone and +
 * 135 on a tablet.
 */
#include "catalogue/CutDesignsVC.h"

#include "catalogue/CatalogueStrips.h"
#include "catalogue/CutDesignsVerticalCVCel.h"
#include "catalogue/DataManager.h"

CutDesignsVC::CutDesignsVC(QObject* parent)
    : CatalogueTabVC(
          {
              .title = tr("Cut Designs"),
              .rowIdentifier = QStringLiteral("CutDesignsVerticalCVCel"),
              .rowFactory = [] { return new CutDesignsVerticalCVCel; },
              .phoneParentChip = QSizeF(80, 72),
              .padParentChip = QSizeF(120, 72),
              .categoryChipPointSize = 12,
              .categoryChipColor = CatalogueStrips::accent(),
              .phoneRowExtra = 50,
              .padRowExtra = 50 + 85,
          },
          parent) {}

CutDesignsVC::~CutDesignsVC() = default;

// The reference is to the store's own vector, read anew on each call.
const std::vector<ParentCategory>& CutDesignsVC::parents() const { return DataManager::shared().cutDesigns; }
