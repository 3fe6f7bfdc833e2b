#pragma once

#include <QTest>

#include "platform/ui/NavigationController.h"

namespace apptest {

// The top screen of `nav` once it is a `Screen` and has appeared; null when that does not happen
// within five seconds.
template <class Screen>
Screen* waitForTop(platform::NavigationController* nav) {
  Screen* screen = nullptr;
  const bool found = QTest::qWaitFor(
      [&] {
        screen = dynamic_cast<Screen*>(nav->topViewController());
        return screen != nullptr && screen->isAppeared();
      },
      5000);
  return found ? screen : nullptr;
}

}  // namespace apptest
