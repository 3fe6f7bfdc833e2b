#pragma once

#include <QStringList>
#include <optional>

namespace platform {

enum class UserInterfaceIdiom { Phone, Pad };

// The device class that sizes and anchors depend on: pad when forced (command line "--idiom pad")
// or when the key window is at least 700 points wide; otherwise phone.
class DeviceIdiom {
 public:
  static constexpr int kPadMinimumWidth = 700;

  static UserInterfaceIdiom current();
  static bool isPad() { return current() == UserInterfaceIdiom::Pad; }
  static UserInterfaceIdiom forWidth(int widthPoints);

  static std::optional<UserInterfaceIdiom> forced();
  static void setForced(std::optional<UserInterfaceIdiom> idiom);
  // Reads "pad" or "phone"; anything else is nullopt.
  static std::optional<UserInterfaceIdiom> fromName(const QString& name);
};

}  // namespace platform
