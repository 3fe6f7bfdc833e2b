#pragma once

// Registers the font screens that storyboard "Main" instantiates by identifier ("ShareFontVC").
void registerFontScreens();
