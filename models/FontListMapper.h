#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "models/DecodingError.h"

// One font: the base name of its thumbnail (".png") and font file (".ttf"), and its display name.
struct FontList {
  std::string fontName;
  std::string fontTitle;
};

// A font category: its folder name on the asset server, its chip title and its fonts.
struct FontsCateegory {
  std::string fontName;
  std::string fontTitle;
  std::vector<FontList> fontList;
};

// A font list document. Decoding is all or nothing: one faulty font fails the whole list.
struct FontListMapper {
  std::vector<FontsCateegory> fontsCateegories;  // key "FontsCateegories"

  static Decoded<FontListMapper> decode(std::string_view bytes);
};
