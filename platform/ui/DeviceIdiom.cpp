#include "platform/ui/DeviceIdiom.h"

#include "platform/ui/Window.h"

namespace platform {

namespace {
std::optional<UserInterfaceIdiom>& forcedIdiom() {
  static std::optional<UserInterfaceIdiom> idiom;
  return idiom;
}
}  // namespace

UserInterfaceIdiom DeviceIdiom::forWidth(int widthPoints) {
  return widthPoints >= kPadMinimumWidth ? UserInterfaceIdiom::Pad : UserInterfaceIdiom::Phone;
}

UserInterfaceIdiom DeviceIdiom::current() {
  if (forcedIdiom()) return *forcedIdiom();
  if (Window* window = Window::keyWindow()) return forWidth(window->width());
  return UserInterfaceIdiom::Phone;
}

std::optional<UserInterfaceIdiom> DeviceIdiom::forced() { return forcedIdiom(); }

void DeviceIdiom::setForced(std::optional<UserInterfaceIdiom> idiom) { forcedIdiom() = idiom; }

std::optional<UserInterfaceIdiom> DeviceIdiom::fromName(const QString& name) {
  if (name.compare("pad", Qt::CaseInsensitive) == 0) return UserInterfaceIdiom::Pad;
  if (name.compare("phone", Qt::CaseInsensitive) == 0) return UserInterfaceIdiom::Phone;
  return std::nullopt;
}

}  // namespace platform
