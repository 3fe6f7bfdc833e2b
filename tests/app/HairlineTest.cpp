#include <gtest/gtest.h>

#include "app/NavigationVC.h"
#include "common/BackButton.h"
#include "common/HairlineFinder.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Window.h"

namespace {

// Hides the bar's hairline whenever it is about to appear, as the catalogue screens do.
class HidesHairlineVC : public platform::ViewController {
 public:
  platform::ImageView* found = nullptr;
  void viewWillAppear(bool animated) override {
    platform::ViewController::viewWillAppear(animated);
    found = findHairline(navigationController()->navigationBar());
    if (found) found->hide();
  }
};

}  // namespace

TEST(Hairline, FinderFindsTheBarHairlineBeforeTheFirstAppearance) {
  auto* root = new HidesHairlineVC;
  auto* nav = new NavigationVC(root);
  platform::Window window;
  window.setRootViewController(nav);
  window.makeKeyAndVisible();
  ASSERT_NE(root->found, nullptr);
  EXPECT_EQ(root->found, nav->navigationBar()->hairline());
  EXPECT_FALSE(nav->navigationBar()->hairline()->isVisible());

  // A screen with its own bar items (buttons with images) still gets the hairline.
  auto* pushed = new HidesHairlineVC;
  pushed->navigationItem()->setLeftBarButtonItem(new platform::BarButtonItem(makeBackButton()));
  nav->navigationBar()->hairline()->show();
  nav->pushViewController(pushed, false);
  EXPECT_EQ(pushed->found, nav->navigationBar()->hairline());
}
