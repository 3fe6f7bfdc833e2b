#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QTest>

#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/HoverHighlight.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 3000); }

// Keys and clicks as the window system delivers them: to the focus widget, or the widget under
// the pointer.
void press(Window& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(window.windowHandle(), key, modifiers);
}
QPoint inWindow(QWidget* widget, QPoint at) { return widget->mapTo(widget->window(), at); }
QPoint centreInWindow(QWidget* widget) { return inWindow(widget, widget->rect().center()); }

// Items of one size that record what is tapped.
class Items : public CollectionViewDataSource, public CollectionViewDelegate {
 public:
  Items(int count, QSizeF size) : count(count), size(size) {}
  int numberOfItems(CollectionView*, int) override { return count; }
  CollectionViewCell* cellForItem(CollectionView* view, const IndexPath& path) override {
    CollectionViewCell* cell = view->dequeueReusableCell("Cell", path);
    cell->setBackgroundColor(QColor(230, 230, 230));
    return cell;
  }
  std::optional<QSizeF> sizeForItem(CollectionView*, const IndexPath&) override { return size; }
  void didSelectItem(CollectionView*, const IndexPath& path) override { taps << path.item; }
  int count;
  QSizeF size;
  QList<int> taps;
};

CollectionView* makeList(QWidget* parent, Items* items, FlowLayout::ScrollDirection direction) {
  auto* list = new CollectionView(parent);
  list->collectionViewLayout().setScrollDirection(direction);
  list->collectionViewLayout().setMinimumLineSpacing(5);
  list->collectionViewLayout().setMinimumInteritemSpacing(5);
  list->registerCell<CollectionViewCell>("Cell");
  list->setDataSource(items);
  list->setDelegate(items);
  return list;
}

// Two buttons side by side (of different heights), a strip of ten items and a grid of eight, three
// to a row.
class ControlsScreen : public ViewController {
 public:
  void loadView() override {
    auto* root = new View;
    root->setBackgroundColor(Qt::white);
    setView(root);
    auto* column = new QVBoxLayout(root);
    auto* row = new QHBoxLayout;
    left = new Button(root);
    left->setTitle(QStringLiteral("Left"));
    left->setTitleColor(Qt::black);
    left->setFixedSize(80, 24);
    right = new Button(root);
    right->setTitle(QStringLiteral("Right"));
    right->setTitleColor(Qt::black);
    right->setFixedSize(80, 40);
    row->addWidget(left, 0, Qt::AlignVCenter);
    row->addWidget(right, 0, Qt::AlignVCenter);
    row->addStretch(1);
    column->addLayout(row);
    strip = makeList(root, &stripItems, FlowLayout::ScrollDirection::Horizontal);
    strip->setFixedSize(300, 60);
    column->addWidget(strip);
    grid = makeList(root, &gridItems, FlowLayout::ScrollDirection::Vertical);
    grid->setFixedSize(300, 170);
    column->addWidget(grid);
    column->addStretch(1);
    connect(left, &Button::touchUpInside, this, [this] { ++leftTaps; });
  }
  Items stripItems{10, QSizeF(80, 50)};
  Items gridItems{8, QSizeF(90, 50)};
  QPointer<Button> left;
  QPointer<Button> right;
  QPointer<CollectionView> strip;
  QPointer<CollectionView> grid;
  int leftTaps = 0;
};

// The controls screen at the root of a navigation stack in the first of two tabs, in a shown and
// active window.
struct TabbedWindow {
  TabbedWindow() {
    screen = new ControlsScreen;
    navigation = new NavigationController(screen);
    navigation->setTabBarItem({QStringLiteral("One"), QIcon()});
    auto* second = new ViewController;
    second->setTabBarItem({QStringLiteral("Two"), QIcon()});
    tabs = new TabBarController;
    tabs->setViewControllers({navigation, second});
    window.resize(390, 700);
    window.setRootViewController(tabs);
    window.makeKeyAndVisible();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(waitFor([this] { return screen->isAppeared(); }));
  }
  Window window;
  TabBarController* tabs;
  NavigationController* navigation;
  QPointer<ControlsScreen> screen;
};

// A pushed screen whose own back button (its left bar button) is pressed by going back.
class PushedScreen : public ViewController {
 public:
  void viewDidLoad() override {
    auto* back = new Button;
    back->setTitle(QStringLiteral("Back"));
    connect(back, &Button::touchUpInside, this, [this] {
      ++backPresses;
      navigationController()->popViewController(true);
    });
    navigationItem()->setLeftBarButtonItems({new BarButtonItem(back)});
  }
  static inline int backPresses = 0;
};

}  // namespace

// Tab visits the controls of the screen in front as they are read, a list being one stop, then the
// tab bar, and round again; Shift+Tab goes the other way. The keyboard starts on none of them.
TEST(Keyboard, TabVisitsTheControlsInReadingOrderAndRoundAgain) {
  TabbedWindow f;
  EXPECT_EQ(QApplication::focusWidget(), &f.window) << "no control has the keyboard before Tab";
  press(f.window, Qt::Key_Space);
  EXPECT_EQ(f.screen->leftTaps, 0);

  const QList<QWidget*> expected = {f.screen->left, f.screen->right,      f.screen->strip,
                                    f.screen->grid, f.tabs->tabButton(0), f.tabs->tabButton(1),
                                    f.screen->left};
  for (int i = 0; i < expected.size(); ++i) {
    press(f.window, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), expected[i]) << "Tab " << i + 1;
  }
  press(f.window, Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), f.tabs->tabButton(1));
  press(f.window, Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), f.tabs->tabButton(0));

  // Return and Space press the focused control.
  press(f.window, Qt::Key_Tab);
  press(f.window, Qt::Key_Return);
  EXPECT_EQ(f.tabs->selectedIndex(), 1);
  f.tabs->setSelectedIndex(0);
  press(f.window, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), f.screen->left);
  press(f.window, Qt::Key_Return);
  press(f.window, Qt::Key_Space);
  EXPECT_EQ(f.screen->leftTaps, 2);
}

// On a focused list the arrow keys move the focused item (scrolling it into sight) and Return or
// Space taps it; the ring shows around its cell until the mouse is used.
TEST(Keyboard, ArrowsMoveAlongAListAndReturnOrSpaceTapsTheItem) {
  TabbedWindow f;
  CollectionView* grid = f.screen->grid;
  grid->setFocus(Qt::TabFocusReason);
  FocusRing::setKeyboardNavigating(true);
  ASSERT_EQ(grid->keyboardFocusItem(), IndexPath::forItem(0));
  EXPECT_EQ(FocusRing::target(), grid->cellForItem(IndexPath::forItem(0)));

  // Rows of the grid: 0 1 2 / 3 4 5 / 6 7.
  const struct {
    Qt::Key key;
    int item;
  } steps[] = {{Qt::Key_Right, 1}, {Qt::Key_Right, 2}, {Qt::Key_Right, 3}, {Qt::Key_Down, 6},
               {Qt::Key_Down, 6},  {Qt::Key_Right, 7}, {Qt::Key_Up, 4},    {Qt::Key_Left, 3},
               {Qt::Key_Left, 2},  {Qt::Key_Up, 2}};
  for (const auto& step : steps) {
    press(f.window, step.key);
    ASSERT_TRUE(grid->keyboardFocusItem());
    EXPECT_EQ(grid->keyboardFocusItem()->item, step.item) << "after key " << step.key;
  }
  EXPECT_EQ(FocusRing::target(), grid->cellForItem(IndexPath::forItem(2)));
  press(f.window, Qt::Key_Return);
  press(f.window, Qt::Key_Space);
  EXPECT_EQ(f.screen->gridItems.taps, (QList<int>{2, 2}));

  // Along the strip the focused item is kept in sight; Up and Down lead nowhere.
  CollectionView* strip = f.screen->strip;
  strip->setFocus(Qt::TabFocusReason);
  for (int i = 0; i < 6; ++i) press(f.window, Qt::Key_Right);
  press(f.window, Qt::Key_Down);
  EXPECT_EQ(strip->keyboardFocusItem(), IndexPath::forItem(6));
  const QRectF shown(strip->contentOffset(), QSizeF(strip->boundsSize()));
  EXPECT_TRUE(shown.contains(strip->layoutFrame(IndexPath::forItem(6))));
  EXPECT_EQ(FocusRing::target(), strip->cellForItem(IndexPath::forItem(6)));

  QTest::mouseClick(f.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(350, 400));
  EXPECT_EQ(FocusRing::target(), nullptr) << "the mouse hides the ring";
  EXPECT_EQ(QApplication::focusWidget(), strip);
}

// Return chooses an alert's default button (its preferred one, or its only one) and Escape its
// cancel button (or its only one); Space presses the focused button, which is the default one when
// the alert appears.
TEST(Keyboard, AlertsAnswerReturnSpaceAndEscape) {
  struct Case {
    const char* name;
    QList<std::pair<QString, AlertAction::Style>> actions;
    int preferred;
    Qt::Key key;
    QString chosen;  // empty: the alert stays
  };
  const auto Default = AlertAction::Style::Default;
  const auto Cancel = AlertAction::Style::Cancel;
  const Case cases[] = {
      {"one button, Return", {{"Ok", Default}}, -1, Qt::Key_Return, "Ok"},
      {"one button, Enter", {{"Ok", Default}}, -1, Qt::Key_Enter, "Ok"},
      {"one button, Space", {{"Ok", Default}}, -1, Qt::Key_Space, "Ok"},
      {"one button, Escape", {{"Ok", Default}}, -1, Qt::Key_Escape, "Ok"},
      {"Yes and No, Escape", {{"Yes", Default}, {"No", Cancel}}, -1, Qt::Key_Escape, "No"},
      {"Yes and No, Return", {{"Yes", Default}, {"No", Cancel}}, -1, Qt::Key_Return, ""},
      {"preferred, Return", {{"Later", Default}, {"Share", Default}}, 1, Qt::Key_Return, "Share"},
      {"two without cancel, Escape", {{"Later", Default}, {"Share", Default}}, -1, Qt::Key_Escape, ""},
  };
  Window window;
  auto* root = new ViewController;
  window.resize(390, 700);
  window.setRootViewController(new NavigationController(root));
  window.makeKeyAndVisible();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  for (const Case& c : cases) {
    QString chosen;
    QPointer<AlertController> alert = new AlertController("Title", "Message");
    for (const auto& [title, style] : c.actions)
      alert->addAction(AlertAction(title, style, [&chosen](const AlertAction& a) { chosen = a.title(); }));
    alert->setPreferredAction(c.preferred);
    root->present(alert, false);
    ASSERT_TRUE(waitFor([&] { return alert->isAppeared(); })) << c.name;
    press(window, c.key);
    if (c.chosen.isEmpty()) {
      QTest::qWait(50);
      EXPECT_EQ(root->presentedViewController(), alert.data()) << c.name;
      alert->dismiss(false);
    } else {
      EXPECT_TRUE(waitFor([&] { return chosen == c.chosen; })) << c.name << ": " << chosen.toStdString();
    }
    ASSERT_TRUE(waitFor([&] { return !root->presentedViewController(); })) << c.name;
  }
}

// Escape, Alt+Left and the mouse's back button go back from a pushed screen as its back button
// does; at the root, under a presented screen or a progress overlay they do nothing.
TEST(Keyboard, BackKeysGoBackAsTheBackButtonDoes) {
  Window window;
  auto* root = new ViewController;
  auto* navigation = new NavigationController(root);
  window.resize(390, 700);
  window.setRootViewController(navigation);
  window.makeKeyAndVisible();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  const std::pair<const char*, std::function<void()>> backs[] = {
      {"Escape", [&] { press(window, Qt::Key_Escape); }},
      {"Alt+Left", [&] { press(window, Qt::Key_Left, Qt::AltModifier); }},
      {"mouse back button",
       [&] { QTest::mouseClick(window.windowHandle(), Qt::BackButton, Qt::NoModifier, QPoint(200, 300)); }},
  };
  for (const auto& [name, back] : backs) {
    const int presses = PushedScreen::backPresses;
    QPointer<PushedScreen> pushed = new PushedScreen;
    navigation->pushViewController(pushed, false);
    ASSERT_TRUE(waitFor([&] { return pushed->isAppeared(); }));

    auto* alert = new AlertController("Title", "Message");
    alert->addAction(AlertAction("Share", AlertAction::Style::Default));
    alert->addAction(AlertAction("Later", AlertAction::Style::Default));
    pushed->present(alert, false);
    ASSERT_TRUE(waitFor([&] { return alert->isAppeared(); }));
    back();
    pushed->dismiss(false);
    ASSERT_TRUE(waitFor([&] { return !pushed->presentedViewController(); }));
    ProgressOverlay::showAdded(pushed->view(), false);
    back();
    ProgressOverlay::hide(pushed->view(), false);
    EXPECT_EQ(navigation->topViewController(), pushed.data()) << name << ": presented, or busy";

    back();
    EXPECT_EQ(PushedScreen::backPresses, presses + 1) << name;
    ASSERT_TRUE(waitFor([&] { return navigation->topViewController() == root; })) << name;
    back();  // at the root: nothing to go back from
    EXPECT_EQ(navigation->topViewController(), root) << name;
  }
}

// The progress overlay covers the whole window, the bars of its containers included: while it
// shows, no tab can be chosen and no key reaches the screens; afterwards the keyboard is back where
// it was.
TEST(ProgressOverlay, CoversTheWindowBarsIncludedAndGivesTheKeyboardBack) {
  TabbedWindow f;
  f.screen->left->setFocus(Qt::TabFocusReason);
  ProgressOverlay* overlay = ProgressOverlay::showAdded(f.screen->view(), false);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(ProgressOverlay::overlayFor(f.screen->view()), overlay);
  EXPECT_EQ(overlay->geometry(), f.window.rect());
  f.window.resize(400, 720);
  EXPECT_EQ(overlay->geometry(), f.window.rect());

  QTest::mouseClick(f.window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    centreInWindow(f.tabs->tabButton(1)));
  QTest::mouseClick(f.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, centreInWindow(f.screen->left));
  press(f.window, Qt::Key_Tab);
  press(f.window, Qt::Key_Space);
  EXPECT_EQ(f.tabs->selectedIndex(), 0);
  EXPECT_EQ(f.screen->leftTaps, 0);

  EXPECT_TRUE(ProgressOverlay::hide(f.screen->view(), false));
  EXPECT_EQ(QApplication::focusWidget(), f.screen->left);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QTest::mouseClick(f.window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    centreInWindow(f.tabs->tabButton(1)));
  EXPECT_EQ(f.tabs->selectedIndex(), 1);
}

// Under the pointer, the cells of a list that can be tapped and enabled buttons show the hover look
// and the pointing hand; the rows of a list that cannot be tapped and disabled buttons do not.
TEST(Pointer, ClickableCellsAndButtonsShowTheHoverLookAndThePointingHand) {
  TabbedWindow f;
  auto move = [&](QWidget* widget) {
    QTest::mouseMove(f.window.windowHandle(), centreInWindow(widget));
    QCoreApplication::processEvents();
  };
  CollectionView* strip = f.screen->strip;
  CollectionViewCell* first = strip->cellForItem(IndexPath::forItem(0));
  CollectionViewCell* second = strip->cellForItem(IndexPath::forItem(1));
  // The pointer comes into the window over an empty place first, as it does from outside.
  QTest::mouseMove(f.window.windowHandle(), QPoint(350, 400));
  move(first);
  EXPECT_TRUE(HoverHighlight::isHovered(first));
  EXPECT_EQ(first->cursor().shape(), Qt::PointingHandCursor);
  move(second);
  EXPECT_FALSE(HoverHighlight::isHovered(first));
  EXPECT_TRUE(HoverHighlight::isHovered(second));

  move(f.screen->left);
  EXPECT_FALSE(HoverHighlight::isHovered(second));
  EXPECT_TRUE(HoverHighlight::isHovered(f.screen->left));
  EXPECT_EQ(f.screen->left->cursor().shape(), Qt::PointingHandCursor);
  f.screen->right->setEnabled(false);
  move(f.screen->right);
  EXPECT_FALSE(HoverHighlight::isHovered(f.screen->left));
  EXPECT_FALSE(HoverHighlight::isHovered(f.screen->right));
  EXPECT_NE(f.screen->right->cursor().shape(), Qt::PointingHandCursor);

  f.screen->grid->setAllowsSelection(false);
  CollectionViewCell* row = f.screen->grid->cellForItem(IndexPath::forItem(0));
  move(row);
  EXPECT_FALSE(HoverHighlight::isHovered(row));
  EXPECT_NE(row->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(f.screen->grid->focusPolicy(), Qt::NoFocus) << "nor is it a stop of the Tab key";
}
