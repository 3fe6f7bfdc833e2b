/*
 * Checks three appearance rules of the UI layer. A light style override beats a dark application
 * palette whether it is set before or after the view loads. The device idiom is fixed from the
 * screen size or an explicit choice, never from the window size. A window with a frame autosave
 * name reopens at its last size and, when that frame lies on a screen, its last place. Global
 * state the tests touch (the palette, the forced idiom and the saved frame) is saved or removed
 * and put back at the end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "platform/core/UserDefaults.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

using namespace platform;

TEST(ContainersAppearance, LightOverrideWinsOverADarkDesktopPalette) {
  // Saved so the dark palette does not leak into later tests; failed EXPECTs do not return early,
  // so the restore at the end still runs.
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

TEST(ContainersAppearance, IdiomIsChosenOnceFromTheScreenOrTheCommandLineAndIgnoresTheWindow) {
  struct Case {
    QSize screen;
    UserInterfaceIdiom idiom;
  };
  // The cases bracket the split: 699x1200 counts as a phone while 1366x700 and 820x1180 count as
  // pads, consistent with the shorter side deciding.
  for (const Case& c :
       {Case{{390, 844}, UserInterfaceIdiom::Phone}, Case{{699, 1200}, UserInterfaceIdiom::Phone},
        Case{{820, 1180}, UserInterfaceIdiom::Pad}, Case{{1440, 900}, UserInterfaceIdiom::Pad},
        Case{{1366, 700}, UserInterfaceIdiom::Pad}})
    EXPECT_EQ(DeviceIdiom::forScreen(c.screen), c.idiom) << c.screen.width() << "x" << c.screen.height();
  EXPECT_EQ(DeviceIdiom::fromName("pad"), UserInterfaceIdiom::Pad);
  EXPECT_EQ(DeviceIdiom::fromName("tablet"), std::nullopt);

  const auto before = DeviceIdiom::forced();
  // An explicit idiom wins over the screen; the forced value held before was saved above and is
  // restored at the end.
  EXPECT_EQ(DeviceIdiom::chooseAtStart(UserInterfaceIdiom::Phone), UserInterfaceIdiom::Phone);
  Window window;
  window.resize(1400, 900);
  window.makeKeyAndVisible();
  window.resize(2000, 1200);
  EXPECT_FALSE(DeviceIdiom::isPad()) << "a wide window does not make a phone run a tablet one";
  const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
  // With no explicit idiom the choice falls back to the primary screen's available size, not to
  // the window's size.
  EXPECT_EQ(DeviceIdiom::chooseAtStart(std::nullopt), DeviceIdiom::forScreen(screen));
  DeviceIdiom::setForced(before);
}

TEST(ContainersAppearance, WindowReopensAtItsLastSizeAndPlaceOnAScreenThatIsThere) {
  const QString name = QStringLiteral("AutosaveTest");
  const QString key = QStringLiteral("WindowFrame ") + name;
  platform::UserDefaults::standard().removeObject(key);
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    QRect closedAt;
    bool onAScreen;
  };
  const Case cases[] = {{QRect(available.topLeft() + QPoint(40, 30), QSize(420, 600)), true},
                        {QRect(available.bottomRight() + QPoint(3000, 3000), QSize(400, 500)), false}};
  for (const Case& c : cases) {
    {
      Window first;
      // Returns whether a frame is already stored: false on the first pass, after the key was
      // removed, and true on the second, which follows a saved close.
      EXPECT_EQ(first.setFrameAutosaveName(name), platform::UserDefaults::standard().contains(key));
      first.setGeometry(c.closedAt);
      first.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
      first.close();
    }
    Window second;
    // The 390x844 asked for here is replaced by the saved size once the autosave name is set.
    second.resize(390, 844);
    EXPECT_TRUE(second.setFrameAutosaveName(name));
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    EXPECT_EQ(second.size(), c.closedAt.size());
    if (c.onAScreen)
      EXPECT_EQ(second.geometry(), c.closedAt);
    else
      EXPECT_TRUE(available.contains(second.geometry())) << "a frame on no screen comes back onto one";
  }
  platform::UserDefaults::standard().removeObject(key);
}
