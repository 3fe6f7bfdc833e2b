#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

namespace platform {

// The screens of one component class (share sheets, pickers, composers) that are on screen, most
// recent last, so that tests and tools can reach the one the user sees. A screen adds itself when
// it has appeared and removes itself when it disappears; a destroyed one drops out by itself.
template <class Screen>
class OnScreenList {
 public:
  static void add(Screen* screen) {
    remove(screen);
    list().append(screen);
  }
  static void remove(Screen* screen) {
    list().removeAll(screen);
    list().removeAll(nullptr);
  }
  static Screen* last() {
    list().removeAll(nullptr);
    return list().isEmpty() ? nullptr : list().last().data();
  }

 private:
  static QList<QPointer<Screen>>& list() {
    static QList<QPointer<Screen>> screens;
    return screens;
  }
};

// A delegate reference that is weak when the delegate is a QObject (a screen): it reads as null
// once that object is destroyed, so a component never calls into a screen that has gone.
template <class Interface>
class WeakInterface {
 public:
  void set(Interface* delegate) {
    delegate_ = delegate;
    object_ = dynamic_cast<QObject*>(delegate);
    isObject_ = !object_.isNull();
  }
  Interface* get() const { return isObject_ && !object_ ? nullptr : delegate_; }

 private:
  Interface* delegate_ = nullptr;
  QPointer<QObject> object_;
  bool isObject_ = false;
};

}  // namespace platform
