#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

#include "platform/canvas/Label.h"

// The text of a text sticker. Whenever its frame changes it takes the largest whole point size at
// which its text, unwrapped, fits inside its bounds.
class CustomLabel : public platform::canvas::Label {
 public:
  explicit CustomLabel(const QRectF& frame = QRectF());

  // Sets the frame, then refits the font.
  void setFrame(const QRectF& frame) override;
  // Refits the font to the bounds; nothing without a text. The face stays, only the size changes.
  void fitFontToFrame();

  // The label's alignment and line-break mode as text attributes.
  platform::canvas::TextAttributes paragraphAttributes() const;

  // The largest of the sizes s0, s0 - 1, s0 - 2, ... above 0 (s0 = the smaller side of `bounds`;
  // 0 itself when the steps reach it exactly) at which `text` in `descriptor`'s face, measured
  // unwrapped with line-fragment origin and font leading, lies within `bounds`; s0 when none does.
  // Text grows with its size, so the first fitting size is found by search: a few measurements
  // instead of one per size.
  static qreal fittingFontSize(const QString& text, const QFont& descriptor,
                               const platform::canvas::TextAttributes& attributes, const QSizeF& bounds);
  // The same answer by trying every size from the top down; it checks the search.
  static qreal fittingFontSizeByScan(const QString& text, const QFont& descriptor,
                                     const platform::canvas::TextAttributes& attributes,
                                     const QSizeF& bounds);
};
