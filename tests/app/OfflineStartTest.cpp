#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <QUrl>

#include "app/AppDelegate.h"
#include "app/TabbarVC.h"
#include "catalogue/HomeVC.h"
#include "catalogue/HorizontalCVCell.h"
#include "catalogue/VerticalCVCell.h"
#include "common/AssetBaseURL.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/NavigationController.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"
#include "tools/AssetTree.h"

namespace {

bool hasCategory(const HomeVC* home, const std::string& name) {
  for (const ParentCategory& parent : home->parentCategores)
    for (const Category& category : parent.categories)
      if (category.catName == name) return true;
  return false;
}

bool firstThumbnailLoaded(HomeVC* home) {
  home->VerticalCV->layoutIfNeeded();
  auto* row = qobject_cast<VerticalCVCell*>(home->VerticalCV->cellForItem(platform::IndexPath::forItem(0)));
  if (!row) return false;
  auto* cell =
      static_cast<HorizontalCVCell*>(row->HorizontalCV->cellForItem(platform::IndexPath::forItem(0)));
  return cell && !cell->thumbnailImage->image().isNull();
}

}  // namespace

// The app as the README starts it: no server, the default configuration names the generated sample
// tree. The bundled catalogue shows at once; the list downloaded from the tree (which has one
// category more) then takes its place, and the thumbnails come from the tree.
TEST(OfflineStart, BundledListFirstThenTheSampleTreesListAndThumbnails) {
  AppDelegate delegate;
  TabbarVC* tabbar = apptest::launch(delegate);
  ASSERT_NE(tabbar, nullptr);
  HomeVC* home = apptest::home(tabbar);
  ASSERT_NE(home, nullptr);
  const std::string extra = AssetTree::extraCategoryName().toStdString();
  ASSERT_FALSE(home->parentCategores.empty()) << "the bundled list shows at once";
  EXPECT_FALSE(hasCategory(home, extra));

  const QString tree = QUrl::fromLocalFile(QDir(TAVRIN_ASSETS_DIR).absolutePath()).toString() + "/";
  ASSERT_TRUE(testenv::waitUntil([] { return assetBaseURL().has_value(); })) << "configuration never applied";
  EXPECT_EQ(*assetBaseURL(), tree);
  ASSERT_TRUE(testenv::waitUntil([&] { return hasCategory(home, extra); }))
      << "the list downloaded from the sample tree never replaced the bundled one";
  EXPECT_TRUE(testenv::waitUntil([home] { return firstThumbnailLoaded(home); }))
      << "no thumbnail came from the sample tree";

  home->parentCatCV->tapItem(platform::IndexPath::forItem(1));  // where the extra category is
  EXPECT_TRUE(testenv::waitUntil([home] { return firstThumbnailLoaded(home); }));
  testenv::saveScreen(delegate.window(), "app-home-offline");
}
