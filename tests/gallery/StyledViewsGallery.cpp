// Pictures of labels and buttons styled by property name, and of corner views.
#include <gtest/gtest.h>

#include "common/CornerView.h"
#include "common/InspectableStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/support/TestEnvironment.h"

// Each label and button gets its look by property name through InspectableStyle. The page is then
// shown and saved as a picture.
TEST(StyledViewsGallery, LabelsButtonsAndCornerViews) {
  QWidget page;
  page.resize(390, 330);
  page.setAutoFillBackground(true);
  page.setPalette(QPalette(QColor(0xf2, 0xf2, 0xf7)));

  auto* heading = new platform::Label("Poppins 24, spacing 2", &page);
  heading->setGeometry(20, 20, 350, 36);
  // Property names are plain strings looked up at run time, so a misspelled name is not caught at
  // compile time.
  InspectableStyle::setValue(heading, "customFontName", QString("Poppins-Regular"));
  InspectableStyle::setValue(heading, "customFontSize", 24.0);
  InspectableStyle::setValue(heading, "letterSpace", 2.0);

  auto* underlined = new platform::Label("Underlined after spacing", &page);
  underlined->setGeometry(20, 64, 350, 30);
  // Spacing and underline are both set on this label, so the picture shows the two combined.
  InspectableStyle::setValue(underlined, "letterSpace", 4.0);
  InspectableStyle::setValue(underlined, "underline", true);

  auto* shadowed = new platform::Label("Shadowed label", &page);
  shadowed->setGeometry(20, 100, 350, 36);
  InspectableStyle::setValue(shadowed, "customFontSize", 22.0);
  InspectableStyle::setValue(shadowed, "shadowColor", QColor(0, 0, 0));
  InspectableStyle::setValue(shadowed, "shadowOpacity", 0.5f);
  InspectableStyle::setValue(shadowed, "shadowOffset", QSizeF(2, 3));
  InspectableStyle::setValue(shadowed, "shadowRadius", 2.0);

  auto* button = new platform::Button(&page);
  button->setTitle("Spaced button");
  // The button's own fill, corner and size come from its API. Only the letter spacing goes through
  // InspectableStyle.
  button->setBackgroundColor(QColor::fromRgbF(0.004f, 0.698f, 0.486f));
  button->layer().setCornerRadius(10);
  button->setGeometry(20, 150, 230, 44);
  InspectableStyle::setValue(button, "letterSpace", 3.0);

  auto* linkButton = new platform::Button(platform::Button::ButtonType::System, &page);
  linkButton->setTitle("Underlined");
  linkButton->setGeometry(260, 150, 110, 44);
  InspectableStyle::setValue(linkButton, "underline", true);

  int x = 20;
  for (double radius : {0.0, 10.0, 30.0}) {
    auto* corner = new CornerView(&page);
    corner->setGeometry(x, 215, 100, 80);
    corner->setBackgroundColor(QColor(0x5e, 0x5c, 0xe6));
    // The radius is set as a named property rather than through a setter. The three views sit at x
    // = 20, 140 and 260, with 0, 10 and 30 as their radii.
    corner->setProperty("cornerRadius", radius);
    auto* inner = new platform::View(corner);  // clipped by the rounded corners
    inner->setGeometry(0, 0, 100, 30);
    inner->setBackgroundColor(QColor(0xff, 0xcc, 0x00));
    x += 120;
  }
  // The page is shown before saving, so the children are laid out and painted when the picture is
  // taken.
  page.show();
  testenv::saveScreen(&page, "common_styled_views");
}
