/*
 * Registers the four catalogue screen classes with the main storyboard, each under its class name,
 * so the storyboard can later instantiate them by that name.
 */
#include "catalogue/CatalogueScreens.h"

#include "catalogue/PopupVC.h"
#include "catalogue/SavePNGPopupVC.h"
#include "catalogue/SeeAllVC.h"
#include "catalogue/TumberWrapPopupVC.h"
#include "platform/ui/Storyboard.h"

void registerCatalogueScreens() {
  platform::Storyboard& main = platform::Storyboard::main();
  main.registerClass<SeeAllVC>(QStringLiteral("SeeAllVC"));
  main.registerClass<PopupVC>(QStringLiteral("PopupVC"));
  main.registerClass<SavePNGPopupVC>(QStringLiteral("SavePNGPopupVC"));
  main.registerClass<TumberWrapPopupVC>(QStringLiteral("TumberWrapPopupVC"));
}
