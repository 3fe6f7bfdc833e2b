// The catalogue screens are data source and delegate of their collection views and never detach
// themselves: a collection view that outlives its screen shows nothing and calls nobody.
#include <gtest/gtest.h>

#include <QPointer>
#include <functional>

#include "catalogue/CutDesignsVC.h"
#include "catalogue/HomeVC.h"
#include "catalogue/SeeAllVC.h"
#include "catalogue/SublimationBackgroundsVC.h"
#include "tests/catalogue/CatalogueTestSupport.h"
#include "tests/catalogue/StoreScreensTestSupport.h"

using platform::CollectionView;
using platform::ViewController;

namespace {

using Views = QList<QPointer<CollectionView>>;

Views viewsOf(CatalogueTabVC* screen) {
  Views views;
  for (const QPointer<CollectionView>& view : {screen->parentCatCV, screen->categoriesCV, screen->VerticalCV})
    if (view) views.append(view);
  return views;
}

// Takes `views` out of the destroyed screen's view tree into `holder`, destroys the screen, and
// checks that the views no longer reach it.
void destroyScreenBeforeItsViews(ViewController* screen, const Views& views) {
  QWidget holder;
  for (const QPointer<CollectionView>& view : views) {
    ASSERT_TRUE(view);
    ASSERT_GT(view->numberOfItems(0), 0) << "the screen fills the view";
    view->setParent(&holder);
  }
  delete screen;
  for (const QPointer<CollectionView>& view : views) {
    ASSERT_TRUE(view) << "the view outlives its screen";
    EXPECT_EQ(view->dataSource(), nullptr);
    EXPECT_EQ(view->delegate(), nullptr);
    view->reloadData();
    EXPECT_EQ(view->numberOfSections(), 0);
    view->tapItem(platform::IndexPath::forItem(0));
  }
}

}  // namespace

TEST(CatalogueScreens, CollectionViewsThatOutliveTheirScreenReachNothing) {
  using namespace storetest;
  Store store({parent("Cut Files", {category("Birthday", 3), category("Fall Sale", 2)})},
              {parent("Sublimation Backgrounds", {category("Watercolor", 4)})});
  const struct Case {
    const char* screen;
    std::function<void()> run;
  } cases[] = {
      {"HomeVC",
       [] {
         cataloguetest::ThumbnailTree tree;
         cataloguetest::HomeHarness harness(QUrl::fromLocalFile(tree.configPath()));
         // Started: the remote configuration has come and gone.
         ASSERT_TRUE(cataloguetest::waitUntil([&] { return harness.home->downloads == 1; }));
         destroyScreenBeforeItsViews(harness.home, viewsOf(harness.home));
       }},
      {"CutDesignsVC",
       [] {
         openingtest::ScreenHarness harness(new CutDesignsVC);
         destroyScreenBeforeItsViews(harness.screen, viewsOf(harness.screen.data()));
       }},
      {"SublimationBackgroundsVC",
       [] {
         openingtest::ScreenHarness harness(new SublimationBackgroundsVC);
         destroyScreenBeforeItsViews(harness.screen, viewsOf(harness.screen.data()));
       }},
      {"SeeAllVC",
       [] {
         auto* seeAll = new SeeAllVC;
         seeAll->parentCategory = parent("Cut Files", {category("Birthday", 3)});
         seeAll->subCategory = category("Birthday", 3);
         openingtest::ScreenHarness harness(seeAll);
         destroyScreenBeforeItsViews(seeAll, {seeAll->collectionView});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    c.run();
  }
}
