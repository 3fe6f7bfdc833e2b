#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QVector>
#include <optional>

namespace platform {

// Text with attributes per UTF-16 unit: ranges count UTF-16 units, and each unit holds one value of
// each attribute, so a later add replaces the earlier value over its range and runs() never
// overlap. An attribute left unset falls back to the showing view's own font, colour and so on.
class AttributedString {
 public:
  struct Attributes {
    std::optional<QFont> font;
    std::optional<QColor> foregroundColor;
    std::optional<double> kern;
    std::optional<int> underlineStyle;  // 1: single
    bool operator==(const Attributes& o) const {
      return font == o.font && foregroundColor == o.foregroundColor && kern == o.kern &&
             underlineStyle == o.underlineStyle;
    }
  };
  enum class Key { Font, ForegroundColor, Kern, UnderlineStyle };

  AttributedString() = default;
  explicit AttributedString(const QString& text, const Attributes& attributes = {});

  const QString& string() const { return text_; }
  int length() const { return int(text_.size()); }
  bool isEmpty() const { return text_.isEmpty(); }

  // The attributes at `index`; empty attributes when out of range.
  Attributes attributesAt(int index) const;
  // Sets or removes one attribute over [start, start + length), clamped to the text.
  void addFont(const QFont& font, int start, int length);
  void addForegroundColor(const QColor& color, int start, int length);
  void addKern(double kern, int start, int length);
  void addUnderlineStyle(int style, int start, int length);
  void removeAttribute(Key key, int start, int length);

  void append(const AttributedString& other);

  // Maximal runs of equal attributes, in order.
  struct Run {
    int start;
    int length;
    Attributes attributes;
  };
  QVector<Run> runs() const;

  bool operator==(const AttributedString& o) const {
    return text_ == o.text_ && attributes_ == o.attributes_;
  }

 private:
  template <typename Fn>
  void apply(int start, int length, Fn fn);

  QString text_;
  QVector<Attributes> attributes_;
};

}  // namespace platform
