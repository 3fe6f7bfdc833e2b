#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/DecodingError.h"

// Shared reading steps of the document decoders: a bounded parse into a DOM, and typed reads of
// object members that move strings out of the DOM instead of copying them.
class JsonReader {
 public:
  using Json = nlohmann::json;

  // Deeper documents fail: walking them recursively could exhaust the stack, and no real list
  // or template comes close.
  static constexpr int kMaxDepth = 512;

  // Fails on invalid JSON or UTF-8, trailing bytes, nesting beyond kMaxDepth and numbers that do
  // not fit a double.
  static Decoded<Json> parse(std::string_view bytes);

  // Parses `bytes`, checks that the top level is an object and hands it to
  // `decodeRoot(Json&, T&, DecodingError&)`.
  template <typename T, typename DecodeRoot>
  static Decoded<T> decodeDocument(std::string_view bytes, std::string_view typeName, DecodeRoot decodeRoot) {
    try {
      auto parsed = parse(bytes);
      if (!parsed) return parsed.error();
      T record;
      DecodingError error;
      if (!expectObject(*parsed, typeName, error) || !decodeRoot(*parsed, record, error)) return error;
      return record;
    } catch (const std::exception& ex) {
      return DecodingError{ex.what(), {}};
    }
  }

  // The member's value, or nullptr when the key is missing. `object` must be a JSON object.
  static Json* member(Json& object, std::string_view key) {
    auto& members = *object.get_ptr<Json::object_t*>();
    auto found = members.find(key);
    return found == members.end() ? nullptr : &found->second;
  }

  // A JSON number whose value is a whole number in the signed 64-bit range. parse() stores every
  // number written as one as an integer, also with a fraction or exponent ("12.0", "1.2e1").
  static std::optional<std::int64_t> wholeNumber(const Json& value);

  static bool typeMismatch(DecodingError& error, std::string_view expected, const Json& found);
  static bool missingKey(DecodingError& error, std::string_view key);
  static bool expectObject(const Json& node, std::string_view typeName, DecodingError& error) {
    return node.is_object() || typeMismatch(error, typeName, node);
  }

  // Required members: a missing key, null or the wrong JSON type fails.
  static bool requiredText(Json& object, std::string_view key, std::string& out, DecodingError& error);
  static bool requiredInteger(Json& object, std::string_view key, std::int64_t& out, DecodingError& error);

  // An array whose every element decodes with `decodeElement(Json&, T&, DecodingError&)`.
  template <typename T, typename DecodeElement>
  static bool list(Json& value, std::vector<T>& out, DecodingError& error, DecodeElement decodeElement) {
    if (!value.is_array()) return typeMismatch(error, "Array", value);
    auto& elements = *value.get_ptr<Json::array_t*>();
    out.clear();
    out.resize(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
      if (!decodeElement(elements[i], out[i], error)) {
        error.within(i);
        return false;
      }
    }
    return true;
  }

  template <typename T, typename DecodeElement>
  static bool requiredList(Json& object, std::string_view key, std::vector<T>& out, DecodingError& error,
                           DecodeElement decodeElement) {
    Json* value = member(object, key);
    if (value == nullptr) return missingKey(error, key);
    if (!list(*value, out, error, decodeElement)) {
      error.within(key);
      return false;
    }
    return true;
  }
};
