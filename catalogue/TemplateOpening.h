#pragma once

#include <QString>
#include <optional>

#include "models/TemplateType.h"
#include "platform/ui/WeakRef.h"

class EditorVC;
class PopupVC;
class SaveDelegate;
class SavePNGDelegate;
class SavePNGPopupVC;
class SaveTumberWrapDelegate;
class TumberWrapPopupVC;

namespace platform {
class ViewController;
}

// How a catalogue screen opens a tapped design, identified by its parent category name, category
// name and 1-based template number: the design's files on the asset server, what its parent name
// opens (the editor at once or one of the action popups), and the editor openers.
namespace TemplateOpening {

// --- The design's files on the asset server ---

// The name as it appears in asset server paths: every blank becomes "+", nothing else is escaped.
QString plusForm(const QString& name);

// Base URL + "TemplatesForAllAssets/Templates/" + parent + "/" + category + "/Thumbnails/" + n +
// ".png" (".../PNGs/n.png", ".../SVGs/n.svg"), the names in their plus form and n in plain decimal;
// none while the asset base URL is unset.
std::optional<QString> thumbnailURL(const QString& parentCatName, const QString& catName, int templateNumb);
std::optional<QString> pngURL(const QString& parentCatName, const QString& catName, int templateNumb);
std::optional<QString> svgURL(const QString& parentCatName, const QString& catName, int templateNumb);

// --- Names ---

// The analytics event "<parent>_<category><suffix>" with every blank of the whole name replaced
// by "_" (suffix "_Edit", "_Save_PNG", "_Save_SVG" or "_Save_Wrap").
QString eventName(const QString& parentCatName, const QString& catName, const QString& suffix);

// The template family: InstaPosts when the parent name reads "InstaPosts" once its blanks are
// removed, Logos for every other name.
TemplateType templateTypeFor(const QString& parentCatName);

// --- What a tap opens ---

// Decided by whole-string, case-sensitive equality with the parent name, in this order.
enum class Opens {
  Editor,           // "Logos": the editor at once, on the design's template document
  TumberWrapPopup,  // "Tumbler Wrap"
  Popup,            // "Cut Files" and "Monograms": PNG and SVG
  SavePNGPopup,     // any other name
};
Opens opensFor(const QString& parentCatName);

// Presents the popup of a design over `screen` (over the current context, cross-dissolving), with
// its thumbnail URL, its second URL (PNG or SVG) and `delegate` as the receiver of its actions.
// While the asset base URL is unset nothing is shown and nothing is logged; returns the popup, or
// null when none was shown.
SavePNGPopupVC* presentSavePNGPopup(platform::ViewController* screen,
                                    platform::WeakRef<SavePNGDelegate> delegate, const QString& parentCatName,
                                    const QString& catName, int templateNumb);
PopupVC* presentPopup(platform::ViewController* screen, platform::WeakRef<SaveDelegate> delegate,
                      const QString& parentCatName, const QString& catName, int templateNumb);
TumberWrapPopupVC* presentTumberWrapPopup(platform::ViewController* screen,
                                          platform::WeakRef<SaveTumberWrapDelegate> delegate,
                                          const QString& parentCatName, const QString& catName,
                                          int templateNumb);

// The whole rule for a screen that conforms to the three popup delegates: "Logos" runs the screen's
// own direct opener `openEditor()`, every other name presents its popup from the screen.
template <class Screen>
void openTemplate(Screen* screen, const QString& parentCatName, const QString& catName, int templateNumb) {
  switch (opensFor(parentCatName)) {
    case Opens::Editor:
      screen->openEditor();
      return;
    case Opens::TumberWrapPopup:
      presentTumberWrapPopup(screen, screen, parentCatName, catName, templateNumb);
      return;
    case Opens::Popup:
      presentPopup(screen, screen, parentCatName, catName, templateNumb);
      return;
    case Opens::SavePNGPopup:
      presentSavePNGPopup(screen, screen, parentCatName, catName, templateNumb);
      return;
  }
}

// --- Editor openers ---

enum class EditorOpener {
  Direct,          // a "Logos" tap: logs the "_Edit" event, opens the JSON template document
  Image,           // Edit in a popup: the design's image as one sticker
  Backgrounds,     // Edit on the backgrounds screen: the design's image as the canvas background
  SeeAllPNGPopup,  // Edit in the PNG popup of the see-all screen: as a background exactly for the
                   // parent "Sublimation Backgrounds", else as a sticker
};

// Instantiates the editor, sets its inputs for the opener and pushes it, animated, on the screen's
// navigation controller (setting hidesBottomBarWhenPushed on that controller, not on the editor).
// While the asset base URL is unset nothing happens at all; without a navigation controller nothing
// is pushed. Returns the pushed editor, or null.
EditorVC* openEditor(EditorOpener opener, platform::ViewController* screen, const QString& parentCatName,
                     const QString& catName, int templateNumb);

}  // namespace TemplateOpening
