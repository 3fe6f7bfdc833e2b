#pragma once

// Registers the catalogue's screens in storyboard "Main": the see-all screen "SeeAllVC" and the
// design popups "PopupVC", "SavePNGPopupVC" and "TumberWrapPopupVC". Safe to call more than once.
void registerCatalogueScreens();
