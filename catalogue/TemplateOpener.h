#pragma once

#include <QString>
#include <optional>

class EditorVC;

namespace platform {
class ViewController;
}

// How a catalogue screen turns a tapped design (parent category name, category name, 1-based
// template number) into asset server URLs and opens it in the editor.
class TemplateOpener {
 public:
  // The name as it appears in asset server paths: every blank becomes "+", nothing else is escaped.
  static QString plusForm(const QString& name);

  // Base URL + "TemplatesForAllAssets/Templates/" + P + "/" + C + "/Thumbnails/" + n + ".png" with
  // P and C in their plus form; none while the asset base URL is unset.
  static std::optional<QString> thumbnailURL(const QString& parentCatName, const QString& catName,
                                             int templateNumb);

  // The analytics event of a design opened for editing: "<parent>_<category>_Edit" with every blank
  // replaced by "_".
  static QString editEventName(const QString& parentCatName, const QString& catName);

  // Opens the design's template document in a new editor pushed, animated, on the navigation
  // controller of `presenter`, after logging its edit event. Does nothing while the asset base URL
  // is unset; without a navigation controller nothing is pushed. Returns the pushed editor.
  static EditorVC* openEditor(platform::ViewController* presenter, const QString& parentCatName,
                              const QString& catName, int templateNumb);
};
