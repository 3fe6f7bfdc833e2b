/*
 * Builds the tumbler wrap popup: one filled Save PNG button plus Cancel, with Save reporting the
 * wrap to the delegate.
 */
#include "catalogue/TumberWrapPopupVC.h"

#include "platform/ui/Button.h"

// Wraps are about twice as wide as they are high.
TumberWrapPopupVC::TumberWrapPopupVC(QObject* parent)
    : TemplateActionPopup(tr("Save this tumbler wrap"), 2.0, parent) {}

void TumberWrapPopupVC::loadView() {
  TemplateActionPopup::loadView();
  savebtn = makeButton(tr("Save PNG"), ButtonStyle::Filled, &TumberWrapPopupVC::saveBtnPressed);
  addButtonRow({savebtn});
  addCancelRow();
}

void TumberWrapPopupVC::saveBtnPressed() {
  finishAction(QStringLiteral("_Save_Wrap"), [this] {
    // Skipped when the delegate is gone; the template number goes as text, so 7 becomes "7".
    if (delegate) delegate->saveTumberWrap(parentCatName, catName, QString::number(templateNumb), pngPath);
  });
}
