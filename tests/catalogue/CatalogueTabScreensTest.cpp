// What the three catalogue tabs (home, cut designs, sublimation backgrounds) share: see-all from a
// category chip and from a row, and the menu button.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "catalogue/CutDesignsVC.h"
#include "catalogue/SeeAllVC.h"
#include "catalogue/SublimationBackgroundsVC.h"
#include "common/SettingsMenu.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SideMenuController.h"
#include "tests/catalogue/CatalogueTestSupport.h"
#include "tests/catalogue/StoreScreensTestSupport.h"

using namespace cataloguetest;
using namespace openingtest;
using namespace storetest;
using platform::IndexPath;

namespace {

// One tab screen shown at the root of a navigation controller, reached through what the tabs have
// in common; `owner` keeps its window and fixtures.
struct Tab {
  std::shared_ptr<void> owner;
  platform::NavigationController* navigation = nullptr;
  platform::ViewController* screen = nullptr;
  EditTemplateDelegate* delegate = nullptr;
  platform::CollectionView* categories = nullptr;
  platform::CollectionView* rows = nullptr;
  std::optional<ParentCategory>* parentCatForSeeAll = nullptr;
  std::optional<Category>* subCatForSeeAll = nullptr;
};

template <class Screen>
Tab tabOf(std::shared_ptr<void> owner, platform::NavigationController* navigation, Screen* screen) {
  return {std::move(owner),
          navigation,
          screen,
          screen,
          screen->categoriesCV,
          screen->VerticalCV,
          &screen->parentCatForSeeAll,
          &screen->subCatForSeeAll};
}

// A store screen over the lists of `store`, which lives as long as the tab.
template <class Screen>
Tab storeTab(std::vector<ParentCategory> cutDesigns, std::vector<ParentCategory> backgrounds) {
  struct Owner {
    Store store;
    ScreenHarness<Screen> harness;
    Owner(std::vector<ParentCategory> cut, std::vector<ParentCategory> sublimation)
        : store(std::move(cut), std::move(sublimation)), harness(new Screen) {}
  };
  auto owner = std::make_shared<Owner>(std::move(cutDesigns), std::move(backgrounds));
  return tabOf(owner, owner->harness.navigation, owner->harness.screen.data());
}

Tab homeTab() {
  auto owner = std::make_shared<BundledHome>();
  HomeVC* home = owner->home();
  home->parentCatCV->tapItem(IndexPath::forItem(2));  // Cut Files
  return tabOf(owner, owner->harness.navigation, home);
}

Tab cutDesignsTab() {
  return storeTab<CutDesignsVC>(
      {parent("Cut Files", {category("Halloween", 6), category("Christmas", 6), category("Fall Sale", 5)}),
       parent("Phrases", {category("Home Signs", 5)})},
      {});
}

Tab backgroundsTab() {
  return storeTab<SublimationBackgroundsVC>(
      {}, {parent("Sublimation Backgrounds", {category("Watercolor", 6), category("Glitter", 5)}),
           parent("Tall Designs", {category("Bookmarks", 5)}, 150, 200)});
}

const struct TabCase {
  const char* name;
  Tab (*make)();
  int item;  // of the chip and the row of the category
  const char* parentName;
  const char* categoryName;
  size_t categoryCount;  // of the parent
} kTabs[] = {
    {"home", homeTab, 1, "Cut Files", "Birthday", 2},
    {"cut designs", cutDesignsTab, 2, "Cut Files", "Fall Sale", 3},
    {"sublimation backgrounds", backgroundsTab, 1, "Sublimation Backgrounds", "Glitter", 2},
};

}  // namespace

// Both ways open the see-all screen on copies of the parent and the category, with the tab as its
// delegate, over the tab bar; a newer store list afterwards leaves them as they were given.
TEST(CatalogueTabScreens, CategoryChipAndRowSeeAllOpenSeeAllOnCopiesOfParentAndCategory) {
  BaseURL base(QStringLiteral("https://assets.example/"));
  for (const TabCase& c : kTabs) {
    SCOPED_TRACE(c.name);
    Tab tab = c.make();
    AnalyticsLog events;
    const QList<std::function<void()>> ways = {
        [&] { tab.categories->tapItem(IndexPath::forItem(c.item)); },
        [&] { rowsOf<VerticalCVCell>(tab.rows).at(c.item)->seeAllBtn->sendTouchUpInside(); }};
    for (int way = 0; way < ways.size(); ++way) {
      SCOPED_TRACE(way == 0 ? "chip" : "row");
      tab.parentCatForSeeAll->reset();
      tab.subCatForSeeAll->reset();
      ways[way]();
      // The store screens read the store again when they appear: it is emptied after the last way.
      if (way == ways.size() - 1) Store::set({}, {});
      SeeAllVC* seeAll = nullptr;
      ASSERT_TRUE(waitUntil([&] {
        seeAll = qobject_cast<SeeAllVC*>(tab.navigation->topViewController());
        return seeAll && seeAll->isAppeared();
      }));
      EXPECT_TRUE(tab.navigation->hidesBottomBarWhenPushed());
      ASSERT_TRUE(tab.parentCatForSeeAll->has_value() && tab.subCatForSeeAll->has_value());
      EXPECT_EQ((*tab.parentCatForSeeAll)->categoryName, c.parentName);
      EXPECT_EQ((*tab.subCatForSeeAll)->catName, c.categoryName);
      ASSERT_TRUE(seeAll->parentCategory && seeAll->subCategory);
      EXPECT_EQ(seeAll->parentCategory->categoryName, c.parentName);
      EXPECT_EQ(seeAll->subCategory->catName, c.categoryName);
      EXPECT_EQ(seeAll->parentCategory->categories.size(), c.categoryCount);
      EXPECT_EQ(seeAll->delegate.get(), tab.delegate);
      tab.navigation->popViewController(false);
      ASSERT_TRUE(waitUntil([&] { return tab.screen->isAppeared(); }));
    }
    EXPECT_TRUE(events.events().isEmpty());
  }
}

TEST(CatalogueTabScreens, MenuButtonOpensTheSettingsInTheSideMenu) {
  setSettingsScreenFactory([] { return new platform::ViewController; });
  for (const TabCase& c : kTabs) {
    SCOPED_TRACE(c.name);
    Tab tab = c.make();
    platform::ViewController* screen = tab.screen;
    platform::BarButtonItem* item = screen->navigationItem()->leftBarButtonItem();
    ASSERT_NE(item, nullptr);
    auto* button = qobject_cast<platform::Button*>(item->customView());
    ASSERT_NE(button, nullptr);
    button->sendTouchUpInside();
    EXPECT_EQ(screen->presentedViewController(), nullptr) << "the menu comes on a later turn";
    ASSERT_TRUE(waitUntil([screen] { return screen->presentedViewController() != nullptr; }));
    EXPECT_NE(qobject_cast<platform::SideMenuController*>(screen->presentedViewController()), nullptr);
    screen->dismiss(false);
    ASSERT_TRUE(waitUntil([screen] { return screen->presentedViewController() == nullptr; }));
  }
}
