#pragma once

#include <QFont>

// The app's text face, "Poppins-Regular", at `pointSize`; the toolkit's default font at that size
// when Poppins is not registered.
QFont poppinsRegular(double pointSize);
