/*
 * Keeps one attribute set per UTF-16 unit beside the text, so each add or remove writes into every
 * unit of its clamped range, and runs() rebuilds ranges by merging neighbouring units with equal
 * sets.
 */
#include "platform/ui/AttributedString.h"

#include <algorithm>

namespace platform {

AttributedString::AttributedString(const QString& text, const Attributes& attributes)
    : text_(text), attributes_(text.size(), attributes) {}

AttributedString::Attributes AttributedString::attributesAt(int index) const {
  if (index < 0 || index >= attributes_.size()) return {};
  return attributes_[index];
}

template <typename Fn>
void AttributedString::apply(int start, int length, Fn fn) {
  // Example with length 10: start -3, length 5 gives units 0 and 1; a negative length or a start
  // of 12 touches nothing.
  const int from = std::clamp(start, 0, this->length());
  const int to = std::clamp(start + std::max(length, 0), from, this->length());
  for (int i = from; i < to; ++i) fn(attributes_[i]);
}

void AttributedString::addFont(const QFont& font, int start, int length) {
  apply(start, length, [&](Attributes& a) { a.font = font; });
}

void AttributedString::addForegroundColor(const QColor& color, int start, int length) {
  apply(start, length, [&](Attributes& a) { a.foregroundColor = color; });
}

void AttributedString::addKern(double kern, int start, int length) {
  apply(start, length, [&](Attributes& a) { a.kern = kern; });
}

void AttributedString::addUnderlineStyle(int style, int start, int length) {
  apply(start, length, [&](Attributes& a) { a.underlineStyle = style; });
}

void AttributedString::removeAttribute(Key key, int start, int length) {
  apply(start, length, [&](Attributes& a) {
    switch (key) {
      case Key::Font:
        a.font.reset();
        break;
      case Key::ForegroundColor:
        a.foregroundColor.reset();
        break;
      case Key::Kern:
        a.kern.reset();
        break;
      case Key::UnderlineStyle:
        a.underlineStyle.reset();
        break;
    }
  });
}

void AttributedString::append(const AttributedString& other) {
  text_ += other.text_;
  // Both are concatenated, so the attributes keep one entry per text unit.
  attributes_ += other.attributes_;
}

QVector<AttributedString::Run> AttributedString::runs() const {
  QVector<Run> out;
  for (int i = 0; i < attributes_.size(); ++i) {
    // Example: "ab" plain plus "c" bold gives {0, 2, plain} and {2, 1, bold}; an empty text gives
    // no runs.
    if (!out.isEmpty() && out.back().attributes == attributes_[i])
      ++out.back().length;
    else
      out.push_back({i, 1, attributes_[i]});
  }
  return out;
}

}  // namespace platform
