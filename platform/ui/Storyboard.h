#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <typeinfo>

#include "platform/ui/ViewController.h"

namespace platform {

// A named set of scenes: identifier -> factory of a new screen. Each library registers its screens
// with one function (registerEditorScreens(), ...) that the app calls at launch and tests call as
// they need; registering an identifier again replaces its factory.
//
// Asking for an identifier that is not registered, or for a class the scene does not have, is a
// programming fault: the process ends with a message naming the storyboard, the identifier and the
// classes.
class Storyboard {
 public:
  using Factory = std::function<ViewController*()>;

  // The storyboard of that name, created empty on first use; lives for the process.
  static Storyboard& named(const QString& name);
  // Storyboard "Main".
  static Storyboard& main() { return named(QStringLiteral("Main")); }

  QString name() const { return name_; }

  void registerScene(const QString& identifier, Factory factory);
  template <class T>
  void registerClass(const QString& identifier) {
    registerScene(identifier, [] { return new T; });
  }
  bool contains(const QString& identifier) const { return scenes_.contains(identifier); }

  // A new screen without owner; the caller (or the container it is handed to) owns it.
  ViewController* instantiateViewController(const QString& identifier) const;

  template <class T>
  T* instantiate(const QString& identifier) const {
    ViewController* vc = instantiateViewController(identifier);
    if (auto* typed = dynamic_cast<T*>(vc)) return typed;
    wrongClass(identifier, vc, typeid(T).name());
  }

 private:
  explicit Storyboard(const QString& name) : name_(name) {}
  [[noreturn]] void wrongClass(const QString& identifier, ViewController* vc, const char* expected) const;

  QString name_;
  QHash<QString, Factory> scenes_;
};

}  // namespace platform
