#include <gtest/gtest.h>

#include <string>

#include "models/CategoryModal.h"
#include "models/SharedList.h"

// Copies of a list share its elements, and each stays the value it was copied as when any of them
// is changed afterwards.
TEST(SharedList, CopiesShareTheirElementsAndStayApartWhenChanged) {
  SharedList<std::string> list({"a", "b"});
  SharedList<std::string> copy = list;
  EXPECT_EQ(&copy.items(), &list.items()) << "a copy does not copy the elements";

  copy.push_back("c");
  EXPECT_EQ(list.items(), std::vector<std::string>({"a", "b"}));
  EXPECT_EQ(copy.items(), std::vector<std::string>({"a", "b", "c"}));

  list.clear();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(copy.size(), 3u);
  SharedList<std::string> grown;
  grown.push_back("x");
  EXPECT_EQ(grown.front(), "x");
}

// A parent category is a value: copies are equal and independent, and copying one with 500,000
// categories copies none of them.
TEST(SharedList, ParentCategoryCopiesShareTheirCategories) {
  ParentCategory parent;
  std::vector<Category> categories(500000);
  categories.back().catName = "last";
  parent.categories = std::move(categories);
  const ParentCategory copy = parent;
  EXPECT_EQ(&copy.categories[0], &parent.categories[0]);
  EXPECT_EQ(copy.categories.back().catName, "last");

  parent.categories.push_back(Category{"new", "New", true, 1, {}});
  EXPECT_EQ(copy.categories.size(), 500000u);
  EXPECT_EQ(parent.categories.size(), 500001u);
}
