#pragma once

#include <QString>
#include <functional>

// One row of the export screen's option sheet.
struct ExportModal {
  QString name;  // shown, and compared with the current choice to mark the row
  QString desc;  // shown under the name
  bool isSelected = false;
  std::function<void()> selection;  // run when the row is chosen
};
