/*
 * Fills the shared template-action popup with the cut-file buttons: Edit alone on the first row,
 * then the two saves, then Cancel. Each press goes to finishAction with a name suffix and a
 * closure that forwards the design to the weakly held delegate. The closure does nothing once the
 * delegate is gone.
 */
#include "catalogue/PopupVC.h"

#include "platform/ui/Button.h"

PopupVC::PopupVC(QObject* parent) : TemplateActionPopup(tr("Edit or save this cut file"), 1.25, parent) {}

void PopupVC::loadView() {
  TemplateActionPopup::loadView();
  editBtn = makeButton(tr("Edit"), ButtonStyle::Filled, &PopupVC::editbtnPressed);
  savePNGBtn = makeButton(tr("Save PNG"), ButtonStyle::Outlined, &PopupVC::savePNGBtnPressed);
  savebtn = makeButton(tr("Save SVG"), ButtonStyle::Outlined, &PopupVC::saveBtnPressed);
  addButtonRow({editBtn});
  addButtonRow({savePNGBtn, savebtn});
  addCancelRow();
}

void PopupVC::editbtnPressed() {
  finishAction(QStringLiteral("_Edit"), [this] {
    if (delegate) delegate->editDesign(parentCatName, catName, templateNumb);
  });
}

void PopupVC::savePNGBtnPressed() {
  finishAction(QStringLiteral("_Save_PNG"), [this] {
    // Save PNG sends the thumbnail URL imageUrl and Save SVG sends svgPath. Both pass the template
    // number as decimal text.
    if (delegate) delegate->saveThumbnail(parentCatName, catName, QString::number(templateNumb), imageUrl);
  });
}

void PopupVC::saveBtnPressed() {
  finishAction(QStringLiteral("_Save_SVG"), [this] {
    if (delegate) delegate->saveSVG(parentCatName, catName, QString::number(templateNumb), svgPath);
  });
}
