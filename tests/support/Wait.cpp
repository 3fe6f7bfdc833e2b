/*
 * Wraps the event-loop waits that tests use, and a scoped switch that turns animations on and
 * restores the previous setting.
 */
#include "tests/support/Wait.h"

#include <QCoreApplication>
#include <QTest>

#include "platform/ui/Animations.h"

namespace testenv {

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
  return QTest::qWaitFor(condition, timeoutMs);
}

void drainEvents() {
  // Five turns let events that queue further events run several levels deep, and deferred deletes
  // are flushed on each turn.
  for (int turn = 0; turn < 5; ++turn) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

AnimationsOn::AnimationsOn() : before_(platform::animationsEnabled()) {
  platform::setAnimationsEnabled(true);
}

AnimationsOn::~AnimationsOn() { platform::setAnimationsEnabled(before_); }

}  // namespace testenv
