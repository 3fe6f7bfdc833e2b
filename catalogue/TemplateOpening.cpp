/*
 * Maps a tapped design to its asset server files, its analytics event name and what the tap opens,
 * then presents the matching popup or pushes the editor. Every URL goes through templateFileURL,
 * so while the process-wide asset base URL is unset each presenter and opener returns null without
 * showing anything. The three popup presenters share presentPopupOf and differ only in storyboard
 * identifier, delegate type, second URL and the popup field that receives it. The EditorOpener
 * value decides whether openEditor logs an event and which editor flags it sets.
 */
#include "catalogue/TemplateOpening.h"

#include "catalogue/PopupVC.h"
#include "catalogue/SavePNGPopupVC.h"
#include "catalogue/TumberWrapPopupVC.h"
#include "common/AssetBaseURL.h"
#include "editor/EditorVC.h"
#include "models/AssetPaths.h"
#include "platform/services/Analytics.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

namespace TemplateOpening {

namespace {

// Parent names compared by opensFor and openEditor with exact, case-sensitive equality, so "logos"
// or "Logos " matches none of them.
const QString kLogos = QStringLiteral("Logos");
const QString kTumblerWrap = QStringLiteral("Tumbler Wrap");
const QString kCutFiles = QStringLiteral("Cut Files");
const QString kMonograms = QStringLiteral("Monograms");
const QString kSublimationBackgrounds = QStringLiteral("Sublimation Backgrounds");

// The result is the base URL, then AssetPaths::kTemplates, then both names in plus form, the kind
// folder and the number with its extension. For "Cut Files", "Floral Art", 3 and the SVG folder it
// ends in "Cut+Files/Floral+Art/", the folder, then "/3.svg". The number is written in plain
// decimal, so -2 gives "-2".
std::optional<QString> templateFileURL(const QString& parentCatName, const QString& catName, int templateNumb,
                                       const QString& kindFolder, const QString& extension) {
  const std::optional<QString> base = assetBaseURL();
  if (!base) return std::nullopt;
  return *base + QLatin1String(AssetPaths::kTemplates) + plusForm(parentCatName) + QLatin1Char('/') +
         plusForm(catName) + QLatin1Char('/') + kindFolder + QLatin1Char('/') +
         QString::number(templateNumb) + extension;
}

// Steps shared by the three popups: fill in the design, then present it over the screen.
template <class Popup, class Delegate>
Popup* presentPopupOf(const QString& identifier, platform::ViewController* screen,
                      WeakDelegate<Delegate> delegate, const QString& parentCatName, const QString& catName,
                      int templateNumb, const std::optional<QString>& secondURL,
                      QString Popup::*secondField) {
  const std::optional<QString> thumbnail = thumbnailURL(parentCatName, catName, templateNumb);
  // The second URL is built from the same base as the thumbnail, so both are present or both are
  // absent; a null screen also stops here, before the storyboard is touched.
  if (!screen || !thumbnail || !secondURL) return nullptr;
  auto* popup = platform::Storyboard::main().instantiate<Popup>(identifier);
  popup->parentCatName = parentCatName;
  popup->catName = catName;
  popup->templateNumb = templateNumb;
  // secondField is a member pointer, so one template fills pngPath or svgPath depending on the
  // caller.
  popup->*secondField = *secondURL;
  popup->imageUrl = *thumbnail;
  popup->delegate = delegate;
  popup->setModalPresentationStyle(platform::ModalPresentationStyle::OverCurrentContext);
  popup->setModalTransitionStyle(platform::ModalTransitionStyle::CrossDissolve);
  screen->present(popup, true);
  return popup;
}

}  // namespace

QString plusForm(const QString& name) { return QString(name).replace(QLatin1Char(' '), QLatin1Char('+')); }

std::optional<QString> thumbnailURL(const QString& parentCatName, const QString& catName, int templateNumb) {
  return templateFileURL(parentCatName, catName, templateNumb, QLatin1String(AssetPaths::kThumbnails),
                         QStringLiteral(".png"));
}

std::optional<QString> pngURL(const QString& parentCatName, const QString& catName, int templateNumb) {
  return templateFileURL(parentCatName, catName, templateNumb, QLatin1String(AssetPaths::kPNGs),
                         QStringLiteral(".png"));
}

std::optional<QString> svgURL(const QString& parentCatName, const QString& catName, int templateNumb) {
  return templateFileURL(parentCatName, catName, templateNumb, QLatin1String(AssetPaths::kSVGs),
                         QStringLiteral(".svg"));
}

// The suffix is joined before blanks are replaced, so its blanks turn into underscores too: "Cut
// Files", "Floral Art", "_Save_SVG" gives "Cut_Files_Floral_Art_Save_SVG".
QString eventName(const QString& parentCatName, const QString& catName, const QString& suffix) {
  QString name = parentCatName + QLatin1Char('_') + catName + suffix;
  return name.replace(QLatin1Char(' '), QLatin1Char('_'));
}

TemplateType templateTypeFor(const QString& parentCatName) {
  return TemplateType::forParentCategoryName(parentCatName.toStdString());
}

// The first match wins. "Logos" opens the editor, "Tumbler Wrap" its popup, and "Cut Files" or
// "Monograms" the PNG and SVG popup. Every other name, the empty one included, gets the save-PNG
// popup.
Opens opensFor(const QString& parentCatName) {
  if (parentCatName == kLogos) return Opens::Editor;
  if (parentCatName == kTumblerWrap) return Opens::TumberWrapPopup;
  if (parentCatName == kCutFiles || parentCatName == kMonograms) return Opens::Popup;
  return Opens::SavePNGPopup;
}

SavePNGPopupVC* presentSavePNGPopup(platform::ViewController* screen, WeakDelegate<SavePNGDelegate> delegate,
                                    const QString& parentCatName, const QString& catName, int templateNumb) {
  return presentPopupOf<SavePNGPopupVC>(QStringLiteral("SavePNGPopupVC"), screen, delegate, parentCatName,
                                        catName, templateNumb, pngURL(parentCatName, catName, templateNumb),
                                        &SavePNGPopupVC::pngPath);
}

PopupVC* presentPopup(platform::ViewController* screen, WeakDelegate<SaveDelegate> delegate,
                      const QString& parentCatName, const QString& catName, int templateNumb) {
  return presentPopupOf<PopupVC>(QStringLiteral("PopupVC"), screen, delegate, parentCatName, catName,
                                 templateNumb, svgURL(parentCatName, catName, templateNumb),
                                 &PopupVC::svgPath);
}

TumberWrapPopupVC* presentTumberWrapPopup(platform::ViewController* screen,
                                          WeakDelegate<SaveTumberWrapDelegate> delegate,
                                          const QString& parentCatName, const QString& catName,
                                          int templateNumb) {
  // Tumbler wraps use the PNG URL, like the save-PNG popup, but with their own popup class and
  // delegate.
  return presentPopupOf<TumberWrapPopupVC>(
      QStringLiteral("TumberWrapPopupVC"), screen, delegate, parentCatName, catName, templateNumb,
      pngURL(parentCatName, catName, templateNumb), &TumberWrapPopupVC::pngPath);
}

EditorVC* openEditor(EditorOpener opener, platform::ViewController* screen, const QString& parentCatName,
                     const QString& catName, int templateNumb) {
  // The thumbnail URL is built first; with the base URL unset or no screen, nothing is logged and
  // no editor is made.
  const std::optional<QString> thumbnail = thumbnailURL(parentCatName, catName, templateNumb);
  if (!screen || !thumbnail) return nullptr;
  // A design opened through a popup has had its event logged by the popup.
  if (opener == EditorOpener::Direct)
    platform::Analytics::logEvent(eventName(parentCatName, catName, QStringLiteral("_Edit")));

  auto* editor = platform::Storyboard::main().instantiate<EditorVC>(QStringLiteral("EditorVC"));
  editor->parentCatName = parentCatName;
  editor->catName = catName;
  editor->templateNumb = templateNumb;
  editor->thumbnailUrl = *thumbnail;
  // Only a direct open reads the JSON template document; every other opener sets this false.
  editor->isJsonTypeTemplate = opener == EditorOpener::Direct;
  editor->templateType = templateTypeFor(parentCatName);
  // Image leaves isFromBackgrounds as the editor has it and Backgrounds forces it true.
  // SeeAllPNGPopup sets it true only for "Sublimation Backgrounds" and false for a parent such as
  // "Cut Files".
  if (opener == EditorOpener::Backgrounds) editor->isFromBackgrounds = true;
  if (opener == EditorOpener::SeeAllPNGPopup)
    editor->isFromBackgrounds = parentCatName == kSublimationBackgrounds;

  platform::NavigationController* navigation = screen->navigationController();
  if (!navigation) {
    // Nobody would own the editor.
    delete editor;
    return nullptr;
  }
  navigation->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(editor, true);
  return editor;
}

}  // namespace TemplateOpening
