#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

#include "platform/canvas/LayeredAttributedString.h"
#include "platform/canvas/View.h"

namespace platform::canvas {

// A text in the view's bounds: one font, colour, alignment and line-break mode for a plain text,
// or an attributed text whose runs override them. The text is centred vertically. A label takes
// no touches unless user interaction is turned on.
class Label : public View {
 public:
  explicit Label(const QRectF& frame = QRectF());

  // Setting the text drops any attributed runs.
  QString text() const { return text_; }
  virtual void setText(const QString& text);
  bool hasText() const { return !text_.isEmpty(); }
  // The text with its runs, or for a plain text one run of the label's own attributes.
  LayeredAttributedString attributedText() const;
  void setAttributedText(const LayeredAttributedString& text);

  // Applies to the whole text, attributed runs included.
  QFont font() const { return font_; }
  virtual void setFont(const QFont& font);
  QColor textColor() const { return textColor_; }
  void setTextColor(const QColor& color);
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment);
  LineBreakMode lineBreakMode() const { return lineBreakMode_; }
  // 0: as many lines as the text needs.
  int numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(int lines);
  // A label that adjusts its font size to fit draws its text smaller, down to the minimum scale
  // factor of its font sizes (0: as far as needed), wherever the text at its own size would not
  // lie inside the bounds: too wide, too tall, a word broken or lines left out. The font itself
  // keeps its size; only the drawing shrinks, on screen and in every export alike.
  void setAdjustsFontSizeToFitWidth(bool adjusts);
  void setMinimumScaleFactor(qreal factor);
  // The factor the text's font sizes are drawn at inside `size`: 1 unless the label adjusts its
  // font size to fit.
  qreal drawingFontScale(const QSizeF& size) const;

  // The label's attributes: font, colour and a paragraph style of its alignment and line breaks.
  TextAttributes defaultAttributes() const;

  // The rectangle the text needs inside `bounds` with at most `lines` lines (0: no limit), at
  // the top-left of `bounds`.
  QRectF textRectForBounds(const QRectF& bounds, int lines) const;
  // One line: unlimited width; otherwise `size`'s width (unlimited when 0 or less). Rounded up.
  QSizeF sizeThatFits(const QSizeF& size) const override;

  void draw(QPainter& painter, const QRectF& rect) const override;
  // Draws the text in `rect` (the bounds unless a subclass narrows them).
  virtual void drawText(QPainter& painter, const QRectF& rect) const;

 private:
  // Keeps an attributed text's runs in line with a label-wide attribute.
  void applyToRuns(const TextAttributes& attributes);
  // Whether the text drawn at `fontScale` lies inside a rectangle of `size`.
  bool fitsAtScale(const QSizeF& size, qreal fontScale) const;
  // Something that decides how the text lies has changed.
  void textLayoutChanged();

  QString text_;
  std::optional<LayeredAttributedString> attributed_;
  QFont font_;
  QColor textColor_ = Qt::black;
  TextAlignment alignment_ = TextAlignment::Natural;
  LineBreakMode lineBreakMode_ = LineBreakMode::ByTruncatingTail;
  int numberOfLines_ = 1;
  bool adjustsFontSizeToFitWidth_ = false;
  qreal minimumScaleFactor_ = 0;
  // The last fitted scale, for the layout revision and size it was found for.
  struct FittedScale {
    quint64 revision = 0;
    QSizeF size;
    qreal scale = 1;
  };
  quint64 layoutRevision_ = 1;
  mutable std::optional<FittedScale> fitted_;
};

}  // namespace platform::canvas
