#include "editor/EditorScreens.h"

#include "editor/EditorVC.h"
#include "editor/panels/BackgroundOptionsVC.h"
#include "editor/panels/EditTextVC.h"
#include "editor/panels/EditorOptionsVC.h"
#include "editor/panels/ShapeOptionsVC.h"
#include "editor/panels/ShapesVC.h"
#include "editor/panels/TextOptionsVC.h"
#include "export/ExportScreens.h"
#include "platform/ui/Storyboard.h"

void registerEditorScreens() {
  auto& main = platform::Storyboard::main();
  main.registerClass<EditorVC>(QStringLiteral("EditorVC"));
  main.registerClass<EditTextVC>(QStringLiteral("EditTextVC"));
  main.registerClass<ShapesVC>(QStringLiteral("ShapesVC"));
  main.registerClass<EditorOptionsVC>(QStringLiteral("EditorOptionsVC"));
  main.registerClass<TextOptionsVC>(QStringLiteral("TextOptionsVC"));
  main.registerClass<ShapeOptionsVC>(QStringLiteral("ShapeOptionsVC"));
  main.registerClass<BackgroundOptionsVC>(QStringLiteral("BackgroundOptionsVC"));
  // The export screen the editor pushes.
  registerExportScreens();
}
