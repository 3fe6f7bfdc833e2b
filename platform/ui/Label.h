#pragma once

#include <QTextLayout>

#include "platform/ui/AttributedString.h"
#include "platform/ui/View.h"

namespace platform {

// A read-only text view: plain or attributed text (kern, underline, per-run font and colour),
// font, colour, alignment and a number of lines, centred vertically in its bounds.
class Label : public View {
  Q_OBJECT
 public:
  explicit Label(QWidget* parent = nullptr);
  explicit Label(const QString& text, QWidget* parent = nullptr);

  // The plain text; none when neither text nor attributed text was set. With attributed text it is
  // the attributed text's string.
  std::optional<QString> text() const;
  void setText(std::optional<QString> text);
  // The attributed text; with only plain text set, that text without attributes (the label's font
  // and colour apply). None when the label has no text at all.
  std::optional<AttributedString> attributedText() const;
  void setAttributedText(std::optional<AttributedString> text);

  // The font as given, sized in points; the label lays it out and draws it a point to a layout
  // pixel (InterfaceFont), as it does the fonts of attributed runs.
  // Until one is set, the interface font (Font::systemFont) at 17 points.
  QFont font() const;
  // Also applies to attributed text: its per-run fonts are removed, so the whole text takes `font`.
  void setFont(const QFont& font);
  // Back to the interface font, at `pointSize`. It is looked up when the text is first measured
  // or drawn, so that making a label never waits for the fonts to load.
  void useSystemFont(double pointSize);
  QColor textColor() const { return textColor_; }
  void setTextColor(const QColor& color);
  Qt::Alignment textAlignment() const { return alignment_; }
  void setTextAlignment(Qt::Alignment alignment);
  // 0 means as many lines as the text needs.
  int numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(int lines);

  // The size the text needs within `width` (unbounded when width <= 0).
  QSizeF sizeThatFits(double width) const;
  void sizeToFit();
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return numberOfLines_ != 1; }
  int heightForWidth(int width) const override;

 signals:
  void textChanged();

 protected:
  void paintContent(QPainter& painter) override;
  // Draws the text in `rect` (the whole label from paintContent); subclasses may narrow it.
  virtual void drawTextInRect(QPainter& painter, const QRectF& rect);
  // Called after the text or its look changed.
  virtual void textDidChange() {}

 private:
  struct Laid {
    QSizeF size;
    bool truncated = false;
  };
  // The text laid out in lines of one width, kept from one measurement or paint to the next: a
  // label is measured several times by its layouts and then drawn at the width it was measured
  // for, and laying text out (shaping every run) is most of what measuring and drawing cost.
  struct LaidOut {
    double lineWidth = -1;  // none yet
    int fontGeneration = 0;  // the font database's, when laid out
    QTextLayout layout;
    QSizeF size;
    double widest = 0;  // the widest line's natural width, unrounded
    bool pastLineLimit = false;  // a line beyond numberOfLines_ was left out
  };
  void changed();
  // The text laid out within `width` (unbounded when width <= 0), and the size it takes.
  const QTextLayout& layOut(double width, Laid* laid) const;
  void prepare(QTextLayout& layout) const;

  std::optional<QString> text_;
  std::optional<AttributedString> attributed_;
  std::optional<QFont> font_;  // none: the interface font at systemPointSize_
  double systemPointSize_ = 17;
  QColor textColor_ = Qt::black;
  Qt::Alignment alignment_ = Qt::AlignLeft;
  int numberOfLines_ = 1;
  mutable LaidOut laidOut_;
};

}  // namespace platform
