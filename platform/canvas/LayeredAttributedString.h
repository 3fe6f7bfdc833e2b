#pragma once

#include <QString>
#include <vector>

#include "platform/canvas/TextAttributes.h"

namespace platform::canvas {

// A text with attributes over ranges, kept as layers: every add is a run of its own, runs may
// overlap, and where they do a later run's attributes win where they are present. Unlike
// platform::AttributedString (one value per attribute and unit), the runs keep the order they were
// added in, which mergedAttributes() reads.
class LayeredAttributedString {
 public:
  struct Run {
    int start = 0;
    int length = 0;
    TextAttributes attributes;
    bool operator==(const Run&) const = default;
  };

  LayeredAttributedString() = default;
  explicit LayeredAttributedString(const QString& string, const TextAttributes& attributes = {});

  const QString& string() const { return string_; }
  int length() const { return static_cast<int>(string_.size()); }
  bool isEmpty() const { return string_.isEmpty(); }
  const std::vector<Run>& runs() const { return runs_; }

  // Adds `attributes` over [start, start + length), clamped to the text.
  void addAttributes(const TextAttributes& attributes, int start, int length);
  // Adds `attributes` over the whole text.
  void addAttributes(const TextAttributes& attributes) { addAttributes(attributes, 0, length()); }

  // The attributes in effect at `index`.
  TextAttributes attributesAt(int index) const;
  // Every run's attributes merged in order, so that a later run wins.
  TextAttributes mergedAttributes() const;

  bool operator==(const LayeredAttributedString&) const = default;

 private:
  QString string_;
  std::vector<Run> runs_;
};

}  // namespace platform::canvas
