/*
 * Tests MainQueue::async, which queues work to run later on the main thread in the order it was
 * queued, whether it was queued from the main thread, from inside queued work or from a worker
 * thread. runUntil spins the event loop until a condition holds or ten seconds pass, so the queued
 * work gets to run inside the test.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <vector>

#include "platform/core/MainQueue.h"

using platform::MainQueue;

namespace {
// Spins the event loop until `done` holds or a generous deadline passes.
template <class Pred>
bool runUntil(Pred done, int timeoutMs = 10000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}
}  // namespace

TEST(MainQueue, WorkQueuedFromTheMainThreadRunsLaterInOrder) {
  std::vector<int> order;
  MainQueue::async([&] {
    order.push_back(1);
    // Queued from inside queued work: after everything queued before it.
    MainQueue::async([&] { order.push_back(4); });
  });
  MainQueue::async([&] { order.push_back(2); });
  MainQueue::async([&] { order.push_back(3); });
  EXPECT_TRUE(order.empty()) << "async never runs inline";
  ASSERT_TRUE(runUntil([&] { return order.size() == 4; }));
  // Work 4, queued while 1 ran, comes after 2 and 3, which were already waiting.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST(MainQueue, WorkQueuedFromAWorkerThreadRunsOnTheMainThreadInOrder) {
  std::vector<int> order;
  std::atomic<bool> allOnMain{true};
  QThread* worker = QThread::create([&] {
    for (int i = 0; i < 100; ++i)
      MainQueue::async([&, i] {
        if (!MainQueue::isMainThread()) allOnMain = false;
        order.push_back(i);
      });
  });
  worker->start();
  // Waiting for the worker ensures all 100 items are queued before the loop runs.
  worker->wait();
  delete worker;
  ASSERT_TRUE(runUntil([&] { return order.size() == 100; }));
  // Order across threads is kept: item i runs i-th.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[size_t(i)], i);
  EXPECT_TRUE(allOnMain);
}
