#pragma once

namespace platform {

// Starts the service clients with their default configuration: the analytics client, the crash
// reporter (which also reports a crash of the previous run) and the shared remote-configuration
// client. Called once at launch, on the main thread.
class Services {
 public:
  static void configure();
};

}  // namespace platform
