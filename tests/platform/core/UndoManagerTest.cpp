#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "platform/core/MainQueue.h"
#include "platform/core/UndoManager.h"
#include "tests/support/Wait.h"

using platform::UndoManager;

namespace {

// A value with an undoable setter written the way the editor writes its own: register the inverse
// with the old value, then apply the new one.
struct Setting {
  UndoManager undo;
  int value = 0;
  void set(int next) {
    const int old = value;
    undo.registerUndo(this, [this, old] { set(old); });
    value = next;
  }
};

}  // namespace

TEST(UndoManager, UndoRegistersRedoAndRedoRegistersUndo) {
  Setting s;
  s.set(1);
  testenv::drainEvents();
  s.set(2);
  testenv::drainEvents();

  s.undo.undo();
  EXPECT_EQ(s.value, 1);
  EXPECT_TRUE(s.undo.canRedo());
  EXPECT_TRUE(s.undo.canUndo());

  s.undo.undo();
  EXPECT_EQ(s.value, 0);
  EXPECT_FALSE(s.undo.canUndo());

  s.undo.redo();
  EXPECT_EQ(s.value, 1);
  s.undo.redo();
  EXPECT_EQ(s.value, 2);
  EXPECT_FALSE(s.undo.canRedo());

  s.undo.undo();
  EXPECT_EQ(s.value, 1);
}

TEST(UndoManager, NewRegistrationClearsRedoButRedoingKeepsTheRestOfRedo) {
  Setting s;
  for (int v : {1, 2, 3}) {
    s.set(v);
    testenv::drainEvents();
  }
  s.undo.undo();
  s.undo.undo();
  EXPECT_EQ(s.value, 1);

  // Redo of one group leaves the next redo group in place.
  s.undo.redo();
  EXPECT_EQ(s.value, 2);
  EXPECT_TRUE(s.undo.canRedo());

  s.set(7);
  EXPECT_FALSE(s.undo.canRedo());
  testenv::drainEvents();
  s.undo.undo();
  EXPECT_EQ(s.value, 2);
}

TEST(UndoManager, RegistrationsOfOneTurnUndoTogetherNewestFirst) {
  UndoManager undo;
  std::vector<int> order;
  undo.registerUndo(nullptr, [&] { order.push_back(1); });
  undo.registerUndo(nullptr, [&] { order.push_back(2); });
  testenv::drainEvents();
  undo.registerUndo(nullptr, [&] { order.push_back(3); });
  testenv::drainEvents();

  undo.undo();
  EXPECT_EQ(order, (std::vector<int>{3}));
  undo.undo();
  EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
  EXPECT_FALSE(undo.canUndo());
}

TEST(UndoManager, UndoInTheSameTurnClosesTheOpenGroupFirst) {
  Setting s;
  s.set(5);
  s.set(6);
  EXPECT_TRUE(s.undo.canUndo());
  s.undo.undo();
  EXPECT_EQ(s.value, 0);
  EXPECT_TRUE(s.undo.canRedo());
  // The queued end of that turn must not disturb the stacks afterwards.
  testenv::drainEvents();
  s.undo.redo();
  EXPECT_EQ(s.value, 6);
}

TEST(UndoManager, RemoveAllActionsEmptiesBothStacksAndReleasesCaptures) {
  UndoManager undo;
  auto sticker = std::make_shared<int>(1);
  std::weak_ptr<int> watch = sticker;
  // Each undo registers a redo that holds the sticker too.
  std::function<void()> inverse = [&undo, sticker] { undo.registerUndo(nullptr, [sticker] {}); };
  undo.registerUndo(nullptr, inverse);
  testenv::drainEvents();
  undo.registerUndo(nullptr, inverse);
  testenv::drainEvents();
  undo.undo();
  inverse = nullptr;
  sticker.reset();
  EXPECT_FALSE(watch.expired()) << "entries keep what they capture alive";
  ASSERT_TRUE(undo.canUndo());
  ASSERT_TRUE(undo.canRedo());

  undo.removeAllActions();
  EXPECT_FALSE(undo.canUndo());
  EXPECT_FALSE(undo.canRedo());
  EXPECT_TRUE(watch.expired());
}

TEST(UndoManager, HasNoLevelLimit) {
  Setting s;
  for (int v = 1; v <= 500; ++v) {
    s.set(v);
    testenv::drainEvents();
  }
  int undone = 0;
  while (s.undo.canUndo()) {
    s.undo.undo();
    ++undone;
  }
  EXPECT_EQ(undone, 500);
  EXPECT_EQ(s.value, 0);
}

// Qt may handle several queued input events before any posted work; each click is still one turn.
TEST(UndoManager, EachInputEventIsATurnOfItsOwn) {
  Setting s;
  QPushButton button;
  int next = 0;
  QObject::connect(&button, &QPushButton::clicked, [&] {
    s.set(++next);
    s.set(next * 10);
  });
  button.resize(40, 20);
  QTest::mouseClick(&button, Qt::LeftButton);
  QTest::mouseClick(&button, Qt::LeftButton);
  ASSERT_EQ(s.value, 20);

  s.undo.undo();
  EXPECT_EQ(s.value, 10) << "the second click's two registrations undo together, and only they";
  s.undo.undo();
  EXPECT_EQ(s.value, 0);
}

TEST(UndoManager, EachQueuedWorkItemIsATurnOfItsOwn) {
  Setting s;
  platform::MainQueue::async([&] { s.set(1); });
  platform::MainQueue::async([&] { s.set(2); });
  testenv::drainEvents();
  ASSERT_EQ(s.value, 2);
  s.undo.undo();
  EXPECT_EQ(s.value, 1);
}
