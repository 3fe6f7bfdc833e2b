#pragma once

#include <QPointer>
#include <QString>

#include "editor/panels/EditTextDelegate.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WeakRef.h"

namespace platform {
class Button;
}

// The modal text editor of a text sticker: a multi-line text field with Save and Cancel. Save
// hands the text to the delegate unless it is blank; both close the screen.
class EditTextVC : public platform::ViewController {
  Q_OBJECT
 public:
  explicit EditTextVC(QObject* parent = nullptr);

  QPointer<platform::TextView> textView;
  platform::WeakRef<EditTextDelegate> delegate;
  QString textForEdit;

  void loadView() override;
  void viewDidLoad() override;

  void saveBtnPressed();
  void cancelBtnPressed();
  void saveText();

 private:
  QPointer<platform::Button> saveBtn_;
  QPointer<platform::Button> cancelBtn_;
};
