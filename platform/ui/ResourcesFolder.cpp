/*
 * Returns the folder path that the build fixes through TAVRIN_RESOURCES_DIR.
 */
#include "platform/ui/ResourcesFolder.h"

namespace platform {

QString resourcesFolder() { return QStringLiteral(TAVRIN_RESOURCES_DIR); }

}  // namespace platform
