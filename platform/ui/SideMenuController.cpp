/*
 * Presents a navigation stack in a side panel over a backdrop that paints one dim colour across
 * the whole view. The side is chosen once, from the first preferred language. `loadView` builds
 * the backdrop and panel; until it has run, `panel_` is null and `slide` does nothing. On
 * appearing and disappearing, `panelFrame` gives the shown or hidden rectangle and `slide` moves
 * the panel there, directly or through a tracked animation. The backdrop's event filter re-places
 * the panel on resize and consumes presses that land beside it.
 */
#include "platform/ui/SideMenuController.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QVariantAnimation>

#include "platform/core/UserDefaults.h"
#include "platform/ui/Animations.h"
#include "platform/ui/NavigationController.h"

namespace platform {

namespace {

// The dimmed backdrop over the presenting screen.
class Backdrop : public QWidget {
 public:
  explicit Backdrop(QColor color) : color_(color) {}

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color_); }

 private:
  QColor color_;
};

}  // namespace

SideMenuController::SideMenuController(ViewController* rootViewController, const SideMenuSettings& settings,
                                       QObject* parent)
    : ViewController(parent),
      settings_(settings),
      leftSide_(leftSideForLanguages(preferredLanguages())),
      navigation_(new NavigationController(rootViewController)) {
  // These presentation styles are requested before the view loads, so they are in place before the
  // controller is presented.
  setModalPresentationStyle(ModalPresentationStyle::OverCurrentContext);
  setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
}

bool SideMenuController::leftSideForLanguages(const QStringList& preferredLanguages) {
  if (preferredLanguages.isEmpty()) return true;
  // Only the part before the first "-" counts: "ar-SA" gives "ar" and a right-side menu,
  // "zh-Hant-TW" gives "zh" and a left one.
  const QString code = preferredLanguages.first().split('-').first();
  return code != "ar" && code != "he";
}

QStringList SideMenuController::preferredLanguages() {
  // The setting, when present, takes the place of the desktop's list (its LANGUAGE and LANG).
  if (const std::optional<QString> chosen = UserDefaults::standard().stringForKey(kPreferredLanguagesKey)) {
    QStringList languages;
    // A setting of "ar_SA:en, ," yields ["ar-SA", "en"]: blank entries are dropped and "_" becomes
    // "-" so codes split the same way as the desktop's. If nothing is left, the desktop list is
    // used.
    for (const QString& entry : chosen->split(QRegularExpression(QStringLiteral("[,:]"))))
      if (!entry.trimmed().isEmpty())
        languages << entry.trimmed().replace(QLatin1Char('_'), QLatin1Char('-'));
    if (!languages.isEmpty()) return languages;
  }
  return QLocale::system().uiLanguages();
}

void SideMenuController::loadView() {
  auto* backdrop = new Backdrop(settings_.dimColor);
  backdrop->installEventFilter(this);
  panel_ = new QWidget(backdrop);
  panel_->setAutoFillBackground(true);
  setView(backdrop);
  navigation_->setNavigationBarHidden(!settings_.showsNavigationBar);
  embed(navigation_, panel_);
}

QRect SideMenuController::panelFrame(bool shown) const {
  const QWidget* host = viewIfLoaded();
  const int width = host ? host->width() : 0;
  const int height = host ? host->height() : 0;
  // A menuWidth of zero or less takes the default: a 400-wide window gives min(320, 300) = 300, a
  // 600-wide one 320. Before the view loads, width is 0, so the default menu is 0 wide.
  const int menu = settings_.menuWidth > 0 ? int(settings_.menuWidth) : std::min(320, width * 3 / 4);
  int x = leftSide_ ? 0 : width - menu;
  // Hidden frames sit just outside the edge the menu comes from. For width 400 and menu 300 on the
  // right, the shown x is 100 and the hidden x is 400.
  if (!shown) x = leftSide_ ? -menu : width;
  return QRect(x, 0, menu, height);
}

void SideMenuController::slide(bool in, bool animated) {
  if (!panel_) return;
  // The running animation is deleted when stopped, which clears `animation_`, so a new slide never
  // competes with an old one.
  if (animation_) animation_->stop();
  const QRect to = panelFrame(in);
  if (!animated) {
    panel_->setGeometry(to);
    return;
  }
  auto* animation = new QVariantAnimation(this);
  // Sliding in always starts fully hidden. Sliding out starts from the current geometry, so an
  // interrupted slide-in turns back from wherever it stopped.
  animation->setStartValue(in ? panelFrame(false) : panel_->geometry());
  animation->setEndValue(to);
  animation->setDuration(settings_.animationMs);
  animation->setEasingCurve(QEasingCurve::OutCubic);
  // With `panel_` as the context object, the connection ends when the panel is destroyed.
  connect(animation, &QVariantAnimation::valueChanged, panel_, [this](const QVariant& v) {
    if (panel_) panel_->setGeometry(v.toRect());
  });
  animation_ = animation;
  startAnimation(animation, QAbstractAnimation::DeleteWhenStopped);
}

void SideMenuController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  slide(true, animated);
}

void SideMenuController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  slide(false, animated);
}

bool SideMenuController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewIfLoaded()) {
    // Only re-placed while no animation runs, since a running one sets the geometry on every
    // frame. The panel counts as shown once appeared, or while any of it still overlaps the
    // backdrop.
    if (event->type() == QEvent::Resize &&
        (!animation_ || animation_->state() != QAbstractAnimation::Running))
      panel_->setGeometry(panelFrame(isAppeared() || panel_->geometry().intersects(viewIfLoaded()->rect())));
    if (event->type() == QEvent::MouseButtonPress) {
      // Clicks beside the panel never reach the screen beneath; they may close the menu.
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Presses beside the panel are consumed even when they do not dismiss. Presses inside it
      // fall through to the base filter.
      if (panel_ && !panel_->geometry().contains(mouse->position().toPoint())) {
        if (settings_.dismissesOnTapOutside && isAppeared()) dismiss(true);
        return true;
      }
    }
  }
  return ViewController::eventFilter(watched, event);
}

}  // namespace platform
