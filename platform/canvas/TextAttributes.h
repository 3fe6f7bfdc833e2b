#pragma once

#include <QColor>
#include <QFont>
#include <optional>

namespace platform::canvas {

enum class TextAlignment { Left, Center, Right, Justified, Natural };

enum class LineBreakMode {
  ByWordWrapping,
  ByCharWrapping,
  ByClipping,
  ByTruncatingHead,
  ByTruncatingTail,
  ByTruncatingMiddle
};

struct ParagraphStyle {
  TextAlignment alignment = TextAlignment::Natural;
  LineBreakMode lineBreakMode = LineBreakMode::ByWordWrapping;
  bool operator==(const ParagraphStyle&) const = default;
};

// The attributes of a run of text; an absent attribute takes the default (the label's own value
// when drawn by a label).
struct TextAttributes {
  std::optional<QFont> font = std::nullopt;
  std::optional<QColor> foregroundColor = std::nullopt;
  std::optional<ParagraphStyle> paragraphStyle = std::nullopt;
  std::optional<qreal> kern = std::nullopt;  // extra advance after each character, in points
  std::optional<bool> underline = std::nullopt;

  // Every attribute present in `later` replaces this one's.
  void merge(const TextAttributes& later);
  bool operator==(const TextAttributes&) const = default;
};

// The font from `font`'s descriptor (family, weight, style, ...) at `pointSize`. A size of 0 or
// less keeps the descriptor's own size, as the font API defines it.
QFont fontWithSize(const QFont& font, qreal pointSize);

}  // namespace platform::canvas
