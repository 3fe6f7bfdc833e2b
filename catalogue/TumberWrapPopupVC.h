#pragma once

#include "catalogue/SaveTumberWrapDelegate.h"
#include "catalogue/TemplateActionPopup.h"
#include "platform/ui/WeakRef.h"

// The popup of tumbler wraps: Save (the wrap's PNG file) and Cancel. A wrap is not edited, so the
// card shows no Edit button and `editBtn` stays empty.
class TumberWrapPopupVC : public TemplateActionPopup {
  Q_OBJECT

 public:
  explicit TumberWrapPopupVC(QObject* parent = nullptr);

  platform::WeakRef<SaveTumberWrapDelegate> delegate;
  QString pngPath;  // the PNG URL

  void loadView() override;

  void saveBtnPressed();

 protected:
  QList<platform::Button*> roundedButtons() const override { return {savebtn}; }
};
