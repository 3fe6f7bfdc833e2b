#include "models/JSONAny.h"

#include "models/JSONCodingKey.h"
#include "models/JsonReader.h"

namespace {

using Json = JsonReader::Json;

// Every kind of a parsed value matches one of the tries (Boolean, integer, double, text, null, array,
// object), so nothing here fails. Recursion is bounded by the parser's depth limit.
JSONAny::Value plainValue(Json& node) {
  switch (node.type()) {
    case Json::value_t::boolean:
      return {node.get_ref<const Json::boolean_t&>()};
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      if (const auto whole = JsonReader::wholeNumber(node)) return {*whole};
      return {node.get<double>()};
    case Json::value_t::string:
      return {std::move(*node.get_ptr<Json::string_t*>())};
    case Json::value_t::array: {
      auto& elements = *node.get_ptr<Json::array_t*>();
      JSONAny::List list;
      list.reserve(elements.size());
      for (auto& element : elements) list.push_back(plainValue(element));
      return {std::move(list)};
    }
    case Json::value_t::object: {
      JSONAny::Map map;
      for (auto& [name, member] : *node.get_ptr<Json::object_t*>()) {
        map.emplace_hint(map.end(), JSONCodingKey(name).key, plainValue(member));
      }
      return {std::move(map)};
    }
    default:
      return {JSONNull{}};
  }
}

}  // namespace

JSONAny JSONAny::decode(Json& node) { return JSONAny{plainValue(node)}; }

Decoded<JSONAny> JSONAny::decode(std::string_view bytes) {
  auto parsed = JsonReader::parse(bytes);
  if (!parsed) return parsed.error();
  return decode(*parsed);
}
