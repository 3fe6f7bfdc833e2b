/*
 * Tests NotificationCenter: observers are registered with a context QObject, a name and a
 * callback; post calls those of that name in the order they were added; and observers are dropped
 * when their context is destroyed or removed, by name or all at once. This includes removal during
 * a post.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <memory>

#include "platform/core/NotificationCenter.h"

using platform::NotificationCenter;

TEST(NotificationCenter, PostReachesObserversOfThatNameInOrder) {
  NotificationCenter center;
  QObject first, second;
  QStringList calls;
  center.addObserver(&first, "updateValues", [&] { calls << "first"; });
  center.addObserver(&second, "updateValues", [&] { calls << "second"; });
  // second has two observers under different names, and a post reaches only the matching one.
  center.addObserver(&second, "other", [&] { calls << "other"; });

  center.post("updateValues");
  EXPECT_EQ(calls, QStringList({"first", "second"}));
  center.post("nobody listens");
  EXPECT_EQ(calls.size(), 2);
}

TEST(NotificationCenter, ObserversGoWithTheirContext) {
  NotificationCenter center;
  int calls = 0;
  QObject kept;
  center.addObserver(&kept, "a", [&] { ++calls; });
  center.addObserver(&kept, "b", [&] { calls += 10; });
  {
    QObject panel;
    // panel is destroyed when the block ends, and its observer goes with it.
    center.addObserver(&panel, "a", [&] { calls += 100; });
  }
  center.post("a");
  EXPECT_EQ(calls, 1) << "a destroyed context's observer ran";

  // With a name, only that observer of kept is removed; without one, all of kept's are.
  center.removeObserver(&kept, "a");
  center.post("a");
  center.post("b");
  EXPECT_EQ(calls, 11);

  center.removeObserver(&kept);
  center.post("b");
  EXPECT_EQ(calls, 11);
}

TEST(NotificationCenter, ObserverRemovedDuringAPostIsNotCalled) {
  NotificationCenter center;
  QObject remover;
  auto removed = std::make_unique<QObject>();
  bool called = false;
  // The first observer destroys the second's context during the post, and the second is then
  // skipped.
  center.addObserver(&remover, "n", [&] { removed.reset(); });
  center.addObserver(removed.get(), "n", [&] { called = true; });
  center.post("n");
  EXPECT_FALSE(called);
}
