#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "models/DecodingError.h"

// JSON null inside a generic JSON value. All nulls are equal and hash alike.
class JSONNull {
 public:
  bool operator==(const JSONNull&) const { return true; }
  std::size_t hashValue() const { return 0; }

  // Only a JSON null decodes; any other value fails with "Wrong type for JSONNull".
  static Decoded<JSONNull> decode(const nlohmann::json& value);
  static Decoded<JSONNull> decode(std::string_view bytes);
};

template <>
struct std::hash<JSONNull> {
  std::size_t operator()(const JSONNull& value) const noexcept { return value.hashValue(); }
};
