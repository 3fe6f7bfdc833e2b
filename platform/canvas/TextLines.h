#pragma once

#include <QRectF>
#include <QTextLayout>
#include <memory>
#include <vector>

#include "platform/canvas/LayeredAttributedString.h"

class QPainter;

namespace platform::canvas {

// An attributed text laid out in lines against the text reference device: paragraphs split at
// the text's own line breaks, each wrapped to `width` (kUnlimited: not wrapped) by the line-break
// mode. Truncating and clipping modes wrap like word wrapping; a label cuts the excess lines.
// `fontScale` multiplies every font size of the text (a label that shrinks its text to fit).
class TextLines {
 public:
  TextLines(const LayeredAttributedString& text, const TextAttributes& defaults, qreal width,
            bool includeLeading, int maxLines = 0, qreal fontScale = 1);
  ~TextLines();

  // Width: the widest line; height: the lines' heights added up (at most maxLines lines).
  QSizeF size() const { return size_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  // Whether lines were left out because of maxLines.
  bool truncated() const { return truncated_; }
  // The first font's ascent, in points.
  qreal ascent() const { return ascent_; }

  static constexpr qreal kLargestLayoutPixels = 2048;
  static constexpr qreal kSmallestLayoutPixels = 16;

  // Whether a line had to break inside a word, where the text offers no break.
  bool breaksWithinWords() const;
  // The rectangle the drawn glyphs cover (their ink, which may reach past their advances), with
  // the lines placed from the top of `rect` as draw() places them.
  QRectF inkRect(const QRectF& rect, TextAlignment alignment) const;

  // Draws the lines from the top of `rect`, each placed by `alignment`. With `mode` truncating
  // and text left out (or a line wider than `rect`), the last line is elided. On a device that
  // keeps text as text (a PDF page), glyphs of colour fonts, which it cannot embed, are drawn as
  // pictures of themselves.
  void draw(QPainter& painter, const QRectF& rect, TextAlignment alignment, LineBreakMode mode,
            const QColor& defaultColor) const;

 private:
  struct Line {
    int paragraph;
    int index;  // line index in its paragraph's layout
    qreal y;    // top, from the first line's top
    qreal height;
    qreal width;
  };
  // The left edge of a line `width` points wide placed in `rect` by `alignment`.
  static qreal lineLeft(const QRectF& rect, TextAlignment alignment, qreal width);

  std::vector<std::unique_ptr<QTextLayout>> paragraphs_;
  std::vector<QString> paragraphTexts_;
  std::vector<Line> lines_;
  QFont baseFont_;
  qreal unit_ = 1;  // layout pixels per point
  qreal ascent_ = 0;
  QSizeF size_{0, 0};
  bool truncated_ = false;
};

}  // namespace platform::canvas
