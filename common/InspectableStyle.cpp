/*
 * Reads and writes a fixed set of styling properties on labels and buttons, and turns each one
 * into a change to the control's font, its attributed text or title, or its layer. Font properties
 * on a button go through its title label, and text properties go through its normal-state title.
 * The name-based entry points setValue and value look the property up in a static table of
 * Accessor records. Each record holds label and button readers and writers that convert between
 * QVariant and the typed static methods. A widget is matched as a Label first, then as a Button,
 * and nothing else is styled.
 */
#include "common/InspectableStyle.h"

#include <QHash>
#include <functional>

#include "platform/ui/Button.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Label.h"

using platform::AttributedString;
using platform::Button;
using platform::Font;
using platform::FontRegistry;
using platform::Label;
using platform::View;

namespace {

// A font looked up by name and size; when no font has the name the control gets the default
// interface font at its standard size (not the size asked for), so a misspelt name stays visible.
QFont lookUpFont(const QString& name, double size) {
  if (auto font = FontRegistry::named(name, size)) return *font;
  return Font::systemFont();
}

void setFontName(Label* label, const std::optional<QString>& name) {
  // A missing label or name leaves the font as it is; otherwise the label's current point size
  // carries over to the new face, so a 14-point label stays at 14 points.
  if (!label || !name) return;
  label->setFont(lookUpFont(*name, label->font().pointSizeF()));
}

// Only the size changes: a font made bold or italic by weight or style keeps it.
void setFontSize(Label* label, double size) {
  if (!label) return;
  label->setFont(Font::withSize(label->font(), size));
}

double kernAtStart(const std::optional<AttributedString>& text) {
  if (!text || text->isEmpty()) return 0;
  // Only the first character's kern is read: a label with kern 2 on its first character and 0
  // elsewhere reports 2, and a missing kern reads as 0.
  return text->attributesAt(0).kern.value_or(0);
}

bool underlinedAtStart(const std::optional<AttributedString>& text) {
  if (!text || text->isEmpty()) return false;
  // Only the underline style value 1, the value underlined() writes, counts as underlined.
  return text->attributesAt(0).underlineStyle == 1;
}

// A fresh attributed text of `plain` with nothing but the underline style (or none).
AttributedString underlined(const QString& plain, bool underline) {
  // The text is built from plain text, so every earlier attribute, kern included, is gone, and
  // setting underline after letter space loses the spacing.
  AttributedString text(plain);
  if (underline)
    text.addUnderlineStyle(1, 0, text.length());
  else
    text.removeAttribute(AttributedString::Key::UnderlineStyle, 0, text.length());
  return text;
}

}  // namespace

std::optional<QString> InspectableStyle::customFontName(const Label& label) {
  // The result is none when FontRegistry has no name for the label's current font.
  return FontRegistry::name(label.font());
}

std::optional<QString> InspectableStyle::customFontName(const Button& button) {
  if (!button.titleLabel()) return std::nullopt;
  return FontRegistry::name(button.titleLabel()->font());
}

void InspectableStyle::setCustomFontName(Label& label, const std::optional<QString>& name) {
  setFontName(&label, name);
}

void InspectableStyle::setCustomFontName(Button& button, const std::optional<QString>& name) {
  setFontName(button.titleLabel(), name);
}

double InspectableStyle::iPadFontSize(const Label& label) { return label.font().pointSizeF(); }

double InspectableStyle::iPadFontSize(const Button& button) {
  // A button without a title label reports 17 points.
  return button.titleLabel() ? button.titleLabel()->font().pointSizeF() : 17;
}

void InspectableStyle::setIPadFontSize(Label& label, double size) {
  // On a phone or any other idiom the call does nothing, so a layout can set both sizes and only
  // the one for the current idiom applies.
  if (platform::DeviceIdiom::current() == platform::UserInterfaceIdiom::Pad) setFontSize(&label, size);
}

void InspectableStyle::setIPadFontSize(Button& button, double size) {
  if (platform::DeviceIdiom::current() == platform::UserInterfaceIdiom::Pad)
    setFontSize(button.titleLabel(), size);
}

void InspectableStyle::setCustomFontSize(Label& label, double size) {
  // This is the phone counterpart of setIPadFontSize; on a tablet the size is ignored.
  if (platform::DeviceIdiom::current() == platform::UserInterfaceIdiom::Phone) setFontSize(&label, size);
}

void InspectableStyle::setCustomFontSize(Button& button, double size) {
  if (platform::DeviceIdiom::current() == platform::UserInterfaceIdiom::Phone)
    setFontSize(button.titleLabel(), size);
}

double InspectableStyle::letterSpace(const Label& label) { return kernAtStart(label.attributedText()); }

double InspectableStyle::letterSpace(const Button& button) {
  // A button without a normal-state title reports 0, even if it has an attributed title.
  if (!button.title(Button::State::Normal)) return 0;
  return kernAtStart(button.attributedTitle(Button::State::Normal));
}

void InspectableStyle::setLetterSpace(Label& label, double kern) {
  // Keeps every attribute already there; a label without any text gets an empty attributed text.
  AttributedString text = label.attributedText().value_or(AttributedString(QString()));
  // An empty text has length 0, so no kern is stored and letterSpace still reads 0 afterwards.
  text.addKern(kern, 0, text.length());
  label.setAttributedText(text);
}

void InspectableStyle::setLetterSpace(Button& button, double kern) {
  const std::optional<QString> title = button.title(Button::State::Normal);
  if (!title) return;
  // The title is built from plain text, so on a button an underline set earlier is dropped, while
  // on a label it is kept.
  AttributedString text(*title);
  text.addKern(kern, 0, text.length());
  button.setAttributedTitle(text, Button::State::Normal);
}

bool InspectableStyle::underline(const Label& label) { return underlinedAtStart(label.attributedText()); }

bool InspectableStyle::underline(const Button& button) {
  return underlinedAtStart(button.attributedTitle(Button::State::Normal));
}

void InspectableStyle::setUnderline(Label& label, bool underline) {
  const std::optional<QString> text = label.text();
  // A label with no text is left untouched.
  if (!text) return;
  label.setAttributedText(underlined(*text, underline));
}

void InspectableStyle::setUnderline(Button& button, bool underline) {
  const std::optional<QString> title = button.title(Button::State::Normal);
  if (!title) return;
  button.setAttributedTitle(underlined(*title, underline), Button::State::Normal);
}

std::optional<QColor> InspectableStyle::shadowColor(const View& view) { return view.layer().shadowColor(); }

void InspectableStyle::setShadowColor(View& view, const std::optional<QColor>& color) {
  view.layer().setShadowColor(color);
}

float InspectableStyle::shadowOpacity(const View& view) { return view.layer().shadowOpacity(); }

void InspectableStyle::setShadowOpacity(View& view, float opacity) { view.layer().setShadowOpacity(opacity); }

QSizeF InspectableStyle::shadowOffset(const View& view) { return view.layer().shadowOffset(); }

void InspectableStyle::setShadowOffset(View& view, const QSizeF& offset) {
  view.layer().setShadowOffset(offset);
}

double InspectableStyle::shadowRadius(const View& view) { return view.layer().shadowRadius(); }

void InspectableStyle::setShadowRadius(View& view, double radius) { view.layer().setShadowRadius(radius); }

bool InspectableStyle::shadowEnabled(const View& view) { return view.layer().shadowOpacity() > 0; }

void InspectableStyle::setShadowEnabled(View& view, bool enabled) { view.layer().setMasksToBounds(!enabled); }

namespace {

std::optional<QString> optionalText(const QVariant& value) {
  // An invalid or null QVariant maps to none, which is how a layout clears a font name or a
  // colour.
  if (!value.isValid() || value.isNull()) return std::nullopt;
  return value.toString();
}

std::optional<QColor> optionalColor(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return std::nullopt;
  return value.value<QColor>();
}

QVariant variantOf(const std::optional<QString>& text) { return text ? QVariant(*text) : QVariant(); }
QVariant variantOf(const std::optional<QColor>& color) { return color ? QVariant(*color) : QVariant(); }

// One entry of the name table: how to read and write the property on a label, a button and a view.
struct Accessor {
  std::function<QVariant(const Label&)> readLabel;
  std::function<QVariant(const Button&)> readButton;
  std::function<void(Label&, const QVariant&)> writeLabel;
  std::function<void(Button&, const QVariant&)> writeButton;
};

// Properties that read and write the same way on both classes.
template <typename Read, typename Write>
Accessor both(Read read, Write write) {
  // The generic lambdas passed in are instantiated once for Label and once for Button; the shadow
  // entries take View, which both controls are passed as.
  return {[read](const Label& l) { return QVariant::fromValue(read(l)); },
          [read](const Button& b) { return QVariant::fromValue(read(b)); },
          [write](Label& l, const QVariant& v) { write(l, v); },
          [write](Button& b, const QVariant& v) { write(b, v); }};
}

using S = InspectableStyle;

const QHash<QString, Accessor>& table() {
  // The table is built once, on first use; its keys must match propertyNames(), which lists them
  // separately.
  static const QHash<QString, Accessor> accessors = {
      {"customFontName",
       {[](const Label& l) { return variantOf(S::customFontName(l)); },
        [](const Button& b) { return variantOf(S::customFontName(b)); },
        [](Label& l, const QVariant& v) { S::setCustomFontName(l, optionalText(v)); },
        [](Button& b, const QVariant& v) { S::setCustomFontName(b, optionalText(v)); }}},
      {"iPadFontSize", both([](const auto& c) { return S::iPadFontSize(c); },
                            [](auto& c, const QVariant& v) { S::setIPadFontSize(c, v.toDouble()); })},
      {"customFontSize", both([](const auto& c) { return S::customFontSize(c); },
                              [](auto& c, const QVariant& v) { S::setCustomFontSize(c, v.toDouble()); })},
      {"letterSpace", both([](const auto& c) { return S::letterSpace(c); },
                           [](auto& c, const QVariant& v) { S::setLetterSpace(c, v.toDouble()); })},
      {"underline", both([](const auto& c) { return S::underline(c); },
                         [](auto& c, const QVariant& v) { S::setUnderline(c, v.toBool()); })},
      {"shadowColor", both([](const View& c) { return variantOf(S::shadowColor(c)); },
                           [](View& c, const QVariant& v) { S::setShadowColor(c, optionalColor(v)); })},
      {"shadowOpacity", both([](const View& c) { return S::shadowOpacity(c); },
                             [](View& c, const QVariant& v) { S::setShadowOpacity(c, v.toFloat()); })},
      {"shadowOffset", both([](const View& c) { return S::shadowOffset(c); },
                            [](View& c, const QVariant& v) { S::setShadowOffset(c, v.toSizeF()); })},
      {"shadowRadius", both([](const View& c) { return S::shadowRadius(c); },
                            [](View& c, const QVariant& v) { S::setShadowRadius(c, v.toDouble()); })},
      {"shadowEnabled", both([](const View& c) { return S::shadowEnabled(c); },
                             [](View& c, const QVariant& v) { S::setShadowEnabled(c, v.toBool()); })},
  };
  return accessors;
}

}  // namespace

bool InspectableStyle::setValue(QWidget* view, const QString& name, const QVariant& value) {
  const auto it = table().find(name);
  if (it == table().end()) return false;
  // Label is tried first, so a widget that is both gets the label writer; a known name on any
  // other widget returns false.
  if (auto* label = qobject_cast<Label*>(view)) {
    it->writeLabel(*label, value);
    return true;
  }
  if (auto* button = qobject_cast<Button*>(view)) {
    it->writeButton(*button, value);
    return true;
  }
  return false;
}

QVariant InspectableStyle::value(const QWidget* view, const QString& name) {
  const auto it = table().find(name);
  if (it == table().end()) return QVariant();
  // This mirrors setValue: label first, then button, and an invalid QVariant otherwise.
  if (auto* label = qobject_cast<const Label*>(view)) return it->readLabel(*label);
  if (auto* button = qobject_cast<const Button*>(view)) return it->readButton(*button);
  return QVariant();
}

QStringList InspectableStyle::propertyNames() {
  // These are the same ten names as the table's keys; adding a property means adding it in both
  // places.
  return {"customFontName", "iPadFontSize",  "customFontSize", "letterSpace",  "underline",
          "shadowColor",    "shadowOpacity", "shadowOffset",   "shadowRadius", "shadowEnabled"};
}
