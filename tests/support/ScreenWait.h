#pragma once

#include "platform/ui/NavigationController.h"
#include "tests/support/Wait.h"

namespace testenv {

// The top screen of `nav` once it is a `Screen` and has appeared; null when that does not happen
// within the wait.
template <class Screen>
Screen* waitForTop(platform::NavigationController* nav) {
  Screen* screen = nullptr;
  const bool found = waitUntil([&] {
    screen = dynamic_cast<Screen*>(nav->topViewController());
    return screen != nullptr && screen->isAppeared();
  });
  return found ? screen : nullptr;
}

}  // namespace testenv
