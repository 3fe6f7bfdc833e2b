/*
 * Registers the editor's screens with the main storyboard by name, so calls to instantiate with
 * the same strings can build them. It then chains the export registration.
 */
#include "editor/EditorScreens.h"

#include "editor/EditorVC.h"
#include "editor/panels/EditTextVC.h"
#include "editor/panels/ShapesVC.h"
#include "export/ExportScreens.h"
#include "platform/ui/Storyboard.h"

void registerEditorScreens() {
  auto& main = platform::Storyboard::main();
  main.registerClass<EditorVC>(QStringLiteral("EditorVC"));
  main.registerClass<EditTextVC>(QStringLiteral("EditTextVC"));
  main.registerClass<ShapesVC>(QStringLiteral("ShapesVC"));
  // The export screen the editor pushes.
  registerExportScreens();
}
