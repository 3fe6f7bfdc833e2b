#pragma once

#include <functional>

namespace platform {

// The GUI thread's event queue. Work queued here runs later, on the main thread, in the order it
// was queued, whichever thread queued it (also the main thread itself: it never runs inline).
class MainQueue {
 public:
  static void async(std::function<void()> work);
  static bool isMainThread();
};

}  // namespace platform
