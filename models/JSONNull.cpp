/*
 * Decodes a JSONNull from a parsed value or from raw bytes; bytes that fail to parse return the
 * parser's error unchanged.
 */
#include "models/JSONNull.h"

#include "models/JsonReader.h"

Decoded<JSONNull> JSONNull::decode(const nlohmann::json& value) {
  if (!value.is_null()) return DecodingError{"Wrong type for JSONNull", {}};
  return JSONNull{};
}

Decoded<JSONNull> JSONNull::decode(std::string_view bytes) {
  auto parsed = JsonReader::parse(bytes);
  if (!parsed) return parsed.error();
  return decode(*parsed);
}
