/*
 * Builds the text editor screen in code: a bar of Cancel, title and Save above a rounded text
 * field that takes the remaining height. viewDidLoad fills the field from textForEdit, puts the
 * cursor at the end and gives the field focus, so textForEdit must be set before the view loads.
 * Save hands over the text only when something besides spaces and tabs remains. Both buttons close
 * the screen with animation.
 */
#include "editor/panels/EditTextVC.h"

#include <QHBoxLayout>
#include <QTextEdit>
#include <QVBoxLayout>

#include "common/AppFonts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Palette.h"
#include "platform/ui/View.h"

namespace {

// Spaces and tabs only: a text of line breaks is not blank.
QString trimmedOfSpacesAndTabs(const QString& text) {
  // "  hi\t" ends with begin 2 and end 4 and yields "hi". "\n" stays whole because a line break is
  // not blank.
  qsizetype begin = 0;
  qsizetype end = text.size();
  auto isBlank = [](QChar c) {
    // Separator_Space also treats other Unicode spaces, such as the no-break space, as blank.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
  };
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  return text.mid(begin, end - begin);
}

}  // namespace

EditTextVC::EditTextVC(QObject* parent) : platform::ViewController(parent) {}

void EditTextVC::loadView() {
  auto* root = new platform::View;
  root->setBackgroundColor(Qt::white);
  setView(root);
  auto* column = new QVBoxLayout(root);
  column->setContentsMargins(16, 12, 16, 16);
  column->setSpacing(12);

  auto* bar = new QHBoxLayout;
  auto* cancel = new platform::Button(platform::Button::ButtonType::Custom, root);
  cancel->setTitle(tr("Cancel"));
  cancel->setTitleColor(platform::Palette::secondaryText());
  auto* title = new platform::Label(tr("Edit Text"), root);
  title->setTextAlignment(Qt::AlignCenter);
  title->setFont(screenTitleFont(17));
  auto* save = new platform::Button(platform::Button::ButtonType::Custom, root);
  save->setTitle(tr("Save"));
  save->setTitleColor(Qt::white);
  save->setBackgroundColor(platform::Palette::accent());
  save->layer().setCornerRadius(5);
  save->setMinimumSize(72, 32);
  // Save and Cancel get equal minimum sizes, and the title takes the stretch between them.
  cancel->setMinimumSize(72, 32);
  bar->addWidget(cancel);
  bar->addWidget(title, 1);
  bar->addWidget(save);
  column->addLayout(bar);

  auto* field = new platform::TextView(root);
  QFont font = field->font();
  font.setPointSizeF(17);
  field->setFont(font);
  field->layer().setBackgroundColor(platform::Palette::groupedBackground());
  field->layer().setCornerRadius(10);
  field->layer().setBorderWidth(1);
  field->layer().setBorderColor(platform::Palette::separator());
  column->addWidget(field, 1);

  // Using this as the context object ends both connections when the controller is destroyed.
  QObject::connect(save, &platform::Button::touchUpInside, this, [this] { saveBtnPressed(); });
  QObject::connect(cancel, &platform::Button::touchUpInside, this, [this] { cancelBtnPressed(); });
  textView = field;
  saveBtn_ = save;
  cancelBtn_ = cancel;
}

void EditTextVC::viewDidLoad() {
  platform::ViewController::viewDidLoad();
  // The screen stays in the light style whatever the system setting is.
  setOverrideUserInterfaceStyle(platform::UserInterfaceStyle::Light);
  textView->setText(textForEdit);
  // Typing goes on from the end of the text, at once: the presentation keeps this focus.
  textView->editor()->moveCursor(QTextCursor::End);
  textView->becomeFirstResponder();
}

void EditTextVC::saveBtnPressed() { saveText(); }

void EditTextVC::cancelBtnPressed() { dismiss(true); }

void EditTextVC::saveText() {
  // Without a text view the text counts as empty, so nothing is handed over.
  const QString text = textView ? textView->text() : QString();
  // The untrimmed text is what the label gets: blanks around a word are kept on purpose.
  if (!trimmedOfSpacesAndTabs(text).isEmpty() && delegate) delegate->updateText(text);
  // The screen closes whether or not the text was handed over.
  dismiss(true);
}
