#pragma once

#include <functional>

namespace testenv {

// How long a test waits for what it expects before it fails: room for a loaded machine (the suite
// also runs under the sanitizers) and for downloads from the loopback servers.
inline constexpr int kWaitMs = 20000;

// Runs the event loop until `condition` holds; true when it does, false once `timeoutMs` passed.
// Deferred deletes run on each turn, and each turn ends the main queue's turn before, as a user
// event would.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = kWaitMs);

// Lets the main queue run what was queued on it and what that queues in turn, deferred deletes
// included. This ends the current turn: what a test does next is a new undo group.
void drainEvents();

// The interface kit's animations take their time while this lives; the test main switches them
// off for every other test, so that screens arrive at once.
class AnimationsOn {
 public:
  AnimationsOn();
  ~AnimationsOn();
  AnimationsOn(const AnimationsOn&) = delete;
  AnimationsOn& operator=(const AnimationsOn&) = delete;

 private:
  bool before_;
};

}  // namespace testenv
