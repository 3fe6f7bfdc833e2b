#pragma once

#include "catalogue/SaveDelegate.h"
#include "catalogue/TemplateActionPopup.h"
#include "platform/ui/WeakRef.h"

// The popup of cut files and monograms: Edit, Save PNG (the thumbnail file), Save SVG and Cancel.
class PopupVC : public TemplateActionPopup {
  Q_OBJECT

 public:
  explicit PopupVC(QObject* parent = nullptr);

  QPointer<platform::Button> savePNGBtn;  // outlet, filled when the view loads
  platform::WeakRef<SaveDelegate> delegate;
  QString svgPath;  // the SVG URL; Save PNG saves `imageUrl`

  void loadView() override;

  void editbtnPressed();
  void savePNGBtnPressed();
  // Save SVG (`savebtn`).
  void saveBtnPressed();

 protected:
  QList<platform::Button*> roundedButtons() const override { return {editBtn, savebtn, savePNGBtn}; }
};
