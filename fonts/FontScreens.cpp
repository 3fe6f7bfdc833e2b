/*
 * Maps the identifier "ShareFontVC" to its class in the main storyboard.
 */
#include "fonts/FontScreens.h"

#include "fonts/ShareFontVC.h"
#include "platform/ui/Storyboard.h"

void registerFontScreens() {
  platform::Storyboard::main().registerClass<ShareFontVC>(QStringLiteral("ShareFontVC"));
}
