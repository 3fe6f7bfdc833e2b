#include "models/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using Json = JsonReader::Json;

// The value of a JSON number's text when it is a whole number within the signed 64-bit range,
// computed exactly from its digits and exponent ("12.0", "1.5e1", "-9223372036854775808.0").
std::optional<std::int64_t> exactInt64(std::string_view text) {
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  std::string digits;  // significant digits, the decimal point removed
  long long exponent = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) digits += text[i];
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      digits += text[i];
      --exponent;
    }
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const bool negativeExponent = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    long long written = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
      written = std::min(written * 10 + (text[i] - '0'), 1000000000LL);  // far beyond any 19 digits
    exponent += negativeExponent ? -written : written;
  }
  if (i != text.size() || digits.empty()) return std::nullopt;
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  if (digits.empty()) return std::int64_t{0};
  // Trailing zeros move into the exponent; what is left below the point makes it fractional.
  while (digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  if (exponent < 0) return std::nullopt;
  if (digits.size() + static_cast<std::size_t>(std::min<long long>(exponent, 20)) > 19) return std::nullopt;
  digits.append(static_cast<std::size_t>(exponent), '0');
  // 19 digits at most: compare with the range's edges as text, then convert without overflow.
  const std::string_view edge = negative ? "9223372036854775808" : "9223372036854775807";
  if (digits.size() == edge.size() && digits > edge) return std::nullopt;
  std::uint64_t magnitude = 0;
  for (const char d : digits) magnitude = magnitude * 10 + std::uint64_t(d - '0');
  if (negative) return static_cast<std::int64_t>(0 - magnitude);
  return static_cast<std::int64_t>(magnitude);
}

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
    // A number written with a fraction or an exponent, or an integer literal beyond 64 bits, comes
    // here as a double. Whether it is a whole number in the signed 64-bit range is decided from the
    // text as written: the double may have rounded onto or off the range's edge.
    if (const auto whole = exactInt64(text)) return dom_.number_integer(*whole);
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
    case Json::value_t::number_float:
      // parse() has already made every whole number of the range an integer, from its text.
      return std::nullopt;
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
