#pragma once

#include "catalogue/CatalogueTabVC.h"

// The "Cut Designs" tab's screen: the cut-design catalogue that the home screen put in the shared
// store, as a strip of parent chips, a strip of the selected parent's category chips, and one row
// per category (CutDesignsVerticalCVCel) with a strip of design thumbnails. Every thumbnail opens
// the PNG popup, whatever its parent is called: Edit opens the design's image in the editor, Save
// stores and shares its PNG.
//
// The screen keeps no copy of the list: it reads the store's list each time it needs it, and shows
// a newer list when it next appears or a parent chip is tapped (only those reload its views).
class CutDesignsVC : public CatalogueTabVC {
  Q_OBJECT

 public:
  explicit CutDesignsVC(QObject* parent = nullptr);
  ~CutDesignsVC() override;

 protected:
  // The store's cutDesigns.
  const std::vector<ParentCategory>& parents() const override;
};
