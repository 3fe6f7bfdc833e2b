#pragma once

#include <functional>
#include <optional>

namespace platform {

// Whether the machine has a usable network path, in the terms of reachability flags: reachable
// and not requiring a connection first. Read from QNetworkInformation; an unknown state counts as
// reachable. Tests replace the flag source.
class Reachability {
 public:
  enum Flag : unsigned {
    Reachable = 1u << 1,
    ConnectionRequired = 1u << 2,
  };
  // Returns the current flags, or none when they cannot be read (which counts as offline).
  using FlagsSource = std::function<std::optional<unsigned>()>;

  static bool isConnectedToNetwork();
  static std::optional<unsigned> currentFlags();

  // Replaces the flag source; an empty function restores the system's.
  static void setFlagsSource(FlagsSource source);
  // Loads the system's network information backend on the main thread. Loading it takes a few
  // milliseconds that no first frame needs, so the first reading of the flags asks for it; until it
  // is there the state is unknown.
  static void prepare();
};

}  // namespace platform
