/*
 * The PNG-design variant of the template-action popup. Edit and Save PNG share one row above
 * Cancel. Each press goes through finishAction to the weakly held delegate, and is skipped once
 * the delegate is gone.
 */
#include "catalogue/SavePNGPopupVC.h"

#include "platform/ui/Button.h"

SavePNGPopupVC::SavePNGPopupVC(QObject* parent)
    : TemplateActionPopup(tr("Edit or save this design"), 1.25, parent) {}

void SavePNGPopupVC::loadView() {
  TemplateActionPopup::loadView();
  editBtn = makeButton(tr("Edit"), ButtonStyle::Filled, &SavePNGPopupVC::editbtnPressed);
  savebtn = makeButton(tr("Save PNG"), ButtonStyle::Outlined, &SavePNGPopupVC::saveBtnPressed);
  addButtonRow({editBtn, savebtn});
  addCancelRow();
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
