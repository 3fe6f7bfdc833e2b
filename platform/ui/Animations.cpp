/*
 * A process-wide relaxed atomic flag decides whether startAnimation lets an animation run or snaps
 * it to its end.
 */
#include "platform/ui/Animations.h"

#include <QTimer>
#include <atomic>

namespace platform {

namespace {
std::atomic<bool> enabled{true};
}  // namespace

bool animationsEnabled() { return enabled.load(std::memory_order_relaxed); }

void setAnimationsEnabled(bool on) { enabled.store(on, std::memory_order_relaxed); }

void startAnimation(QAbstractAnimation* animation, QAbstractAnimation::DeletionPolicy policy) {
  animation->start(policy);
  if (animationsEnabled()) return;
  // Tied to the animation, the timer is dropped if the animation is deleted first; one already
  // stopped is left alone.
  QTimer::singleShot(0, animation, [animation] {
    if (animation->state() == QAbstractAnimation::Running)
      animation->setCurrentTime(animation->totalDuration());
  });
}

}  // namespace platform
