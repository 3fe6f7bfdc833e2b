#pragma once

#include <QColor>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <optional>

class QWidget;
namespace platform {
class Button;
class Label;
class View;
}  // namespace platform

// Styling that a screen's layout sets on any label or button (subclasses included) by property
// name: a custom font name, phone and tablet font sizes, letter spacing, underline and the layer's
// shadow. Nothing is stored here: every property reads and writes the control's font, its
// (attributed) text or title, or its layer.
class InspectableStyle {
 public:
  // Font. A button acts on its title label.
  static std::optional<QString> customFontName(const platform::Label& label);
  static std::optional<QString> customFontName(const platform::Button& button);
  static void setCustomFontName(platform::Label& label, const std::optional<QString>& name);
  static void setCustomFontName(platform::Button& button, const std::optional<QString>& name);
  static double iPadFontSize(const platform::Label& label);
  static double iPadFontSize(const platform::Button& button);
  // Applied only on a tablet.
  static void setIPadFontSize(platform::Label& label, double size);
  static void setIPadFontSize(platform::Button& button, double size);
  static double customFontSize(const platform::Label& label) { return iPadFontSize(label); }
  static double customFontSize(const platform::Button& button) { return iPadFontSize(button); }
  // Applied only on a phone.
  static void setCustomFontSize(platform::Label& label, double size);
  static void setCustomFontSize(platform::Button& button, double size);

  // Text. A button acts on its title and attributed title for the normal state.
  static double letterSpace(const platform::Label& label);
  static double letterSpace(const platform::Button& button);
  static void setLetterSpace(platform::Label& label, double kern);
  static void setLetterSpace(platform::Button& button, double kern);
  static bool underline(const platform::Label& label);
  static bool underline(const platform::Button& button);
  static void setUnderline(platform::Label& label, bool underline);
  static void setUnderline(platform::Button& button, bool underline);

  // Shadow, on the view's own layer.
  static std::optional<QColor> shadowColor(const platform::View& view);
  static void setShadowColor(platform::View& view, const std::optional<QColor>& color);
  static float shadowOpacity(const platform::View& view);
  static void setShadowOpacity(platform::View& view, float opacity);
  static QSizeF shadowOffset(const platform::View& view);
  static void setShadowOffset(platform::View& view, const QSizeF& offset);
  static double shadowRadius(const platform::View& view);
  static void setShadowRadius(platform::View& view, double radius);
  // Reads whether the shadow has any opacity; writes the layer's clipping (on for false).
  static bool shadowEnabled(const platform::View& view);
  static void setShadowEnabled(platform::View& view, bool enabled);

  // By name, for layouts: "customFontName", "iPadFontSize", "customFontSize", "letterSpace",
  // "underline", "shadowColor", "shadowOpacity", "shadowOffset", "shadowRadius", "shadowEnabled".
  // A colour is a QColor, an offset a QSizeF, a missing font name or colour an invalid QVariant.
  // Returns false (and changes nothing) for an unknown name or a widget that is neither a label nor
  // a button.
  static bool setValue(QWidget* view, const QString& name, const QVariant& value);
  static QVariant value(const QWidget* view, const QString& name);
  static QStringList propertyNames();
};
