// The app's window, frame and title bar included, lies on the screen at the first start and when
// it reopens at a frame saved too large, corrupt or on no screen. The window-manager run
// (TAVRIN_XVFB_WM=openbox) gives the window a real frame; elsewhere the frame is the window.
#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>

#include "app/AppDelegate.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/Window.h"
#include "tests/app/AppTestSupport.h"

namespace {

const QString kSavedFrame = QStringLiteral("WindowFrame Main");

bool underAWindowManager() { return qEnvironmentVariableIsSet("TAVRIN_XVFB_WM"); }

// Starts the app and waits until its window is on screen, framed when a window manager runs.
platform::Window* start(AppDelegate& delegate) {
  if (!apptest::launch(delegate)) return nullptr;
  platform::Window* window = delegate.window();
  if (!QTest::qWaitForWindowExposed(window)) return nullptr;
  if (underAWindowManager() &&
      !QTest::qWaitFor([window] { return window->frameGeometry() != window->geometry(); }, 5000))
    return nullptr;
  // The fit that follows the frame has been carried out once the frame lies where it asked.
  QTest::qWaitFor(
      [window] { return window->screen()->availableGeometry().contains(window->frameGeometry()); }, 3000);
  return window;
}

// What an earlier run saved for a window closed at `frame`.
QString savedFrame(const QRect& frame) {
  QWidget closed;
  closed.setGeometry(frame);
  return QString::fromLatin1(closed.saveGeometry().toBase64());
}

}  // namespace

TEST(WindowFrame, FirstStartFitsTheWholeFrameOnTheScreen) {
  for (const auto idiom : {platform::UserInterfaceIdiom::Phone, platform::UserInterfaceIdiom::Pad}) {
    platform::DeviceIdiom::setForced(idiom);
    platform::UserDefaults::standard().removeObject(kSavedFrame);
    AppDelegate delegate;
    platform::Window* window = start(delegate);
    ASSERT_NE(window, nullptr);
    const QRect available = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(available.contains(frame))
        << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    // The idiom's size, as far as the screen has room for it with the frame.
    const QMargins border = apptest::frameBorder(window);
    EXPECT_EQ(window->size(), AppDelegate::windowSize().boundedTo(available.size().shrunkBy(border)));
    if (underAWindowManager()) EXPECT_GT(border.top(), 0) << "the window manager's title bar";
  }
  platform::UserDefaults::standard().removeObject(kSavedFrame);
  platform::DeviceIdiom::setForced(std::nullopt);
}

TEST(WindowFrame, ReopensOnTheScreenFromAFrameSavedTooLargeCorruptOrOffEveryScreen) {
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    const char* name;
    QRect saved;
  };
  const Case cases[] = {
      {"taller than the screen", QRect(available.topLeft(), QSize(820, 2400))},
      {"larger than the screen", QRect(available.topLeft() + QPoint(50, 40), QSize(4000, 3000))},
      {"corrupt", QRect(QPoint(20, 20), QSize(2000000, 2000000))},
      {"off every screen", QRect(available.bottomRight() + QPoint(3000, 3000), QSize(400, 500))}};
  for (const Case& c : cases) {
    platform::UserDefaults::standard().setString(kSavedFrame, savedFrame(c.saved));
    {
      AppDelegate delegate;
      platform::Window* window = start(delegate);
      ASSERT_NE(window, nullptr) << c.name;
      const QRect frame = window->frameGeometry();
      EXPECT_TRUE(available.contains(frame)) << c.name << ": frame " << frame.x() << "," << frame.y() << " "
                                             << frame.width() << "x" << frame.height();
      EXPECT_EQ(window->width(), qMin(c.saved.width(), available.width() - (frame.width() - window->width())))
          << c.name << ": as wide as saved, where the screen has room";
      delegate.window()->close();
    }
    // What is saved at quit is the frame that fits (Qt places a restored window that was never shown
    // by a guess at its title bar, so only the size is compared).
    QWidget reopened;
    ASSERT_TRUE(reopened.restoreGeometry(QByteArray::fromBase64(
        platform::UserDefaults::standard().stringForKey(kSavedFrame).value_or(QString()).toLatin1())))
        << c.name;
    EXPECT_LE(reopened.width(), available.width()) << c.name << ": saved back as it was";
    EXPECT_LE(reopened.height(), available.height()) << c.name << ": saved back as it was";
  }
  platform::UserDefaults::standard().removeObject(kSavedFrame);
}
