// The started app's interface measured in layout points (the real-window runs include one at a
// desktop font dpi of 144): the home chips show their titles whole, and every screen title is set
// in the one title face.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QLabel>
#include <QTest>

#include "app/AppDelegate.h"
#include "app/TabbarVC.h"
#include "catalogue/HomeVC.h"
#include "catalogue/ParentCatCVCell.h"
#include "catalogue/SeeAllVC.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Builds a fresh app for one test scope. It forces the idiom and clears the saved window frame
// before launching, so the window opens at its default frame. The destructor clears the frame
// again and lifts the forced idiom, so later tests start from the defaults.
struct StartedApp {
  AppDelegate delegate;
  TabbarVC* tabbar = nullptr;

  explicit StartedApp(platform::UserInterfaceIdiom idiom) {
    platform::DeviceIdiom::setForced(idiom);
    platform::UserDefaults::standard().removeObject(QStringLiteral("WindowFrame Main"));
    tabbar = apptest::launch(delegate);
  }
  ~StartedApp() {
    platform::UserDefaults::standard().removeObject(QStringLiteral("WindowFrame Main"));
    platform::DeviceIdiom::setForced(std::nullopt);
  }
  platform::NavigationController* navigation(int index) const { return apptest::tab(tabbar, index); }
};

// Pad maps to "tablet"; every other idiom maps to "phone".
const char* nameOf(platform::UserInterfaceIdiom idiom) {
  return idiom == platform::UserInterfaceIdiom::Pad ? "tablet" : "phone";
}

}  // namespace

TEST(InterfacePoints, EveryHomeChipShowsItsTitleWhole) {
  // Each pass builds and destroys its own StartedApp, so the phone run and the tablet run share no
  // window or saved frame.
  for (const auto idiom : {platform::UserInterfaceIdiom::Phone, platform::UserInterfaceIdiom::Pad}) {
    StartedApp app(idiom);
    ASSERT_NE(app.tabbar, nullptr);
    auto* home = dynamic_cast<HomeVC*>(app.navigation(0)->topViewController());
    ASSERT_NE(home, nullptr);
    // Waits for the window to be exposed, so label widths are real sizes rather than sizes from
    // before the first show.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.delegate.window()));
    platform::CollectionView* chips = home->parentCatCV;
    ASSERT_GT(chips->numberOfItems(0), 6) << "Tumbler Wraps and Shirt Designs among them";
    for (int item = 0; item < chips->numberOfItems(0); ++item) {
      const auto at = platform::IndexPath::forItem(item);
      // Scrolls each chip to the centre before reading it, so it is on screen when cellForItem is
      // called; a chip not on screen fails the assert below.
      chips->scrollToItem(at, platform::CollectionView::ScrollPosition::CenteredHorizontally, false);
      chips->layoutIfNeeded();
      auto* chip = dynamic_cast<ParentCatCVCell*>(chips->cellForItem(at));
      ASSERT_NE(chip, nullptr) << nameOf(idiom) << " chip " << item;
      const platform::Label* title = chip->catNameLbl;
      // Compares the width the title asks for with the width it was given. For example, a title
      // needing 92 points in an 88-point label fails as cut.
      EXPECT_LE(title->sizeThatFits(0).width(), title->width())
          << nameOf(idiom) << ": \"" << title->text().value_or(QString()).toStdString() << "\" is cut";
    }
    testenv::saveScreen(app.delegate.window(), QStringLiteral("app-home-chips-%1").arg(nameOf(idiom)));
  }
}

TEST(InterfacePoints, ScreenTitlesShareOneFace) {
  StartedApp app(platform::UserInterfaceIdiom::Phone);
  ASSERT_NE(app.tabbar, nullptr);
  auto* home = dynamic_cast<HomeVC*>(app.navigation(0)->topViewController());
  ASSERT_NE(home, nullptr);
  ASSERT_FALSE(home->parentCategores.empty());
  const ParentCategory parent = home->parentCategores.front();
  // Pushes a see-all screen on tab 0, so its title is checked on a pushed screen rather than on
  // home.
  home->seeAll(parent, parent.categories.front());
  ASSERT_NE(apptest::waitForTop<SeeAllVC>(app.navigation(0)), nullptr);
  app.tabbar->setSelectedIndex(3);
  // Gives tab 3's top screen up to 5000 ms to appear before its title is read.
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.navigation(3)->topViewController()->isAppeared(); }, 5000));

  for (const int tab : {0, 3}) {
    const QLabel* title = app.navigation(tab)->navigationBar()->titleLabel();
    // QFontInfo reports the face that was actually resolved, so a missing Poppins would show up
    // here as a fallback family.
    const QFontInfo face(title->font());
    EXPECT_TRUE(face.family().startsWith(QStringLiteral("Poppins")))
        << "tab " << tab << ": " << title->text().toStdString() << " in " << face.family().toStdString();
    EXPECT_EQ(face.styleName(), QStringLiteral("SemiBold")) << "tab " << tab;
    EXPECT_EQ(face.pixelSize(), 17) << "tab " << tab << ": 17 points";
  }
}
