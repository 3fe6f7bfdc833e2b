/*
 * Shows and hides the progress overlay on a screen's root view. The show and hide calls act later
 * through the main queue behind a weak pointer, while withProgressOverlay shows it at once around
 * synchronous work.
 */
#include "common/ProgressOverlayHelpers.h"

#include "platform/core/MainQueue.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/ViewController.h"

void showProgressOverlay(platform::ViewController* screen) {
  showProgressOverlay(QPointer<platform::ViewController>(screen));
}

void hideProgressOverlay(platform::ViewController* screen) {
  hideProgressOverlay(QPointer<platform::ViewController>(screen));
}

void showProgressOverlay(const QPointer<platform::ViewController>& screen) {
  platform::MainQueue::async([screen] {
    // The weak pointer is copied into the task and checked only when the task runs, so a screen
    // destroyed in the meantime makes the task do nothing.
    if (!screen) return;
    platform::ProgressOverlay::showAdded(screen->view(), true);
  });
}

void hideProgressOverlay(const QPointer<platform::ViewController>& screen) {
  platform::MainQueue::async([screen] {
    if (!screen) return;
    platform::ProgressOverlay::hide(screen->view(), true);
  });
}

void withProgressOverlay(platform::ViewController* screen, const std::function<void()>& work) {
  if (!screen) return;
  const QPointer<platform::ViewController> weak(screen);
  if (platform::ProgressOverlay* overlay = platform::ProgressOverlay::showAdded(screen->view(), false))
    overlay->repaint();  // painted now: the work holds the event loop until it ends
  work();
  // Hiding goes through the queue, so the overlay leaves on a later turn after the work has
  // returned.
  hideProgressOverlay(weak);
}
