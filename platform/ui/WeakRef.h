#pragma once

#include <QObject>
#include <QPointer>
#include <cstddef>
#include <type_traits>

namespace platform {

// A reference that does not own what it points to: delegates, data sources and the screens that
// cells and components report to. When the target is a QObject (a screen, a cell, a widget) the
// reference reads as null from the moment that object is destroyed, so nothing ever calls into an
// object that has gone and no owner needs to clear it. A target that is not a QObject is held as a
// plain pointer and must outlive the reference.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}
  template <class Object, class = std::enable_if_t<std::is_convertible_v<Object*, T*>>>
  WeakRef(Object* object) : target_(object) {
    if constexpr (std::is_base_of_v<QObject, Object>)
      object_ = object;
    else if constexpr (std::is_polymorphic_v<Object>)
      object_ = dynamic_cast<QObject*>(object);
    tracked_ = !object_.isNull();
  }

  T* get() const { return tracked_ && object_.isNull() ? nullptr : target_; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  T* target_ = nullptr;
  QPointer<QObject> object_;
  bool tracked_ = false;
};

}  // namespace platform
