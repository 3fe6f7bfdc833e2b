#include "app/AppScreens.h"

#include <QPainter>

#include "app/NavigationVC.h"
#include "app/SettingsVC.h"
#include "app/TabbarVC.h"
#include "catalogue/CatalogueScreens.h"
#include "catalogue/CutDesignsVC.h"
#include "catalogue/HomeVC.h"
#include "catalogue/SublimationBackgroundsVC.h"
#include "common/SettingsMenu.h"
#include "editor/EditorScreens.h"
#include "export/ExportScreens.h"
#include "fonts/FontScreens.h"
#include "fonts/FontsVC.h"
#include "fonts/MonogramFontVC.h"
#include "platform/ui/Storyboard.h"

namespace {

// A theme icon, or the title's first letter when the desktop has no such icon (drawn only then).
QIcon tabIcon(const QString& themeName, const QString& title) {
  const QIcon themed = QIcon::fromTheme(themeName);
  if (!themed.isNull() && !themed.availableSizes().isEmpty()) return themed;
  QPixmap letter(48, 48);
  letter.fill(Qt::transparent);
  QPainter painter(&letter);
  QFont font = painter.font();
  font.setPixelSize(34);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(letter.rect(), Qt::AlignCenter, title.left(1));
  painter.end();
  return QIcon(letter);
}

NavigationVC* tab(platform::ViewController* screen, const QString& title, const QString& icon) {
  auto* nav = new NavigationVC(screen);
  nav->setTabBarItem({title, tabIcon(icon, title)});
  return nav;
}

}  // namespace

void registerAppScreens() {
  platform::Storyboard::main().registerScene("TabbarVC", [] {
    auto* tabbar = new TabbarVC;
    tabbar->setViewControllers({
        tab(new HomeVC, QObject::tr("Home"), "go-home-symbolic"),
        tab(new CutDesignsVC, QObject::tr("Cut Designs"), "edit-cut-symbolic"),
        tab(new SublimationBackgroundsVC, QObject::tr("Backgrounds"), "image-x-generic-symbolic"),
        tab(new FontsVC, QObject::tr("Fonts"), "font-x-generic-symbolic"),
        tab(new MonogramFontVC, QObject::tr("Monograms"), "format-text-bold-symbolic"),
    });
    return tabbar;
  });
  const platform::Storyboard::Factory settings = [] { return new SettingsVC; };
  platform::Storyboard::main().registerScene("SettingsVC", settings);
  setSettingsScreenFactory(settings);
}

void registerAllScreens() {
  registerEditorScreens();
  registerExportScreens();
  registerCatalogueScreens();
  registerFontScreens();
  registerAppScreens();
}
