/*
 * Wraps a QTextEdit as a plain-text editor inside a View and routes each keyboard or paste edit
 * through the delegate's shouldChangeText before Qt applies it. The Editor subclass works out the
 * affected range from the caret or selection. It also forwards focus changes as begin and end
 * editing callbacks. Font, colour and alignment are stored on the TextView, and applyFormat
 * reapplies them to the whole document after each setter and after setText. The programmatic_ flag
 * is raised with a scoped rollback during setText and applyFormat, so textChanged from those calls
 * never reaches textViewDidChange.
 */
#include "platform/ui/TextView.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "platform/ui/Font.h"
#include "platform/ui/InterfaceFont.h"

namespace platform {

// The Qt editor, asking the text view's delegate before each of the user's changes.
class TextView::Editor : public QTextEdit {
 public:
  explicit Editor(TextView* owner) : QTextEdit(owner), owner_(owner) {
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    // Scrolls by wheel and caret only: no scroll bars take room from the text.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }

 protected:
  // Maps the pending edit to a [start, start + length) range: the selection if there is one, else
  // one character before the caret for Backspace or one after it for Delete. Example: caret at 5,
  // no selection, Backspace gives start 4, length 1. Backspace at 0 removes nothing, so it is
  // allowed without asking the delegate.
  bool allows(const QString& replacement, bool deleteBackward = false, bool deleteForward = false) {
    TextViewDelegate* delegate = owner_->delegate();
    if (!delegate) return true;
    const QTextCursor cursor = textCursor();
    int start = cursor.selectionStart();
    int length = cursor.selectionEnd() - start;
    if (length == 0 && deleteBackward) {
      if (start == 0) return true;
      start -= 1;
      length = 1;
    } else if (length == 0 && deleteForward) {
      length = 1;
    }
    return delegate->shouldChangeText(owner_, start, length, replacement);
  }

  // A read-only editor changes nothing, so keys pass straight to Qt. Only Return or Enter,
  // Backspace, Delete and printable text are put to the delegate; other keys reach QTextEdit
  // without asking it.
  void keyPressEvent(QKeyEvent* event) override {
    if (isReadOnly()) return QTextEdit::keyPressEvent(event);
    const int key = event->key();
    bool allowed = true;
    // Return and Enter are reported as inserting a newline over the current selection.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
      allowed = allows("\n");
    else if (key == Qt::Key_Backspace)
      allowed = allows(QString(), true, false);
    else if (key == Qt::Key_Delete)
      allowed = allows(QString(), false, true);
    else if (!event->text().isEmpty() && event->text().at(0).isPrint())
      allowed = allows(event->text());
    if (allowed) QTextEdit::keyPressEvent(event);
  }

  // Paste and drop arrive here. Data without text goes to Qt without asking the delegate.
  void insertFromMimeData(const QMimeData* source) override {
    if (!source->hasText() || allows(source->text())) QTextEdit::insertFromMimeData(source);
  }

  // The base handler runs first, so the editor already has focus when the delegate hears of it.
  void focusInEvent(QFocusEvent* event) override {
    QTextEdit::focusInEvent(event);
    if (auto* delegate = owner_->delegate()) delegate->textViewDidBeginEditing(owner_);
  }

  void focusOutEvent(QFocusEvent* event) override {
    QTextEdit::focusOutEvent(event);
    if (auto* delegate = owner_->delegate()) delegate->textViewDidEndEditing(owner_);
  }

 private:
  TextView* owner_;
};

TextView::TextView(QWidget* parent) : View(parent), editor_(new Editor(this)) {
  setBackgroundColor(QColor(Qt::white));
  setFont(Font::systemFont(17));
  // textChanged fires for every document change; the flag drops the ones made by setText and
  // applyFormat.
  connect(editor_, &QTextEdit::textChanged, this, [this] {
    if (programmatic_) return;
    if (auto* delegate = this->delegate()) delegate->textViewDidChange(this);
  });
}

QString TextView::text() const { return editor_->toPlainText(); }

void TextView::setText(const QString& text) {
  // QScopedValueRollback restores the earlier value on return, so the nested applyFormat call
  // leaves the flag raised until setText itself ends.
  const QScopedValueRollback quiet(programmatic_, true);
  editor_->setPlainText(text);
  applyFormat();
}

void TextView::setFont(const QFont& font) {
  font_ = font;
  // The editor shows InterfaceFont::shown(font), while font() still returns the font as given.
  editor_->setFont(InterfaceFont::shown(font));
  applyFormat();
}

void TextView::setTextColor(const QColor& color) {
  textColor_ = color;
  applyFormat();
}

void TextView::setTextAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  applyFormat();
}

void TextView::applyFormat() {
  // The whole text takes the view's font, colour and alignment, as plain text does; a change of
  // format is no edit of the user's.
  const QScopedValueRollback quiet(programmatic_, true);
  QPalette palette = editor_->palette();
  palette.setColor(QPalette::Text, textColor_);
  editor_->setPalette(palette);
  // A cursor over the whole document merges the format into text already there.
  // setCurrentCharFormat and setAlignment then give text typed afterwards the same format.
  QTextCursor cursor(editor_->document());
  cursor.select(QTextCursor::Document);
  QTextCharFormat format;
  format.setFont(editor_->font());
  format.setForeground(textColor_);
  // A merge keeps any property the format leaves unset.
  cursor.mergeCharFormat(format);
  QTextBlockFormat block;
  block.setAlignment(alignment_);
  cursor.mergeBlockFormat(block);
  editor_->setCurrentCharFormat(format);
  editor_->setAlignment(alignment_);
}

void TextView::setEditable(bool editable) { editor_->setReadOnly(!editable); }

// Always reports success; focus is requested, not confirmed.
bool TextView::becomeFirstResponder() {
  editor_->setFocus(Qt::OtherFocusReason);
  return true;
}

bool TextView::resignFirstResponder() {
  if (editor_->hasFocus()) editor_->clearFocus();
  return true;
}

bool TextView::isFirstResponder() const { return editor_->hasFocus(); }

QTextEdit* TextView::editor() const { return editor_; }

void TextView::resizeEvent(QResizeEvent* event) {
  View::resizeEvent(event);
  // The editor covers the whole view and follows each resize.
  editor_->setGeometry(rect());
}

}  // namespace platform
