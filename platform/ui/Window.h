#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/ui/ViewController.h"

namespace platform {

// The app's one top-level window. Its root screen's view fills it; screens presented modally lie
// over it. Showing and hiding the window makes the root screen appear and disappear.
//
// A key that no widget takes goes to the screen presented last that is still on screen, else to the
// shown screens from the innermost out: the first one whose keyCommands() offer it runs it.
// Escape, when no screen offers it, goes the same way as cancelOnEscape(): each screen
// does what its Cancel does. With nothing presented, Escape that nothing cancelled, Alt+Left and
// the mouse's back button go back from the top pushed screen (performBack()).
//
// Tab and Shift+Tab move the keyboard focus through the controls of the screen in front, in the
// order they are read (top to bottom, left to right), round from the last to the first; Return
// and Space activate the focused control. While a progress overlay covers the window the keyboard
// reaches nothing beneath it.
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

  // Keeps the window's size and position in the user defaults under `name`, saved as they change
  // and when the window closes or the app quits. Restores what was saved before, on the screen it
  // was on when that screen is still there; returns whether there was anything to restore.
  // A window that keeps its frame so is also kept on the screen: fitFrameOnScreen() runs when it is
  // restored and shown, and again whenever the frame around it changes (a window manager frames a
  // window only once it is shown).
  bool setFrameAutosaveName(const QString& name);
  void saveFrame() const;

  // Brings the whole window, the window manager's frame and title bar included, onto the available
  // area of the screen it mostly lies on (the primary screen when it lies on none): shrinks it to
  // that area and moves it inside.
  void fitFrameOnScreen();

  // What Escape does when no widget takes it; true when some screen cancelled something.
  bool performEscape();
  // Runs the key command for `input` of the screens in front; true when one ran.
  bool performKeyCommand(QKeyCombination input);
  // Goes back from the top screen of the innermost shown navigation stack as its back button does;
  // false when a screen is presented or no stack has a screen to go back from.
  bool performBack();
  // The controls that Tab stops at in `scope`, in the order it visits them.
  static QList<QWidget*> tabStops(QWidget* scope);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  bool keepsFrameOnScreen() const { return !autosaveName_.isEmpty() && isVisible(); }
  // The screen presented last that is on screen in this window, or null.
  ViewController* frontPresentedScreen() const;

  QPointer<ViewController> root_;
  bool ownsRoot_ = false;
  QString autosaveName_;
  QTimer autosave_;
  // The frame around the window when it was last fitted.
  QMargins fittedFrame_;
};

}  // namespace platform
