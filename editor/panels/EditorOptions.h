#pragma once

#include <QString>
#include <functional>

// One entry of an option strip: the option bar's four rows and the rows heading the text, shape
// and background panels. `selection` runs on a tap; a panel's callbacks capture it weakly.
struct EditorOptions {
  QString name;   // shown under the icon
  QString image;  // image asset of the icon, drawn as a template in the accent tint
  std::function<void()> selection;
};
