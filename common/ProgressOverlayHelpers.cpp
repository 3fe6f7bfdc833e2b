#include "common/ProgressOverlayHelpers.h"

#include <QPointer>

#include "platform/core/MainQueue.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/ViewController.h"

void showProgressOverlay(platform::ViewController* screen) {
  QPointer<platform::ViewController> weak(screen);
  platform::MainQueue::async([weak] {
    if (!weak) return;
    platform::ProgressOverlay::showAdded(weak->view(), true);
  });
}

void hideProgressOverlay(platform::ViewController* screen) {
  QPointer<platform::ViewController> weak(screen);
  platform::MainQueue::async([weak] {
    if (!weak) return;
    platform::ProgressOverlay::hide(weak->view(), true);
  });
}
