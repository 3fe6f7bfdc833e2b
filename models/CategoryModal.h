#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/DecodingError.h"
#include "models/JSONAny.h"
#include "models/SharedList.h"

// One category of designs; its templates are numbered 1 to `count`.
struct Category {
  std::string catName;
  std::string catTitle;
  std::optional<bool> isNew;
  std::int64_t count = 0;
  std::vector<JSONAny> order;
};

// A parent category with its thumbnail size and its categories in display order. Copies share the
// list of categories: every catalogue row and see-all screen holds a copy of its parent.
struct ParentCategory {
  std::string categoryName;
  std::string categoryTitle;
  std::int64_t thumbnailHeight = 0;  // key "ThumbnailHeight"
  std::int64_t thumbnailWidth = 0;   // key "ThumbnailWidth"
  SharedList<Category> categories;
};

// The catalogue list. Decoding is all or nothing: one faulty entry anywhere fails the whole list.
struct CategoryModal {
  std::vector<ParentCategory> parentCategories;
  std::vector<ParentCategory> cutDesigns;
  std::vector<ParentCategory> sublimationBackgrounds;

  static Decoded<CategoryModal> decode(std::string_view bytes);
};
