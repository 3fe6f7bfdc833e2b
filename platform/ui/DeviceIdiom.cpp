/*
 * Keeps the run's idiom in one function-local optional, which chooseAtStart() and setForced()
 * write and current() and forced() read; while it is unset, current() reports Phone.
 */
#include "platform/ui/DeviceIdiom.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

namespace {
std::optional<UserInterfaceIdiom>& chosenIdiom() {
  static std::optional<UserInterfaceIdiom> idiom;
  return idiom;
}
}  // namespace

UserInterfaceIdiom DeviceIdiom::current() { return chosenIdiom().value_or(UserInterfaceIdiom::Phone); }

UserInterfaceIdiom DeviceIdiom::forScreen(const QSize& points) {
  // The shorter side decides, so orientation does not matter: 1024 by 768 gives 768, a Pad; 390 by
  // 844 gives 390, a Phone.
  return std::min(points.width(), points.height()) >= kPadMinimumSide ? UserInterfaceIdiom::Pad
                                                                      : UserInterfaceIdiom::Phone;
}

UserInterfaceIdiom DeviceIdiom::chooseAtStart(std::optional<UserInterfaceIdiom> requested) {
  if (!requested) {
    QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the run is a Phone.
    requested = screen ? forScreen(screen->availableGeometry().size()) : UserInterfaceIdiom::Phone;
  }
  chosenIdiom() = requested;
  return *requested;
}

std::optional<UserInterfaceIdiom> DeviceIdiom::forced() { return chosenIdiom(); }

void DeviceIdiom::setForced(std::optional<UserInterfaceIdiom> idiom) { chosenIdiom() = idiom; }

std::optional<UserInterfaceIdiom> DeviceIdiom::fromName(const QString& name) {
  // Case-insensitive, so "PAD" also gives Pad.
  if (name.compare("pad", Qt::CaseInsensitive) == 0) return UserInterfaceIdiom::Pad;
  if (name.compare("phone", Qt::CaseInsensitive) == 0) return UserInterfaceIdiom::Phone;
  return std::nullopt;
}

}  // namespace platform
