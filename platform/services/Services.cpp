#include "platform/services/Services.h"

#include "platform/core/DocumentsFolder.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/RemoteConfig.h"

namespace platform {

void Services::configure() {
  static bool configured = false;
  if (configured) return;
  configured = true;
  AppDataFolder::path();  // the analytics log and crash reports live there
  CrashReporter::start();
  RemoteConfig::shared();
}

}  // namespace platform
