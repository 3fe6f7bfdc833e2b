#pragma once

#include <vector>

#include "models/CategoryModal.h"

// The process-wide catalogue store: the parent categories of the cut-design and background screens.
// The home screen writes both lists when it applies a catalogue; the other screens read them each
// time they need them. Nothing announces a change. Main thread only.
class DataManager {
 public:
  // Created empty on first use; lives for the process.
  static DataManager& shared();

  std::vector<ParentCategory> cutDesigns;
  std::vector<ParentCategory> sublimationBackgrounds;

 private:
  DataManager() = default;
};
