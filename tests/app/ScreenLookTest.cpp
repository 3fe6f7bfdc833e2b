#include <gtest/gtest.h>

#include <QTest>

#include "app/AppDelegate.h"
#include "app/TabbarVC.h"
#include "catalogue/HomeVC.h"
#include "catalogue/HorizontalCVCell.h"
#include "catalogue/SeeAllVC.h"
#include "common/AssetBaseURL.h"
#include "fonts/FontsVC.h"
#include "fonts/FontsVCCVCell.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/NavigationController.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Every thumbnail cell visible under `root` shows its thumbnail.
bool thumbnailsShown(QWidget* root) {
  int shown = 0;
  for (HorizontalCVCell* cell : root->findChildren<HorizontalCVCell*>()) {
    if (!cell->isVisible()) continue;
    if (cell->thumbnailImage->image().isNull()) return false;
    ++shown;
  }
  for (FontsVCCVCell* cell : root->findChildren<FontsVCCVCell*>()) {
    if (!cell->isVisible()) continue;
    if (cell->thunbnailImage->image().isNull()) return false;
    ++shown;
  }
  return shown > 0;
}

// What the window shows once two looks in a row agree (animations have ended).
QImage settledLook(QWidget* window) {
  QImage last = testenv::shownImage(window);
  for (int attempt = 0; attempt < 50; ++attempt) {
    QTest::qWait(20);
    QImage now = testenv::shownImage(window);
    if (now == last) break;
    last = now;
  }
  return last.convertToFormat(QImage::Format_ARGB32);
}

// Share of the pixels of two looks that differ by more than a few levels in a channel.
double differingShare(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 1;
  qint64 differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                    std::abs(qBlue(p) - qBlue(q))}) > 8)
        ++differing;
    }
  return double(differing) / double(a.width() * a.height());
}

// The window as it is drawn, against the same window with every clipping view rendered offscreen
// and clipped as a whole, as they all were before views clipped their own painting.
void expectLooksAsWhenClippedOffscreen(QWidget* window, const QString& name) {
  const QImage direct = settledLook(window);
  platform::View::setOffscreenClippingForced(true);
  const QImage offscreen = settledLook(window);
  platform::View::setOffscreenClippingForced(false);
  testenv::saveScreen(direct, "look-" + name);
  testenv::saveScreen(offscreen, "look-" + name + "-offscreen");
  // Only edge pixels of rounded corners may blend differently.
  EXPECT_LT(differingShare(direct, offscreen), 0.002) << name.toStdString();
}

}  // namespace

TEST(ScreenLook, HomeSeeAllAndFontsLookAsWhenClippedOffscreen) {
  AppDelegate delegate;
  TabbarVC* tabbar = apptest::launchConfigured(delegate);
  ASSERT_NE(tabbar, nullptr);
  platform::Window* window = delegate.window();
  platform::NavigationController* homeNav = apptest::tab(tabbar, 0);
  HomeVC* home = apptest::home(tabbar);
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(testenv::waitUntil([&] { return thumbnailsShown(home->view()); }));
  expectLooksAsWhenClippedOffscreen(window, "home");

  ASSERT_FALSE(home->parentCategores.empty());
  const ParentCategory parent = home->parentCategores.front();
  ASSERT_FALSE(parent.categories.empty());
  home->seeAll(parent, parent.categories.front());
  auto* seeAll = apptest::waitForTop<SeeAllVC>(homeNav);
  ASSERT_NE(seeAll, nullptr);
  ASSERT_TRUE(testenv::waitUntil([&] { return thumbnailsShown(seeAll->view()); }));
  expectLooksAsWhenClippedOffscreen(window, "see-all");

  tabbar->setSelectedIndex(3);
  auto* fonts = apptest::waitForTop<FontsVC>(apptest::tab(tabbar, 3));
  ASSERT_NE(fonts, nullptr);
  ASSERT_TRUE(testenv::waitUntil([&] { return thumbnailsShown(fonts->view()); }));
  expectLooksAsWhenClippedOffscreen(window, "fonts");
}
