#include "platform/ui/Window.h"

#include <QPointer>

#include "platform/ui/ViewController.h"

namespace platform {

namespace {
QPointer<Window>& key() {
  static QPointer<Window> window;
  return window;
}
}  // namespace

Window::Window(QWidget* parent) : QWidget(parent) {
  setObjectName("Window");
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
}

Window::~Window() {
  if (root_ && isVisible()) {
    root_->beginAppearanceTransition(false, false);
    root_->endAppearanceTransition();
  }
  if (root_ && ownsRoot_) delete root_.data();
}

void Window::setRootViewController(ViewController* root) {
  if (root == root_) return;
  ViewController* old = root_;
  const bool shown = isVisible();
  if (old) {
    if (shown) old->beginAppearanceTransition(false, false);
    if (QWidget* v = old->viewIfLoaded()) {
      v->hide();
      v->setParent(nullptr);
    }
    if (shown) old->endAppearanceTransition();
    if (ownsRoot_) old->deleteLater();
  }
  root_ = root;
  ownsRoot_ = false;
  if (!root) return;
  if (!root->parent()) {
    root->setParent(this);
    ownsRoot_ = true;
  }
  QWidget* v = root->view();
  v->setParent(this);
  v->setGeometry(rect());
  v->lower();
  v->show();
  if (shown) {
    root->beginAppearanceTransition(true, false);
    root->endAppearanceTransition();
  }
}

void Window::makeKeyAndVisible() {
  key() = this;
  show();
  raise();
  activateWindow();
}

Window* Window::keyWindow() { return key(); }

void Window::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (root_ && root_->viewIfLoaded()) root_->viewIfLoaded()->setGeometry(rect());
}

void Window::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (root_) {
    root_->beginAppearanceTransition(true, false);
    root_->endAppearanceTransition();
  }
}

void Window::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (root_) {
    root_->beginAppearanceTransition(false, false);
    root_->endAppearanceTransition();
  }
}

}  // namespace platform
