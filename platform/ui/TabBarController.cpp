#include "platform/ui/TabBarController.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/Appearance.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Palette.h"

namespace platform {

namespace {

constexpr int kBarHeight = 56;
const QColor kUnselected = Palette::inactive();

// The strip of tab buttons with the bar's background and its top hairline.
class TabBarStrip : public QWidget {
 public:
  explicit TabBarStrip(QWidget* parent) : QWidget(parent) {
    setObjectName("tabBar");
    setFixedHeight(kBarHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Palette::tabBarBackground());
    painter.fillRect(QRect(0, 0, width(), 1), Palette::tabBarHairline());
  }
};

// Keeps the selected tab's view filling the content area.
class FillSelected : public QObject {
 public:
  using QObject::QObject;
  std::function<void()> relayout;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize && relayout) relayout();
    return false;
  }
};

// Icons are drawn in one colour, the accent when selected and grey otherwise.
QIcon tinted(const QIcon& icon, const QSize& size) {
  if (icon.isNull()) return icon;
  QIcon result;
  for (const auto& [color, state] :
       {std::pair{kUnselected, QIcon::Off}, std::pair{Appearance::tintColor(), QIcon::On}}) {
    for (qreal dpr : {1.0, 2.0}) {
      QImage image = icon.pixmap(size, dpr).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
      QPainter painter(&image);
      painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
      painter.fillRect(image.rect(), color);
      painter.end();
      result.addPixmap(QPixmap::fromImage(image), QIcon::Normal, state);
    }
  }
  return result;
}

}  // namespace

TabBarController::TabBarController(QObject* parent) : ViewController(parent) {}

TabBarController::~TabBarController() = default;

QList<ViewController*> TabBarController::viewControllers() const {
  QList<ViewController*> alive;
  for (const auto& vc : tabs_)
    if (vc) alive.append(vc);
  return alive;
}

ViewController* TabBarController::selectedViewController() const {
  return selected_ >= 0 && selected_ < tabs_.size() ? tabs_[selected_].data() : nullptr;
}

void TabBarController::setViewControllers(const QList<ViewController*>& viewControllers) {
  ViewController* previous = selectedViewController();
  const bool onScreen = appearance_ == AppearanceState::Appeared;
  for (ViewController* vc : this->viewControllers()) {
    if (viewControllers.contains(vc)) continue;
    if (onScreen && vc == previous) {
      vc->beginAppearanceTransition(false, false);
      vc->endAppearanceTransition();
    }
    if (QWidget* v = vc->viewIfLoaded()) {
      v->hide();
      v->setParent(nullptr);
    }
    vc->removeFromParentViewController();
    vc->releaseIfAdopted();
  }
  tabs_.clear();
  for (ViewController* vc : viewControllers) {
    if (!vc || tabs_.contains(vc)) continue;
    addChildViewController(vc);
    tabs_.append(vc);
  }
  int index = previous ? tabs_.indexOf(previous) : -1;
  if (index < 0) index = tabs_.isEmpty() ? -1 : 0;
  const int old = previous && tabs_.contains(previous) ? index : -1;
  selected_ = index;
  rebuildButtons();
  showSelected(old);
}

void TabBarController::setSelectedIndex(int index) {
  if (index < 0 || index >= tabs_.size() || index == selected_) return;
  const int previous = selected_;
  selected_ = index;
  showSelected(previous);
}

bool TabBarController::delegateAlive() const { return delegate_ && (!delegateIsObject_ || delegateObject_); }

TabBarControllerDelegate* TabBarController::delegate() const { return delegateAlive() ? delegate_ : nullptr; }

void TabBarController::setDelegate(TabBarControllerDelegate* delegate) {
  delegate_ = delegate;
  delegateObject_ = dynamic_cast<QObject*>(delegate);
  delegateIsObject_ = delegateObject_ != nullptr;
}

void TabBarController::tapTab(int index) {
  if (index < 0 || index >= tabs_.size() || !tabs_[index]) return;
  ViewController* proposed = tabs_[index];
  if (TabBarControllerDelegate* d = delegate(); d && !d->shouldSelect(this, proposed)) {
    for (int i = 0; i < buttons_.size(); ++i) buttons_[i]->setChecked(i == selected_);
    return;
  }
  if (index == selected_) {
    if (auto* nav = dynamic_cast<NavigationController*>(proposed)) nav->popToRootViewController(true);
  } else {
    setSelectedIndex(index);
  }
  if (TabBarControllerDelegate* d = delegate()) d->didSelect(this, proposed);
}

QWidget* TabBarController::tabBar() {
  view();
  return bar_;
}

QAbstractButton* TabBarController::tabButton(int index) {
  view();
  return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

void TabBarController::loadView() {
  ViewController::loadView();
  QWidget* view = viewIfLoaded();
  auto* column = zeroMarginColumn(view);
  content_ = new QWidget(view);
  content_->setObjectName("tabContent");
  auto* filter = new FillSelected(content_);
  filter->relayout = [this] {
    if (ViewController* vc = selectedViewController())
      if (QWidget* v = vc->viewIfLoaded()) v->setGeometry(content_->rect());
  };
  content_->installEventFilter(filter);
  bar_ = new TabBarStrip(view);
  new QHBoxLayout(bar_);
  bar_->layout()->setContentsMargins(0, 4, 0, 2);
  bar_->layout()->setSpacing(0);
  column->addWidget(content_, 1);
  column->addWidget(bar_);
  rebuildButtons();
  showSelected(-1);
}

void TabBarController::rebuildButtons() {
  if (!bar_) return;
  // Deleted later: a button may be the sender of the click being handled.
  for (QAbstractButton* button : buttons_) {
    bar_->layout()->removeWidget(button);
    button->hide();
    button->deleteLater();
  }
  buttons_.clear();
  const QList<ViewController*> tabs = viewControllers();
  for (int i = 0; i < tabs.size(); ++i) {
    const TabBarItem item = tabs[i]->tabBarItem();
    auto* button = new QToolButton(bar_);
    button->setObjectName(QStringLiteral("tab%1").arg(i));
    button->setCheckable(true);
    button->setChecked(i == selected_);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button->setIconSize(QSize(24, 24));
    button->setIcon(tinted(item.image, QSize(24, 24)));
    button->setText(item.title.isEmpty() ? tabs[i]->title() : item.title);
    button->setStyleSheet(
        QString("QToolButton { border: none; background: transparent; color: %1; font-size: 10px; }"
                "QToolButton:hover { background: %3; }"
                "QToolButton:checked { color: %2; }")
            .arg(kUnselected.name(), Appearance::tintColor().name(),
                 Palette::pressedWash().name(QColor::HexArgb)));
    // The button is checked by the selection, not by the click itself, so a refused tap leaves it.
    connect(button, &QToolButton::clicked, this, [this, i, button] {
      button->setChecked(i == selected_);
      tapTab(i);
    });
    bar_->layout()->addWidget(button);
    buttons_.append(button);
  }
}

void TabBarController::showSelected(int previous) {
  for (int i = 0; i < buttons_.size(); ++i) buttons_[i]->setChecked(i == selected_);
  ViewController* from = previous >= 0 && previous < tabs_.size() ? tabs_[previous].data() : nullptr;
  ViewController* to = selectedViewController();
  const bool onScreen = appearance_ == AppearanceState::Appeared;
  if (onScreen && from != to) {
    if (from) from->beginAppearanceTransition(false, false);
    if (to) to->beginAppearanceTransition(true, false);
  } else if (appearance_ == AppearanceState::Appearing && to) {
    to->beginAppearanceTransition(true, false);
  }
  if (content_) {
    for (ViewController* vc : viewControllers())
      if (vc != to && vc->viewIfLoaded()) vc->viewIfLoaded()->hide();
    if (to) {
      QWidget* v = to->view();
      v->setParent(content_);
      v->setGeometry(content_->rect());
      v->show();
    }
  }
  if (onScreen && from != to) {
    if (from) from->endAppearanceTransition();
    if (to) to->endAppearanceTransition();
  }
  updateBottomBar();
}

void TabBarController::updateBottomBar() {
  if (!bar_) return;
  auto* nav = dynamic_cast<NavigationController*>(selectedViewController());
  bar_->setVisible(!(nav && nav->hidesBottomBar()));
}

QList<ViewController*> TabBarController::childrenForAppearance() const {
  ViewController* selected = selectedViewController();
  return selected ? QList<ViewController*>{selected} : QList<ViewController*>{};
}

}  // namespace platform
