#pragma once

#include "catalogue/SavePNGDelegate.h"
#include "catalogue/TemplateActionPopup.h"
#include "platform/ui/WeakRef.h"

// The popup of PNG designs: Edit, Save (the design's PNG file) and Cancel.
class SavePNGPopupVC : public TemplateActionPopup {
  Q_OBJECT

 public:
  explicit SavePNGPopupVC(QObject* parent = nullptr);

  platform::WeakRef<SavePNGDelegate> delegate;
  QString pngPath;  // the PNG URL

  void loadView() override;

  void editbtnPressed();
  void saveBtnPressed();

 protected:
  QList<platform::Button*> roundedButtons() const override { return {editBtn, savebtn}; }
};
