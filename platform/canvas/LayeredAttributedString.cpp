/*
 * Stores attribute runs over a string in the order they were added. Ranges are clamped to the
 * text, and empty ones are dropped. attributesAt and mergedAttributes fold the runs in that order
 * with TextAttributes::merge.
 */
#include "platform/canvas/LayeredAttributedString.h"

#include <algorithm>

namespace platform::canvas {

LayeredAttributedString::LayeredAttributedString(const QString& string, const TextAttributes& attributes)
    : string_(string) {
  // An all-absent attribute set adds no run, so the result equals a string made without
  // attributes.
  if (attributes != TextAttributes{}) addAttributes(attributes);
}

void LayeredAttributedString::addAttributes(const TextAttributes& attributes, int start, int length) {
  const int begin = std::clamp(start, 0, this->length());
  // Example: for a text of 5 characters, start 3 and length 10 give the run [3, 5). A negative
  // length makes end equal begin, so no run is added.
  const int end = std::clamp(start + std::max(length, 0), begin, this->length());
  if (end > begin) runs_.push_back({begin, end - begin, attributes});
}

TextAttributes LayeredAttributedString::attributesAt(int index) const {
  TextAttributes result;
  for (const Run& run : runs_)
    if (index >= run.start && index < run.start + run.length) result.merge(run.attributes);
  return result;
}

TextAttributes LayeredAttributedString::mergedAttributes() const {
  TextAttributes result;
  for (const Run& run : runs_) result.merge(run.attributes);
  return result;
}

}  // namespace platform::canvas
