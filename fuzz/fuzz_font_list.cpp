// Any bytes: the font list decoder fails or gives the whole list, never crashes or leaks.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "models/FontListMapper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto mapper = FontListMapper::decode(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!mapper) return 0;
  volatile std::size_t total = 0;
  for (const FontsCateegory& category : mapper->fontsCateegories) {
    total = total + category.fontName.size() + category.fontTitle.size();
    for (const FontList& font : category.fontList)
      total = total + font.fontName.size() + font.fontTitle.size();
  }
  return 0;
}
