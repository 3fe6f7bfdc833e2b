#pragma once

#include <optional>
#include <string>
#include <utility>

// The member name of a JSON object whose keys are not known in advance. It has a text form only.
class JSONCodingKey {
 public:
  explicit JSONCodingKey(std::string stringValue) : key(std::move(stringValue)) {}

  // There is no integer form: making a key from an integer always gives none.
  static std::optional<JSONCodingKey> fromIntValue(int) { return std::nullopt; }

  const std::string& stringValue() const { return key; }
  std::optional<int> intValue() const { return std::nullopt; }

  std::string key;
};
