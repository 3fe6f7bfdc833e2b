#pragma once

#include <QPointer>
#include <QVariantAnimation>

#include "platform/ui/View.h"

namespace platform {

class ActivityIndicator;

// A blocking progress overlay: it covers its view (following its size), dims it, swallows input
// and spins an indicator in a rounded box. Show and hide fade it in and out when animated.
class ProgressOverlay : public View {
  Q_OBJECT
 public:
  // Adds a new overlay on top of `view` and shows it.
  static ProgressOverlay* showAdded(QWidget* view, bool animated);
  // Hides and removes the topmost overlay of `view`; false when it shows none.
  static bool hide(QWidget* view, bool animated);
  // The topmost overlay on `view` that is not on its way out, if any.
  static ProgressOverlay* overlayFor(QWidget* view);

  static constexpr int kAnimationMs = 200;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintContent(QPainter& painter) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  explicit ProgressOverlay(QWidget* view);
  void fade(float to, bool animated, bool removeAfter);
  void fitToView();

  ActivityIndicator* indicator_;
  QPointer<QVariantAnimation> animation_;
  bool hiding_ = false;
};

}  // namespace platform
