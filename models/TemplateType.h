#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

// The family of a template document, which fixes the side of its square design space.
class TemplateType {
 public:
  enum Case { Logos, InstaPosts };

  constexpr TemplateType(Case value) : value_(value) {}

  // The case whose raw value equals `rawValue` exactly (case-sensitive, no trimming).
  static std::optional<TemplateType> fromRawValue(std::string_view rawValue);

  // InstaPosts when the name reads "InstaPosts" once every space character is removed; else Logos.
  static TemplateType forParentCategoryName(std::string_view parentCategoryName);

  constexpr Case value() const { return value_; }
  constexpr std::string_view rawValue() const { return value_ == InstaPosts ? "InstaPosts" : "Logos"; }

  // Side of the square design in design units: 1000 for logos, 1080 for posts.
  constexpr double designSize() const { return value_ == InstaPosts ? 1080.0 : 1000.0; }

  constexpr bool operator==(const TemplateType& other) const = default;

 private:
  Case value_;
};

template <>
struct std::hash<TemplateType> {
  std::size_t operator()(const TemplateType& type) const noexcept {
    return std::hash<std::string_view>{}(type.rawValue());
  }
};
