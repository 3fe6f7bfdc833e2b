#include "models/JsonReader.h"

#include <cmath>

namespace {

using Json = JsonReader::Json;

// Builds the DOM like nlohmann's own parser does, but stops at the first container that nests too
// deep and refuses numbers that overflow to infinity.
class BoundedDomBuilder {
 public:
  explicit BoundedDomBuilder(Json& root) : dom_(root, false) {}

  bool null() { return dom_.null(); }
  bool boolean(bool value) { return dom_.boolean(value); }
  bool number_integer(Json::number_integer_t value) { return dom_.number_integer(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return dom_.number_unsigned(value); }
  bool number_float(Json::number_float_t value, const Json::string_t& text) {
    if (!std::isfinite(value)) return fail("Number " + text + " is out of range");
    return dom_.number_float(value, text);
  }
  bool string(Json::string_t& value) { return dom_.string(value); }
  bool binary(Json::binary_t& value) { return dom_.binary(value); }
  bool start_object(std::size_t size) { return enter() && dom_.start_object(size); }
  bool key(Json::string_t& value) { return dom_.key(value); }
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t size) { return enter() && dom_.start_array(size); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
    return fail(ex.what());
  }

  const std::string& failure() const { return failure_; }

 private:
  bool enter() { return ++depth_ <= JsonReader::kMaxDepth || fail("Nesting is too deep"); }
  bool fail(std::string description) {
    failure_ = std::move(description);
    return false;
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  int depth_ = 0;
  std::string failure_;
};

const char* kindName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    default:
      return "an unknown value";
  }
}

}  // namespace

Decoded<Json> JsonReader::parse(std::string_view bytes) {
  Json root;
  BoundedDomBuilder builder(root);
  bool parsed = false;
  try {
    parsed = Json::sax_parse(bytes, &builder);
  } catch (const std::exception& ex) {
    return DecodingError{std::string("The data is not valid JSON: ") + ex.what(), {}};
  }
  if (!parsed) return DecodingError{"The data is not valid JSON: " + builder.failure(), {}};
  return root;
}

std::optional<std::int64_t> JsonReader::wholeNumber(const Json& value) {
  switch (value.type()) {
    case Json::value_t::number_integer:
      return value.get_ref<const Json::number_integer_t&>();
    case Json::value_t::number_unsigned: {
      const auto number = value.get_ref<const Json::number_unsigned_t&>();
      if (number > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
      return static_cast<std::int64_t>(number);
    }
    case Json::value_t::number_float: {
      const double number = value.get_ref<const Json::number_float_t&>();
      // A double of exactly -2^63 is almost always an integer literal just below the range that
      // rounded onto it (in range, the literal parses as an integer), so both bounds are open.
      if (!(number > -9223372036854775808.0 && number < 9223372036854775808.0)) return std::nullopt;
      if (std::trunc(number) != number) return std::nullopt;
      return static_cast<std::int64_t>(number);
    }
    default:
      return std::nullopt;
  }
}

bool JsonReader::typeMismatch(DecodingError& error, std::string_view expected, const Json& found) {
  error = DecodingError{
      "Expected to decode " + std::string(expected) + " but found " + kindName(found) + " instead.", {}};
  return false;
}

bool JsonReader::missingKey(DecodingError& error, std::string_view key) {
  error = DecodingError{"No value associated with key \"" + std::string(key) + "\".", {}};
  return false;
}

bool JsonReader::requiredText(Json& object, std::string_view key, std::string& out, DecodingError& error) {
  Json* value = member(object, key);
  if (value == nullptr) return missingKey(error, key);
  if (!value->is_string()) {
    typeMismatch(error, "String", *value);
    error.within(key);
    return false;
  }
  out = std::move(*value->get_ptr<Json::string_t*>());
  return true;
}

bool JsonReader::requiredInteger(Json& object, std::string_view key, std::int64_t& out,
                                 DecodingError& error) {
  Json* value = member(object, key);
  if (value == nullptr) return missingKey(error, key);
  const auto number = wholeNumber(*value);
  if (!number) {
    error = DecodingError{value->is_number() ? "Number does not fit in Int64."
                                             : "Expected to decode Int64 but found " +
                                                   std::string(kindName(*value)) + " instead.",
                          {}};
    error.within(key);
    return false;
  }
  out = *number;
  return true;
}
