#include "platform/core/MainQueue.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

namespace platform {

void MainQueue::async(std::function<void()> work) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) {
    std::fputs("MainQueue::async called without an application object; work dropped\n", stderr);
    return;
  }
  // A queued invocation is a posted event on the application object: posted events of one receiver
  // are delivered in posting order, which gives the FIFO guarantee across threads.
  QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

bool MainQueue::isMainThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

}  // namespace platform
