/*
 * Makes ExportVC creatable by name from the main storyboard.
 */
#include "export/ExportScreens.h"

#include "export/ExportVC.h"
#include "platform/ui/Storyboard.h"

void registerExportScreens() {
  platform::Storyboard::main().registerClass<ExportVC>(QStringLiteral("ExportVC"));
}
