/*
 * Builds a tapped design's thumbnail URL and analytics event name from its category names, then
 * opens the design in a new editor pushed on the presenting screen's navigation controller.
 * openEditor calls thumbnailURL and editEventName, and the URL depends on the process-wide asset
 * base URL.
 */
#include "catalogue/TemplateOpener.h"

#include "common/AssetBaseURL.h"
#include "editor/EditorVC.h"
#include "models/TemplateType.h"
#include "platform/services/Analytics.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

QString TemplateOpener::plusForm(const QString& name) {
  // Works on a copy, so the caller's string is untouched: "Cut Files" gives "Cut+Files".
  return QString(name).replace(QLatin1Char(' '), QLatin1Char('+'));
}

std::optional<QString> TemplateOpener::thumbnailURL(const QString& parentCatName, const QString& catName,
                                                    int templateNumb) {
  const std::optional<QString> base = assetBaseURL();
  if (!base) return std::nullopt;
  return *base + QStringLiteral("TemplatesForAllAssets/Templates/") + plusForm(parentCatName) +
         QLatin1Char('/') + plusForm(catName) + QStringLiteral("/Thumbnails/") +
         QString::number(templateNumb) + QStringLiteral(".png");
}

QString TemplateOpener::editEventName(const QString& parentCatName, const QString& catName) {
  QString name = parentCatName + QLatin1Char('_') + catName + QStringLiteral("_Edit");
  // Blanks of both names become underscores: "Insta Post" and "Real Estate" give
  // "Insta_Post_Real_Estate_Edit".
  return name.replace(QLatin1Char(' '), QLatin1Char('_'));
}

EditorVC* TemplateOpener::openEditor(platform::ViewController* presenter, const QString& parentCatName,
                                     const QString& catName, int templateNumb) {
  const std::optional<QString> thumbnail = thumbnailURL(parentCatName, catName, templateNumb);
  // Checked before logging, so no event is recorded when nothing can open.
  if (!thumbnail || !presenter) return nullptr;
  platform::Analytics::logEvent(editEventName(parentCatName, catName));

  auto* editor = platform::Storyboard::main().instantiate<EditorVC>(QStringLiteral("EditorVC"));
  editor->parentCatName = parentCatName;
  editor->catName = catName;
  editor->templateNumb = templateNumb;
  editor->thumbnailUrl = *thumbnail;
  editor->isJsonTypeTemplate = true;
  editor->templateType = TemplateType::forParentCategoryName(parentCatName.toStdString());

  platform::NavigationController* navigation = presenter->navigationController();
  if (!navigation) {
    // Nobody would own the editor.
    delete editor;
    return nullptr;
  }
  // The bottom-bar flag is set on the navigation controller itself, before the push.
  navigation->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(editor, true);
  return editor;
}
