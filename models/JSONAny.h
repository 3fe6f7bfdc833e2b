#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "models/DecodingError.h"
#include "models/JSONNull.h"

// Any JSON value, kept where a document carries data of no fixed shape. Booleans stay Booleans,
// whole numbers within the signed 64-bit range become integers, other numbers doubles.
class JSONAny {
 public:
  struct Value;
  using List = std::vector<Value>;
  using Map = std::map<std::string, Value, std::less<>>;

  // One plain value; lists and maps hold plain values, not nested JSONAny objects.
  struct Value {
    std::variant<bool, std::int64_t, double, std::string, JSONNull, List, Map> kind;
    bool operator==(const Value&) const = default;
  };

  Value value;

  // Never fails for a parsed DOM value; moves strings out of `node`.
  static JSONAny decode(nlohmann::json& node);
  static Decoded<JSONAny> decode(std::string_view bytes);
};
