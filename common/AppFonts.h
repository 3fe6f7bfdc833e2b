#pragma once

#include <QFont>

// The app's text face, "Poppins-Regular", at `pointSize`; the default interface font
// (platform::Font::systemFont) at that size when Poppins is not registered.
QFont poppinsRegular(double pointSize);

// The one face of screen titles (navigation bars, sheets, popups): the text face in its semibold,
// "Poppins-SemiBold", at `pointSize`; the regular face made semibold when that is not registered.
QFont screenTitleFont(double pointSize);
