/*
 * Tests the InspectableStyle accessors that read and write font, text-attribute and shadow
 * properties on Labels and Buttons, directly or by property name. Each test builds a fresh Label
 * or Button. Some run under a ForcedIdiom scope so the idiom-dependent size setters act. Results
 * are checked through the S getters and also through the widget's own font, attributed text or
 * layer. Fonts are compared as whole QFont values, so a setter that drops any attribute fails. The
 * text tests pin down which of underline and letter spacing survives when both are set, and in
 * which order.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QRawFont>

#include "common/InspectableStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Label.h"
#include "tests/support/Idioms.h"

using platform::AttributedString;
using platform::Button;
using platform::DeviceIdiom;
using platform::Font;
using platform::FontRegistry;
using platform::Label;
using platform::UserInterfaceIdiom;
using S = InspectableStyle;

namespace {

using testenv::ForcedIdiom;

// A font family other than the default one, present on every build machine (fonts-dejavu-core).
QString otherFamily() {
  // Returns "DejaVu Serif" only when the font database lists it; otherwise the second family name
  // is returned as it stands.
  for (const QString& family : QFontDatabase::families())
    if (family == "DejaVu Serif") return family;
  return "Liberation Serif";
}

}  // namespace

// On Phone the phone size applies and the tablet size is ignored, so both reads give 20. On Pad
// the phone setter is ignored, so the label keeps its starting 17, and the tablet setter gives 30.
TEST(InspectableStyle, PhoneAndTabletSizesApplyOnlyOnTheirOwnIdiom) {
  struct Case {
    UserInterfaceIdiom idiom;
    double expectedAfterPhoneSize;
    double expectedAfterTabletSize;
  };
  for (const Case& c : {Case{UserInterfaceIdiom::Phone, 20, 20}, Case{UserInterfaceIdiom::Pad, 17, 30}}) {
    // The forced idiom lives for one loop iteration, so every setter call in a case sees that
    // case's idiom.
    ForcedIdiom idiom(c.idiom);
    Label label("Hello");
    Button button;
    button.setTitle("Go");
    // The face name is read before any size change so the later check can show that resizing keeps
    // it; customFontName returns an optional, hence the dereference.
    const QString name = *S::customFontName(label);
    S::setCustomFontSize(label, 20);
    S::setCustomFontSize(button, 20);
    EXPECT_EQ(S::customFontSize(label), c.expectedAfterPhoneSize);
    EXPECT_EQ(*S::customFontName(label), name) << "the size change keeps the face";
    S::setIPadFontSize(label, 30);
    S::setIPadFontSize(button, 30);
    EXPECT_EQ(S::iPadFontSize(label), c.expectedAfterTabletSize);
    // The button's size is read from its title label's font, which is where the setters write for
    // buttons.
    EXPECT_EQ(button.titleLabel()->font().pointSizeF(), c.expectedAfterTabletSize);
  }
}

// Each case pairs a setter with the idiom on which it applies, so the size really changes and the
// other attributes must be carried over.
TEST(InspectableStyle, SizeSettersKeepEveryOtherAttributeOfTheFont) {
  struct Case {
    const char* name;
    UserInterfaceIdiom idiom;
    void (*setLabel)(Label&, double);
    void (*setButton)(Button&, double);
  };
  // Plain function pointers pick the Label and Button overloads of the same setter separately.
  const Case cases[] = {
      {"customFontSize on a phone", UserInterfaceIdiom::Phone, S::setCustomFontSize, S::setCustomFontSize},
      {"iPadFontSize on a tablet", UserInterfaceIdiom::Pad, S::setIPadFontSize, S::setIPadFontSize},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForcedIdiom idiom(c.idiom);
    // Bold and italic by weight and style, not by a style name a lookup could find again.
    QFont styled(otherFamily(), 11);
    // Weight, italic and small caps are set on a non-default family at size 11, so a setter that
    // rebuilt the font from family and size alone would lose them.
    styled.setWeight(QFont::Bold);
    styled.setItalic(true);
    styled.setCapitalization(QFont::SmallCaps);
    Label label("Hello");
    label.setFont(styled);
    Button button;
    button.setTitle("Go");
    button.titleLabel()->setFont(styled);

    c.setLabel(label, 26);
    c.setButton(button, 26);
    // The expected font is the styled one with only its point size changed to 26; QFont equality
    // then compares every other attribute as well.
    QFont expected = styled;
    expected.setPointSizeF(26);
    for (const QFont& font : {label.font(), button.titleLabel()->font()}) {
      EXPECT_EQ(font, expected);
      EXPECT_EQ(font.weight(), QFont::Bold);
      EXPECT_TRUE(font.italic());
      EXPECT_EQ(font.pointSizeF(), 26);
    }
  }
}

TEST(InspectableStyle, FontNameKeepsTheSizeAndAnUnknownNameFallsBackToTheDefaultFont) {
  Label label("Hello");
  label.setFont(Font::systemFont(23));
  S::setCustomFontName(label, otherFamily());
  EXPECT_EQ(label.font().family(), otherFamily());
  EXPECT_EQ(label.font().pointSizeF(), 23);

  // Passing no name is a no-op, not a reset to the default font.
  S::setCustomFontName(label, std::nullopt);
  EXPECT_EQ(label.font().family(), otherFamily()) << "no name changes nothing";

  // An unknown name falls back to the default system font, and customFontName then reports the
  // registry's name for that font rather than the rejected name.
  S::setCustomFontName(label, "NoSuchFont-Regular");
  EXPECT_EQ(label.font(), Font::systemFont());
  EXPECT_EQ(S::customFontName(label), FontRegistry::name(Font::systemFont()));
}

// A PostScript name draws that very face, also where the system holds its family from two foundries
// (the URW fonts come as OpenType and as Type 1 files), and reads back as the same name.
TEST(InspectableStyle, FontNameSelectsTheFaceOfThatPostScriptName) {
  // Each name is checked by resolving the font actually drawn back to a raw font and reading its
  // PostScript name, so a match on the family alone would not pass.
  for (const QString name :
       {"URWBookman-Demi", "NimbusRoman-Bold", "DejaVuSans-Bold", "LiberationSerif-Italic"}) {
    SCOPED_TRACE(name.toStdString());
    Label label("Hello");
    label.setFont(Font::systemFont(23));
    Button button;
    button.setTitle("Go");
    S::setCustomFontName(label, name);
    S::setCustomFontName(button, name);
    for (const QFont& font : {label.font(), button.titleLabel()->font()})
      EXPECT_EQ(FontRegistry::postScriptName(QRawFont::fromFont(font)), name);
    EXPECT_EQ(label.font().pointSizeF(), 23);
    EXPECT_EQ(S::customFontName(label), name);
    EXPECT_EQ(S::customFontName(button), name);
  }
}

// Setting the underline replaces the spaced text, so the kern reads back as 0 afterwards.
TEST(InspectableStyle, LabelUnderlineSetAfterLetterSpacingDropsTheSpacing) {
  Label label("Spaced");
  S::setLetterSpace(label, 2.5);
  EXPECT_EQ(S::letterSpace(label), 2.5);
  S::setUnderline(label, true);
  EXPECT_TRUE(S::underline(label));
  EXPECT_EQ(S::letterSpace(label), 0);
}

// In the opposite order both attributes stay and the plain text is unchanged; clearing the
// underline afterwards is also covered.
TEST(InspectableStyle, LabelLetterSpacingSetAfterUnderlineKeepsTheUnderline) {
  Label label("Spaced");
  S::setUnderline(label, true);
  S::setLetterSpace(label, 1.5);
  EXPECT_TRUE(S::underline(label));
  EXPECT_EQ(S::letterSpace(label), 1.5);
  EXPECT_EQ(label.text(), "Spaced");

  S::setUnderline(label, false);
  EXPECT_FALSE(S::underline(label));
}

// Letter spacing is added to the label's existing attributed text rather than rebuilt from plain
// text, so the red colour at index 2 survives next to the kern of 3.
TEST(InspectableStyle, LetterSpacingKeepsOtherAttributesOfTheLabelsAttributedText) {
  Label label;
  AttributedString text("Red");
  text.addForegroundColor(Qt::red, 0, 3);
  label.setAttributedText(text);
  S::setLetterSpace(label, 3);
  EXPECT_EQ(label.attributedText()->attributesAt(2).foregroundColor, QColor(Qt::red));
  EXPECT_EQ(label.attributedText()->attributesAt(2).kern, 3);
}

TEST(InspectableStyle, SpacingAndUnderlineCoverEveryUnitOfTheText) {
  // The text is 5 UTF-16 units long: e, the combining accent, the two halves of the emoji, and x.
  // The loop checks each unit, including both emoji halves.
  const QString text = QString::fromUtf8("e\u0301\U0001F600x");  // combining mark and an emoji
  Label spaced(text);
  S::setLetterSpace(spaced, 1);
  Label underlined(text);
  S::setUnderline(underlined, true);
  for (int i = 0; i < text.size(); ++i) {
    EXPECT_EQ(spaced.attributedText()->attributesAt(i).kern, 1) << i;
    EXPECT_EQ(underlined.attributedText()->attributesAt(i).underlineStyle, 1) << i;
  }
}

// With no text, underline does nothing and text() stays empty. Letter spacing does create an
// attributed text, but it has no characters.
TEST(InspectableStyle, LabelWithoutTextIgnoresUnderlineAndLetterSpacingGivesAnEmptyText) {
  Label label;
  S::setUnderline(label, true);
  EXPECT_FALSE(label.text().has_value());
  EXPECT_FALSE(S::underline(label));
  EXPECT_EQ(S::letterSpace(label), 0);

  S::setLetterSpace(label, 2);
  ASSERT_TRUE(label.attributedText().has_value());
  EXPECT_EQ(label.text(), QString());
  EXPECT_EQ(S::letterSpace(label), 0) << "an empty text has no first character to carry the kern";
}

// Each setter rebuilds the button title from the plain "Save" title. So spacing 2 is lost when the
// underline is set, and the underline is lost when spacing 4 is set.
TEST(InspectableStyle, ButtonAttributedTitleIsRebuiltFromThePlainTitleSoTheLastOneWins) {
  Button button;
  button.setTitle("Save");
  S::setLetterSpace(button, 2);
  EXPECT_EQ(S::letterSpace(button), 2);
  S::setUnderline(button, true);
  EXPECT_TRUE(S::underline(button));
  EXPECT_EQ(S::letterSpace(button), 0);
  S::setLetterSpace(button, 4);
  EXPECT_FALSE(S::underline(button));
  EXPECT_EQ(S::letterSpace(button), 4);
  EXPECT_EQ(button.attributedTitle(Button::State::Normal)->string(), "Save");
}

// Only a Selected-state title exists. The setters need a Normal-state title, so nothing is created
// and the getters report the defaults.
TEST(InspectableStyle, ButtonWithoutNormalTitleIgnoresTextProperties) {
  Button button;
  button.setTitle("Only selected", Button::State::Selected);
  S::setLetterSpace(button, 2);
  S::setUnderline(button, true);
  EXPECT_FALSE(button.attributedTitle(Button::State::Normal).has_value());
  EXPECT_EQ(S::letterSpace(button), 0);
  EXPECT_FALSE(S::underline(button));
}

// The setter writes the inverse of masksToBounds, while the getter reports whether the opacity is
// above zero. Disabling with opacity 0.5 still reads true, and only opacity 0 reads false.
TEST(InspectableStyle, ShadowEnabledReadsOpacityButWritesClipping) {
  Label label("Shadow");
  S::setShadowOpacity(label, 0.5f);
  S::setShadowEnabled(label, false);
  EXPECT_TRUE(label.layer().masksToBounds());
  EXPECT_TRUE(S::shadowEnabled(label));
  EXPECT_EQ(S::shadowOpacity(label), 0.5f);
  S::setShadowEnabled(label, true);
  EXPECT_FALSE(label.layer().masksToBounds());

  S::setShadowOpacity(label, 0);
  EXPECT_FALSE(S::shadowEnabled(label));
}

// Each shadow setter forwards its value to the layer; a null colour clears it, so the getter
// returns no value.
TEST(InspectableStyle, ShadowPropertiesWriteTheLayer) {
  Button button;
  S::setShadowColor(button, QColor(Qt::blue));
  S::setShadowOffset(button, QSizeF(2, 3));
  S::setShadowRadius(button, 6);
  EXPECT_EQ(button.layer().shadowColor(), QColor(Qt::blue));
  EXPECT_EQ(button.layer().shadowOffset(), QSizeF(2, 3));
  EXPECT_EQ(button.layer().shadowRadius(), 6);
  S::setShadowColor(button, std::nullopt);
  EXPECT_FALSE(S::shadowColor(button).has_value());
}

// A label subclass, as the self-fitting labels are, answers the same names.
class SubclassedLabel : public Label {
 public:
  using Label::Label;
};

// The phone idiom makes customFontSize take effect, so the value read back equals the value
// written.
TEST(InspectableStyle, PropertiesAreSettableByNameOnLabelsTheirSubclassesAndButtons) {
  ForcedIdiom idiom(UserInterfaceIdiom::Phone);
  SubclassedLabel label("By name");
  Button button;
  button.setTitle("By name");
  // Both pointers are cast to QWidget* so the initializer list has one element type and the
  // by-name interface is tested through the base type.
  for (QWidget* w : {static_cast<QWidget*>(&label), static_cast<QWidget*>(&button)}) {
    EXPECT_TRUE(S::setValue(w, "customFontSize", 19.0));
    EXPECT_TRUE(S::setValue(w, "letterSpace", 1.25));
    EXPECT_TRUE(S::setValue(w, "shadowColor", QColor(Qt::green)));
    EXPECT_TRUE(S::setValue(w, "shadowOffset", QSizeF(1, 2)));
    EXPECT_EQ(S::value(w, "customFontSize").toDouble(), 19.0);
    EXPECT_EQ(S::value(w, "letterSpace").toDouble(), 1.25);
    EXPECT_EQ(S::value(w, "shadowColor").value<QColor>(), QColor(Qt::green));
    EXPECT_EQ(S::value(w, "shadowOffset").toSizeF(), QSizeF(1, 2));
  }
  // An unknown property name is refused, and so is any property on a widget that is neither a
  // Label nor a Button.
  EXPECT_FALSE(S::setValue(&label, "cornerRadius", 3.0));
  QWidget plain;
  EXPECT_FALSE(S::setValue(&plain, "underline", true));
}
