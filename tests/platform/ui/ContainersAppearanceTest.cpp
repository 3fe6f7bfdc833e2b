#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/Appearance.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

using namespace platform;

TEST(ContainersAppearance, LightOverrideWinsOverADarkDesktopPalette) {
  const QPalette saved = QApplication::palette();
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(30, 30, 30));
  dark.setColor(QPalette::WindowText, Qt::white);
  QApplication::setPalette(dark);

  ViewController before, after;
  before.setOverrideUserInterfaceStyle(UserInterfaceStyle::Light);  // before the view loads
  after.view();
  after.setOverrideUserInterfaceStyle(UserInterfaceStyle::Light);
  after.setOverrideUserInterfaceStyle(UserInterfaceStyle::Dark);  // ignored
  for (ViewController* vc : {&before, &after}) {
    EXPECT_EQ(vc->view()->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(vc->view()->palette().color(QPalette::Window), QColor(Qt::white));
  }
  QApplication::setPalette(saved);
}

TEST(ContainersAppearance, IdiomIsPadFromSevenHundredPointsOrWhenForced) {
  EXPECT_EQ(DeviceIdiom::forWidth(699), UserInterfaceIdiom::Phone);
  EXPECT_EQ(DeviceIdiom::forWidth(700), UserInterfaceIdiom::Pad);
  EXPECT_EQ(DeviceIdiom::fromName("pad"), UserInterfaceIdiom::Pad);
  EXPECT_EQ(DeviceIdiom::fromName("tablet"), std::nullopt);

  Window window;
  window.resize(390, 700);
  window.makeKeyAndVisible();
  EXPECT_FALSE(DeviceIdiom::isPad());
  window.resize(800, 700);
  EXPECT_TRUE(DeviceIdiom::isPad()) << "the key window's width decides";
  window.resize(390, 700);
  DeviceIdiom::setForced(UserInterfaceIdiom::Pad);
  EXPECT_TRUE(DeviceIdiom::isPad());
  DeviceIdiom::setForced(std::nullopt);
}
