#pragma once

#include <QPointer>
#include <QVariantAnimation>

#include "platform/ui/View.h"

namespace platform {

class ActivityIndicator;

// A blocking progress overlay: added for a view, it covers the whole window that view is in (its
// bars included, following the window's size), dims it, swallows every click and key and spins an
// indicator in a rounded box, so that nothing else can be opened while the work it stands for runs.
// Show and hide fade it in and out when animated. The overlay belongs to the view it was added for:
// it goes when that view goes, and the focus goes back where it was when it is hidden.
class ProgressOverlay : public View {
  Q_OBJECT
 public:
  // Adds a new overlay for `view` on top of its window and shows it.
  static ProgressOverlay* showAdded(QWidget* view, bool animated);
  // Hides and removes the topmost overlay added for `view`; false when it has none.
  static bool hide(QWidget* view, bool animated);
  // The topmost overlay added for `view` that is not on its way out, if any.
  static ProgressOverlay* overlayFor(QWidget* view);
  // Whether an overlay that is not on its way out lies on `window`.
  static bool covers(const QWidget* window);

  static constexpr int kAnimationMs = 200;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintContent(QPainter& painter) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  ProgressOverlay(QWidget* view, QWidget* host);
  void fade(float to, bool animated, bool removeAfter);
  // Fades by painting each part translucent rather than through the view's alpha, which would
  // render the whole window-sized overlay offscreen on every frame of the fade.
  void setFade(float fade);
  void fitToHost();

  ActivityIndicator* indicator_;
  QPointer<QWidget> owner_;
  QPointer<QWidget> focusBefore_;
  QPointer<QVariantAnimation> animation_;
  bool hiding_ = false;
  float fade_ = 1;
};

}  // namespace platform
