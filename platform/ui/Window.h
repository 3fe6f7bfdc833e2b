#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/ui/ViewController.h"

namespace platform {

// The app's one top-level window. Its root screen's view fills it; screens presented modally lie
// over it. Showing and hiding the window makes the root screen appear and disappear.
class Window : public QWidget {
  Q_OBJECT

 public:
  explicit Window(QWidget* parent = nullptr);
  ~Window() override;

  ViewController* rootViewController() const { return root_; }
  // Replaces the root; a root without owner is owned by the window and destroyed when replaced.
  void setRootViewController(ViewController* root);
  // Shows the window, raises it and makes it the key window.
  void makeKeyAndVisible();
  // The window last made key that still exists, or nullptr.
  static Window* keyWindow();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QPointer<ViewController> root_;
  bool ownsRoot_ = false;
};

}  // namespace platform
