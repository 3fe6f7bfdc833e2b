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
