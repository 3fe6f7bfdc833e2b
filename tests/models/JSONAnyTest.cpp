/*
 * Pins down how JSONAny maps JSON onto its Value variant. Booleans, integral numbers that fit
 * int64, other numbers as doubles, strings and JSONNull come out as scalars, and arrays and
 * objects become nested List and Map values. It also checks that JSONNull decodes only from null
 * and compares and hashes alike, and that JSONCodingKey has a string form but no integer form.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "models/JSONAny.h"
#include "models/JSONCodingKey.h"
#include "models/JSONNull.h"

namespace {

using Value = JSONAny::Value;

// Reports a failed decode against its input but lets the table loop go on, yielding JSONNull so
// that the comparison fails too unless JSONNull was expected.
Value decoded(const std::string& json) {
  const auto any = JSONAny::decode(json);
  EXPECT_TRUE(any) << json;
  return any ? any->value : Value{JSONNull{}};
}

TEST(JSONAny, ScalarsTakeTheFirstKindThatFits) {
  struct Case {
    const char* json;
    Value expected;
  };
  // Integrality is judged on the exact written value whatever the notation: 120e-1 is int64 12,
  // -0.0 is 0 and -92233720368547758.08e2 is INT64_MIN. 12.0000000000000000001 is not integral, so
  // it becomes the double 12.0. One past either int64 end, such as 9223372036854775808, stays a
  // double.
  const Case cases[] = {
      {"true", {true}},
      {"false", {false}},
      {"1", {std::int64_t{1}}},
      {"0", {std::int64_t{0}}},
      {"7", {std::int64_t{7}}},
      {"7.0", {std::int64_t{7}}},
      {"-7e0", {std::int64_t{-7}}},
      {"7.5", {7.5}},
      {"9223372036854775807", {INT64_MAX}},
      {"-9223372036854775808", {INT64_MIN}},
      {"9223372036854775808", {9223372036854775808.0}},
      {"18446744073709551616", {18446744073709551616.0}},
      {"-9223372036854775809", {-9223372036854775808.0}},
      {"-9223372036854775808.0", {INT64_MIN}},
      {"-92233720368547758.08e2", {INT64_MIN}},
      {"9223372036854775807.0", {INT64_MAX}},
      {"9223372036854775808.0", {9223372036854775808.0}},
      {"12.0000000000000000001", {12.0}},
      {"120e-1", {std::int64_t{12}}},
      {"-0.0", {std::int64_t{0}}},
      {"1e30", {1e30}},
      {R"("text")", {std::string("text")}},
      {R"("")", {std::string()}},
      {"null", {JSONNull{}}},
  };
  for (const Case& c : cases) EXPECT_EQ(decoded(c.json), c.expected) << c.json;
}

TEST(JSONAny, NestedArraysAndObjectsBecomePlainListsAndMaps) {
  const Value value = decoded(R"([1, "a", null, {"k": [true, 2.5, {}], "n": null}, [], [[[3]]]])");
  const JSONAny::List expected{
      {std::int64_t{1}},
      {std::string("a")},
      {JSONNull{}},
      {JSONAny::Map{{"k", {JSONAny::List{{true}, {2.5}, {JSONAny::Map{}}}}}, {"n", {JSONNull{}}}}},
      {JSONAny::List{}},
      {JSONAny::List{{JSONAny::List{{JSONAny::List{{std::int64_t{3}}}}}}}},
  };
  EXPECT_EQ(value, Value{expected});
}

TEST(JSONNull, DecodesOnlyFromNullAndAllAreEqual) {
  EXPECT_TRUE(JSONNull::decode("null"));
  for (const char* json : {"0", "false", R"("")", "[]", "{}"}) {
    const auto null = JSONNull::decode(json);
    ASSERT_FALSE(null) << json;
    EXPECT_EQ(null.error().description, "Wrong type for JSONNull");
  }
  EXPECT_EQ(JSONNull{}, JSONNull{});
  EXPECT_EQ(std::hash<JSONNull>{}(JSONNull{}), 0u);
}

TEST(JSONCodingKey, HasATextFormOnly) {
  EXPECT_EQ(JSONCodingKey("").key, "");
  EXPECT_EQ(JSONCodingKey("name").stringValue(), "name");
  EXPECT_FALSE(JSONCodingKey("name").intValue().has_value());
  EXPECT_FALSE(JSONCodingKey::fromIntValue(3).has_value());
}

}  // namespace
