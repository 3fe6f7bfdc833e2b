#pragma once

#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

class QTextEdit;

namespace platform {

class TextView;

class TextViewDelegate {
 public:
  virtual ~TextViewDelegate() = default;
  // Asked before the user's edit replaces [start, start + length) with `replacement`; false refuses.
  virtual bool shouldChangeText(TextView* textView, int start, int length, const QString& replacement) {
    Q_UNUSED(textView);
    Q_UNUSED(start);
    Q_UNUSED(length);
    Q_UNUSED(replacement);
    return true;
  }
  // After each edit of the user (not after setText()).
  virtual void textViewDidChange(TextView* textView) { Q_UNUSED(textView); }
  virtual void textViewDidBeginEditing(TextView* textView) { Q_UNUSED(textView); }
  virtual void textViewDidEndEditing(TextView* textView) { Q_UNUSED(textView); }
};

// A multi-line plain-text editor with the layer style of a view. The delegate is a weak reference
// (WeakRef), as a collection view's: one that is a QObject is dropped the moment it is destroyed,
// so its owner never detaches it.
class TextView : public View {
  Q_OBJECT
 public:
  enum class ReturnKeyType { Default, Done };

  explicit TextView(QWidget* parent = nullptr);

  QString text() const;
  void setText(const QString& text);
  // The font as given, sized in points; the editor shows it a point to a layout pixel.
  QFont font() const { return font_; }
  void setFont(const QFont& font);
  QColor textColor() const { return textColor_; }
  void setTextColor(const QColor& color);
  Qt::Alignment textAlignment() const { return alignment_; }
  void setTextAlignment(Qt::Alignment alignment);
  void setEditable(bool editable);
  ReturnKeyType returnKeyType() const { return returnKeyType_; }
  void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }

  TextViewDelegate* delegate() const { return delegate_.get(); }
  void setDelegate(TextViewDelegate* delegate) { delegate_ = delegate; }

  bool becomeFirstResponder();
  bool resignFirstResponder();
  bool isFirstResponder() const;

  // The Qt editor inside, for input in tests.
  QTextEdit* editor() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Editor;
  friend class Editor;
  void applyFormat();

  Editor* editor_;
  QFont font_;
  WeakRef<TextViewDelegate> delegate_;
  QColor textColor_ = Qt::black;
  Qt::Alignment alignment_ = Qt::AlignLeft;
  ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
  bool programmatic_ = false;
};

}  // namespace platform
