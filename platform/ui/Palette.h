#pragma once

#include <QColor>

namespace platform {

// Every colour the interface draws in, named by what it is for. Screens and widgets take their
// colours from here rather than writing them out, so one colour has one spelling.
struct Palette {
  // The app's green: buttons, selected options and chips, editor icons.
  static QColor accent() { return QColor(1, 178, 124); }
  // The catalogue screens' green, stored as three-decimal fractions (a hair off `accent`).
  static QColor catalogueAccent() { return QColor::fromRgbF(0.004f, 0.698f, 0.486f, 1.0f); }
  // Behind unselected parent category chips.
  static QColor catalogueAccentWash() { return QColor::fromRgbF(0.004f, 0.698f, 0.486f, 0.1f); }
  // Selected controls, links and the focus ring.
  static QColor tint() { return QColor(0, 122, 255); }
  // The tint a canvas view inherits when no view above it sets one.
  static QColor canvasTint() { return QColor::fromRgbF(0.0f, 0.478f, 1.0f); }
  // Text of plain push buttons in dialogs and sheets.
  static QColor dialogButtonText() { return QColor(0x0a, 0x7a, 0xff); }
  static QColor destructive() { return QColor(255, 59, 48); }
  static QColor visitedLink() { return QColor(88, 86, 214); }
  static QColor errorText() { return QColor(0xc6, 0x28, 0x28); }
  // The settings menu's icons.
  static QColor settingsIcon() { return QColor::fromRgbF(1.0f, 0.357647f, 0.140660f, 1.0f); }

  // Text, darkest first.
  static QColor strongText() { return QColor(28, 28, 30); }
  static QColor shareRowText() { return QColor(0x1c, 0x1c, 0x1e); }
  static QColor fontNameText() { return QColor(30, 30, 30); }
  static QColor primaryText() { return QColor(0x1f, 0x23, 0x29); }
  static QColor parentCategoryText() { return QColor(0x2b, 0x2f, 0x36); }
  static QColor secondaryText() { return QColor(60, 60, 67); }
  static QColor captionText() { return QColor(90, 90, 90); }
  static QColor detailText() { return QColor(0x6c, 0x6c, 0x70); }
  static QColor subtitleText() { return QColor(0x6e, 0x6e, 0x73); }
  // Placeholders, disabled text and the grey activity indicator.
  static QColor placeholderText() { return QColor(142, 142, 147); }
  static QColor activityIndicator() { return placeholderText(); }
  // Unselected tab icons and titles, disabled button tints.
  static QColor inactive() { return QColor(153, 153, 153); }
  static QColor disabledText() { return QColor(174, 174, 178); }
  static QColor disabledControlText() { return QColor(0xa0, 0xa0, 0xa0); }
  static QColor disabledDialogButtonText() { return QColor(0xa0, 0xa0, 0xa8); }
  static QColor disabledTrack() { return QColor(0xb0, 0xb0, 0xb0); }

  // Backgrounds.
  static QColor groupedBackground() { return QColor(242, 242, 247); }
  static QColor alternateBackground() { return QColor(247, 247, 247); }
  static QColor cardBackground() { return QColor(248, 248, 248); }
  static QColor tabBarBackground() { return QColor(249, 249, 249); }
  static QColor alertBackground() { return QColor(250, 250, 250); }
  static QColor toolTipBackground() { return QColor(255, 255, 225); }
  static QColor darkBarBackground() { return QColor(28, 28, 30); }
  static QColor settingsIconBackground() { return QColor(0xf3, 0xf4, 0xf6); }
  static QColor fontPanelBackground() { return QColor(0xf2, 0xf3, 0xf5); }
  static QColor segmentedTrack() { return QColor(0xee, 0xee, 0xef); }
  static QColor sliderTrack() { return QColor(0xe5, 0xe5, 0xea); }
  static QColor shareRowHover() { return QColor(0xe9, 0xe9, 0xee); }
  static QColor shareRowPressed() { return QColor(0xdc, 0xdc, 0xe2); }
  // Bevels of the light style.
  static QColor midlight() { return QColor(229, 229, 234); }
  static QColor mid() { return QColor(199, 199, 204); }

  // Lines and borders.
  static QColor separator() { return QColor(209, 209, 214); }
  static QColor dialogButtonSeparator() { return QColor(0xd0, 0xd0, 0xd4); }
  static QColor tabBarHairline() { return QColor(0, 0, 0, 77); }
  static QColor chipBorder() { return QColor::fromRgbF(232 / 255.0f, 232 / 255.0f, 232 / 255.0f, 1.0f); }
  static QColor thumbnailBorder() { return QColor::fromRgbF(0.869853f, 0.894474f, 0.903473f, 1.0f); }
  static QColor fontCellBorder() { return QColor::fromRgbF(0.77984244f, 0.8101082f, 0.8095843f, 1.0f); }
  static QColor fontRowBorder() { return QColor(0xe3, 0xe5, 0xe8); }
  static QColor exportOptionBorder() { return QColor(224, 224, 224); }
  static QColor nudgeButtonBorder() { return QColor(220, 224, 228); }
  // Around colour swatches and background thumbnails, and the selected segment's outline.
  static QColor swatchBorder() { return QColor(0, 0, 0, 40); }
  static QColor stickerBorder() { return QColor::fromRgbF(2.0 / 3, 2.0 / 3, 2.0 / 3); }

  // Washes laid over content.
  static QColor pressedWash() { return QColor(0, 0, 0, 20); }
  static QColor hoverWash() { return QColor(0, 0, 0, 26); }
  static QColor segmentShadow() { return QColor(0, 0, 0, 20); }
  static QColor thumbShadow() { return QColor(0, 0, 0, 30); }
  static QColor thumbOutline() { return QColor(0, 0, 0, 25); }
  // Dims behind what is presented over a screen, lightest first.
  static QColor progressDim() { return QColor(0, 0, 0, 60); }
  static QColor pickerDim() { return QColor(0, 0, 0, 80); }
  static QColor sheetDim() { return QColor(0, 0, 0, 90); }
  static QColor alertDim() { return QColor(0, 0, 0, 102); }
  static QColor popupDim() { return QColor(0, 0, 0, 110); }
  static QColor cropOutside() { return QColor(0, 0, 0, 150); }
  static QColor progressBox() { return QColor(0, 0, 0, 170); }
  static QColor cropGrid() { return QColor(255, 255, 255, 90); }
};

}  // namespace platform
