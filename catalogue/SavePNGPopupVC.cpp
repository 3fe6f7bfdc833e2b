#include "catalogue/SavePNGPopupVC.h"

#include "platform/ui/Button.h"

SavePNGPopupVC::SavePNGPopupVC(QObject* parent)
    : TemplateActionPopup(tr("Edit or save this design"), 1.25, parent) {}

void SavePNGPopupVC::loadView() {
  TemplateActionPopup::loadView();
  editBtn = makeButton(tr("Edit"), ButtonStyle::Filled);
  savebtn = makeButton(tr("Save PNG"), ButtonStyle::Outlined);
  cancelbtn = makeButton(tr("Cancel"), ButtonStyle::Plain);
  addButtonRow({editBtn, savebtn});
  addButtonRow({cancelbtn});
  connect(editBtn, &platform::Button::touchUpInside, this, &SavePNGPopupVC::editbtnPressed);
  connect(savebtn, &platform::Button::touchUpInside, this, &SavePNGPopupVC::saveBtnPressed);
  connect(cancelbtn, &platform::Button::touchUpInside, this, &SavePNGPopupVC::cancelBtnPressed);
}

void SavePNGPopupVC::editbtnPressed() {
  finishAction(QStringLiteral("_Edit"), [this] {
    if (delegate) delegate->editPNG(parentCatName, catName, templateNumb);
  });
}

void SavePNGPopupVC::saveBtnPressed() {
  finishAction(QStringLiteral("_Save_PNG"), [this] {
    if (delegate) delegate->savePNG(parentCatName, catName, QString::number(templateNumb), pngPath);
  });
}
