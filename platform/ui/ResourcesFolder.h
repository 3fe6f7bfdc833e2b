#pragma once

#include <QString>

namespace platform {

// The bundle's resources folder, where named images live.
QString resourcesFolder();

}  // namespace platform
