#include "platform/ui/TabBarController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

#include "platform/ui/Appearance.h"
#include "platform/ui/Font.h"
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

// Draws an icon in one colour, the accent when selected (On) and grey otherwise. Each picture is
// made when first painted, at the size and pixel ratio asked for, so a tab that is never shown
// selected, or never at twice the resolution, costs nothing.
class TintedIconEngine : public QIconEngine {
 public:
  explicit TintedIconEngine(const QIcon& source) : source_(source) {}

  QIconEngine* clone() const override { return new TintedIconEngine(source_); }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return source_.availableSizes(); }

  // `size` is in device pixels.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const quint64 key =
        (quint64(size.width()) << 33) | (quint64(size.height()) << 1) | (state == QIcon::On ? 1u : 0u);
    QPixmap& made = made_[key];
    if (made.isNull()) {
      QImage image = source_.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
      QPainter painter(&image);
      painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
      painter.fillRect(image.rect(), state == QIcon::On ? Appearance::tintColor() : kUnselected);
      painter.end();
      made = QPixmap::fromImage(std::move(image));
    }
    if (mode == QIcon::Disabled || mode == QIcon::Selected) {
      QStyleOption option;
      option.palette = QApplication::palette();
      return QApplication::style()->generatedIconPixmap(mode, made, &option);
    }
    return made;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    QPixmap picture = pixmap(rect.size() * dpr, mode, state);
    picture.setDevicePixelRatio(dpr);
    painter->drawPixmap(rect, picture);
  }

 private:
  QIcon source_;
  QHash<quint64, QPixmap> made_;
};

QIcon tinted(const QIcon& icon) { return icon.isNull() ? icon : QIcon(new TintedIconEngine(icon)); }

// A tab: its icon above its title, grey, or in the accent when it is the selected one, over the
// hover wash while the pointer is on it. Drawn here rather than by a styled tool button, which
// would run every tab through style-sheet matching before the first frame.
class TabButton : public QAbstractButton {
 public:
  explicit TabButton(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAttribute(Qt::WA_Hover);
  }

  // Every tab asks for the same width, so the bar shares its width out evenly.
  QSize sizeHint() const override {
    return QSize(kIconSide + 2 * kIconMargin, kIconSide + 2 * kIconMargin + 2 * kTitlePixels);
  }
  QSize minimumSizeHint() const override { return QSize(kIconSide, kIconSide); }

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) update();
    return QAbstractButton::event(event);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (underMouse() && isEnabled()) painter.fillRect(rect(), Palette::pressedWash());
    // The icon centred in a band of its height and margin at the top; the title centred below it.
    const QRect iconBand(0, 0, width(), kIconSide + kIconMargin * 2);
    QRect iconRect(0, 0, kIconSide, kIconSide);
    iconRect.moveCenter(iconBand.center());
    icon().paint(&painter, iconRect, Qt::AlignCenter, QIcon::Normal, isChecked() ? QIcon::On : QIcon::Off);
    // The interface font, looked up once the fonts have loaded rather than when the tab is made.
    QFont title = Font::systemFont();
    title.setPixelSize(kTitlePixels);
    painter.setFont(title);
    painter.setPen(isChecked() ? Appearance::tintColor() : kUnselected);
    painter.drawText(rect().adjusted(0, iconBand.height() - 1, 0, -1), Qt::AlignCenter, text());
  }

 private:
  static constexpr int kIconSide = 24;
  static constexpr int kIconMargin = 2;
  static constexpr int kTitlePixels = 10;
};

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

TabBarControllerDelegate* TabBarController::delegate() const { return delegate_.get(); }

void TabBarController::setDelegate(TabBarControllerDelegate* delegate) { delegate_ = delegate; }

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
    auto* button = new TabButton(bar_);
    button->setObjectName(QStringLiteral("tab%1").arg(i));
    button->setChecked(i == selected_);
    button->setIcon(tinted(item.image));
    button->setText(item.title.isEmpty() ? tabs[i]->title() : item.title);
    // The button is checked by the selection, not by the click itself, so a refused tap leaves it.
    connect(button, &QAbstractButton::clicked, this, [this, i, button] {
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
