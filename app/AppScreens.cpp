/*
 * Fills storyboard "Main" with scene factories. registerAllScreens calls each library's
 * registration and ends with registerAppScreens. Its "TabbarVC" factory builds a new tab bar with
 * five navigation-wrapped screens each time the scene is instantiated. The "SettingsVC" factory is
 * handed to the settings menu as well. Registering builds nothing; screens exist only once the
 * storyboard instantiates a scene.
 */
#include "app/AppScreens.h"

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
#include "platform/ui/Image.h"
#include "platform/ui/Storyboard.h"

namespace {

// A tab for `screen`, with the bundled drawing `image` as its icon.
NavigationVC* tab(platform::ViewController* screen, const QString& title, const QString& image) {
  // The tab item goes on the wrapper, the controller the tab bar holds, and not on `screen`
  // itself.
  auto* nav = new NavigationVC(screen);
  nav->setTabBarItem({title, platform::Image::named(image).icon()});
  return nav;
}

}  // namespace

void registerAppScreens() {
  // The lambda runs on every instantiation, so each call yields a fresh tab bar and fresh screens.
  platform::Storyboard::main().registerScene("TabbarVC", [] {
    auto* tabbar = new TabbarVC;
    // The last string of each tab names a bundled image and is not translated: "Cut Files" is the
    // icon of the Cut Designs tab.
    tabbar->setViewControllers({
        tab(new HomeVC, QObject::tr("Home"), "Home"),
        tab(new CutDesignsVC, QObject::tr("Cut Designs"), "Cut Files"),
        tab(new SublimationBackgroundsVC, QObject::tr("Backgrounds"), "Sublimation Backgrounds"),
        tab(new FontsVC, QObject::tr("Fonts"), "Font"),
        tab(new MonogramFontVC, QObject::tr("Monograms"), "Monograms"),
    });
    return tabbar;
  });
  // One factory object serves both the storyboard scene and the side menu, so both build a
  // SettingsVC the same way.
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
