/*
 * Maps text to a template family: an exact, case-sensitive raw-value lookup, and a looser match
 * for category names that ignores spaces and otherwise falls back to Logos.
 */
#include "models/TemplateType.h"

#include <string>

std::optional<TemplateType> TemplateType::fromRawValue(std::string_view rawValue) {
  for (TemplateType type : {TemplateType(Logos), TemplateType(InstaPosts)}) {
    if (type.rawValue() == rawValue) return type;
  }
  return std::nullopt;
}

TemplateType TemplateType::forParentCategoryName(std::string_view parentCategoryName) {
  std::string withoutBlanks;
  withoutBlanks.reserve(parentCategoryName.size());
  for (char c : parentCategoryName) {
    if (c != ' ') withoutBlanks.push_back(c);
  }
  const auto type = fromRawValue(withoutBlanks);
  // A name matching no case (nullopt) also gives Logos.
  return type == TemplateType(InstaPosts) ? TemplateType(InstaPosts) : TemplateType(Logos);
}
