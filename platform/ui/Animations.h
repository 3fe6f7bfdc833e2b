#pragma once

#include <QAbstractAnimation>

namespace platform {

// Whether the interface kit's animations (navigation slides, presentations, scrolls, the side menu,
// the progress overlay's fade) take their time. On by default; tests switch them off.
bool animationsEnabled();
void setAnimationsEnabled(bool enabled);

// Starts `animation`. While animations are off it reaches its end value and finishes on the next
// turn of the event loop instead of running its course: its start value applies now and its end
// and completion follow after the caller has returned, in the order a running one would give.
void startAnimation(QAbstractAnimation* animation,
                    QAbstractAnimation::DeletionPolicy policy = QAbstractAnimation::KeepWhenStopped);

}  // namespace platform
