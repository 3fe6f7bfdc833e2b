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

}  // namespace platform
