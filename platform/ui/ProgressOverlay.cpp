/*
 * Shows a dim, input-swallowing cover with a spinning indicator over a view's window and removes
 * it with a fade. Each overlay joins a static list in creation order. overlayFor searches that
 * list from the newest entry for the view's overlay that is not yet hiding, and covers asks
 * whether any such overlay sits on a window. hide marks the overlay as hiding, lets clicks
 * through, hands back focus and fades it to zero before deleting it. The cover refits to its host
 * on resize and on show, and raises itself above children added later.
 */
#include "platform/ui/ProgressOverlay.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Palette.h"

namespace platform {

namespace {

constexpr int kBoxSide = 90;

// Every overlay alive, in the order they were added.
QList<QPointer<ProgressOverlay>>& overlays() {
  static QList<QPointer<ProgressOverlay>> all;
  return all;
}

}  // namespace

ProgressOverlay::ProgressOverlay(QWidget* view, QWidget* host)
    : View(host),
      indicator_(new ActivityIndicator(ActivityIndicator::Style::Large, this)),
      owner_(view),
      focusBefore_(QApplication::focusWidget()) {
  setObjectName("ProgressOverlay");
  setFocusPolicy(Qt::ClickFocus);
  setFade(1.0f);
  fitToHost();
  host->installEventFilter(this);
  // When the view is itself the window, the overlay is already its child and is deleted with it.
  // Otherwise the view's destruction removes the overlay later.
  if (view != host) connect(view, &QObject::destroyed, this, &QObject::deleteLater);
  // Prunes entries of overlays that have been destroyed, so the list does not grow without bound.
  overlays().removeAll(QPointer<ProgressOverlay>());
  overlays().append(this);
}

ProgressOverlay* ProgressOverlay::showAdded(QWidget* view, bool animated) {
  if (!view) return nullptr;
  auto* overlay = new ProgressOverlay(view, view->window());
  overlay->setFade(animated ? 0.0f : 1.0f);
  overlay->show();
  overlay->raise();
  // Taking focus sends key presses to keyPressEvent, where they are swallowed.
  overlay->setFocus();
  overlay->indicator_->startAnimating();
  if (animated) overlay->fade(1.0f, true, false);
  return overlay;
}

bool ProgressOverlay::hide(QWidget* view, bool animated) {
  ProgressOverlay* overlay = overlayFor(view);
  if (!overlay) return false;
  // From here, overlayFor and covers skip this overlay. A second hide for the same view therefore
  // reaches an older overlay, or returns false.
  overlay->hiding_ = true;
  overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The keyboard goes back to where it was, unless something else has taken it meanwhile.
  if (overlay->hasFocus()) {
    if (overlay->focusBefore_ && overlay->focusBefore_->isVisible())
      overlay->focusBefore_->setFocus(Qt::OtherFocusReason);
    else
      overlay->clearFocus();
  }
  overlay->fade(0.0f, animated, true);
  return true;
}

ProgressOverlay* ProgressOverlay::overlayFor(QWidget* view) {
  if (!view) return nullptr;
  const QList<QPointer<ProgressOverlay>>& all = overlays();
  // Newest first: with two overlays on one view, hide takes the later one.
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (*it && (*it)->owner_ == view && !(*it)->hiding_) return *it;
  return nullptr;
}

bool ProgressOverlay::covers(const QWidget* window) {
  overlays().removeAll(QPointer<ProgressOverlay>());
  for (const auto& overlay : overlays())
    if (overlay->parentWidget() == window && !overlay->hiding_) return true;
  return false;
}

void ProgressOverlay::fade(float to, bool animated, bool removeAfter) {
  // Stopping deletes the running animation (DeleteWhenStopped). The new animation starts from the
  // current fade_, so hiding during a fade-in at 0.4 animates from 0.4 to 0.
  if (animation_) animation_->stop();
  if (!animated) {
    setFade(to);
    if (removeAfter) deleteLater();
    return;
  }
  auto* animation = new QVariantAnimation(this);
  animation->setStartValue(fade_);
  animation->setEndValue(to);
  animation->setDuration(kAnimationMs);
  connect(animation, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& v) { setFade(v.toFloat()); });
  connect(animation, &QVariantAnimation::finished, this, [this, to, removeAfter] {
    // Lands exactly on the target, which interpolated values may not reach.
    setFade(to);
    if (removeAfter) deleteLater();
  });
  animation_ = animation;
  startAnimation(animation, QAbstractAnimation::DeleteWhenStopped);
}

void ProgressOverlay::setFade(float fade) {
  fade_ = fade;
  QColor spokes(Qt::white);
  // The spokes' alpha follows the fade, so the indicator fades together with the dim and the box.
  spokes.setAlphaF(fade);
  indicator_->setColor(spokes);
  update();
}

void ProgressOverlay::fitToHost() {
  setGeometry(parentWidget()->rect());
  // Centres the indicator in the host using integer halves.
  indicator_->move((width() - indicator_->width()) / 2, (height() - indicator_->height()) / 2);
}

void ProgressOverlay::showEvent(QShowEvent* event) {
  // A hidden view gets its resize events only once shown.
  fitToHost();
  View::showEvent(event);
}

bool ProgressOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Resize) {
    fitToHost();
  } else if (watched == parent() && event->type() == QEvent::ChildAdded && !hiding_) {
    // Stay above subviews added while the overlay shows.
    raise();
  }
  // Returning false lets the host handle its own resize and child events as usual.
  return false;
}

void ProgressOverlay::paintContent(QPainter& painter) {
  // Both the dim and the box are scaled by the current fade.
  painter.setOpacity(fade_);
  painter.fillRect(rect(), Palette::progressDim());
  painter.setRenderHint(QPainter::Antialiasing);
  // A 90-pixel square with corners of radius 10, centred in the overlay.
  QRectF box(0, 0, kBoxSide, kBoxSide);
  box.moveCenter(QRectF(rect()).center());
  painter.setPen(Qt::NoPen);
  painter.setBrush(Palette::progressBox());
  painter.drawRoundedRect(box, 10, 10);
}

// An accepted key press does not propagate to the parent widgets.
void ProgressOverlay::keyPressEvent(QKeyEvent* event) { event->accept(); }

bool ProgressOverlay::event(QEvent* event) {
  // Input stops here instead of reaching the view beneath.
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      // Pointer and touch input is consumed here. Once hide sets WA_TransparentForMouseEvents,
      // mouse events pass to the widgets beneath while the overlay fades out.
      event->accept();
      return true;
    default:
      return View::event(event);
  }
}

}  // namespace platform
