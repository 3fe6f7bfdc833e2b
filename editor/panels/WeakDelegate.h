#pragma once

#include <QObject>
#include <QPointer>
#include <type_traits>

// A weak reference to a delegate interface implemented by a QObject (a screen). It reads as null
// once the object is destroyed, so a panel never calls into an editor that has gone.
template <class Interface>
class WeakDelegate {
 public:
  WeakDelegate() = default;
  WeakDelegate(std::nullptr_t) {}
  template <class Object>
  WeakDelegate(Object* object) : object_(object), interface_(object) {
    static_assert(std::is_base_of_v<QObject, Object>, "a delegate must be a QObject");
    static_assert(std::is_base_of_v<Interface, Object>, "the object must implement the interface");
  }

  Interface* get() const { return object_ ? interface_ : nullptr; }
  Interface* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  QPointer<QObject> object_;
  Interface* interface_ = nullptr;
};
