#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <QUrl>

#include "app/AppDelegate.h"
#include "app/TabbarVC.h"
#include "catalogue/HomeVC.h"
#include "common/AssetBaseURL.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/TestEnvironment.h"

// The app as the README starts it: no server, the default configuration names the generated sample
// tree, and the home screen's thumbnails come from that tree.
TEST(OfflineStart, DefaultConfigurationPointsAtTheSampleTreeAndThumbnailsLoad) {
  resetAssetBaseURL();
  platform::Appearance::applyLight();
  AppDelegate delegate;
  ASSERT_TRUE(delegate.application(QVariantMap()));

  const QString tree = QUrl::fromLocalFile(QDir(TAVRIN_ASSETS_DIR).absolutePath()).toString() + "/";
  ASSERT_TRUE(QTest::qWaitFor([] { return assetBaseURL().has_value(); }, 10000))
      << "configuration never applied";
  EXPECT_EQ(*assetBaseURL(), tree);

  auto* tabbar = dynamic_cast<TabbarVC*>(delegate.window()->rootViewController());
  ASSERT_NE(tabbar, nullptr);
  auto* home = dynamic_cast<HomeVC*>(
      static_cast<platform::NavigationController*>(tabbar->viewControllers().value(0))->topViewController());
  ASSERT_NE(home, nullptr);
  ASSERT_FALSE(home->logoStrips.isEmpty());

  auto firstThumbnailLoaded = [home] {
    const QList<platform::CollectionViewCell*> cells = home->logoStrips.first()->visibleCells();
    if (cells.isEmpty()) return false;
    const auto images = cells.first()->findChildren<platform::ImageView*>();
    return !images.isEmpty() && !images.first()->image().isNull();
  };
  EXPECT_TRUE(QTest::qWaitFor(firstThumbnailLoaded, 10000)) << "no thumbnail came from the sample tree";
  QTest::qWait(300);  // let the other visible thumbnails arrive for the picture
  testenv::saveScreen(delegate.window(), "app-home-offline");
}
