#pragma once

#include <QSize>
#include <QStringList>
#include <optional>

namespace platform {

enum class UserInterfaceIdiom { Phone, Pad };

// The device class that sizes and anchors depend on. It is chosen once per run, at start: from the
// command line ("--idiom pad" or "--idiom phone"), or else from the size of the screen the app
// starts on. It never changes while the app runs, whatever size the window is given; every screen
// lays itself out for the window's size within the sizes of its idiom.
class DeviceIdiom {
 public:
  // A screen whose shorter side has at least this many points is a tablet-sized screen.
  static constexpr int kPadMinimumSide = 700;

  // The idiom of this run; phone until one is chosen.
  static UserInterfaceIdiom current();
  static bool isPad() { return current() == UserInterfaceIdiom::Pad; }
  // The idiom for a screen whose available area is `points` large.
  static UserInterfaceIdiom forScreen(const QSize& points);
  // Chooses the idiom of this run: `requested` when given, else the one for the primary screen.
  static UserInterfaceIdiom chooseAtStart(std::optional<UserInterfaceIdiom> requested);

  // The chosen idiom, if any. Tests set one for a case and clear it again.
  static std::optional<UserInterfaceIdiom> forced();
  static void setForced(std::optional<UserInterfaceIdiom> idiom);
  // Reads "pad" or "phone"; anything else is nullopt.
  static std::optional<UserInterfaceIdiom> fromName(const QString& name);
};

}  // namespace platform
