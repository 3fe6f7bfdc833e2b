/*
 * Tests the basic widgets and images at the level of painted pixels, geometry and signals. Many
 * tests grab a widget and read colours through `at`, which turns points into pixels at the grab's
 * pixel ratio. Signals are counted with QSignalSpy to tell user actions from programmatic changes.
 * The final tests on View follow the graphics effect the layer installs: it must survive being
 * replaced by another effect, and it must be gone before the View part of the object is destroyed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "platform/core/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextView.h"
#include "tests/support/Wait.h"

using namespace platform;

namespace {

// The colour at (x, y) in points of a grabbed image, whatever its device pixel ratio.
QColor at(const QImage& image, int x, int y) {
  // At pixel ratio 2, point (45, 45) reads pixel (90, 90).
  const qreal r = image.devicePixelRatio();
  return image.pixelColor(int(x * r), int(y * r));
}

}  // namespace

// A 50x50 blue view at (20, 20) on a white host, with a 15-point corner radius, a 4-point red
// border and a shadow 10 points down.
TEST(View, LayerPaintsRoundedClippedBackgroundBorderAndShadow) {
  QWidget host;
  host.resize(100, 100);
  host.setAutoFillBackground(true);
  host.setPalette(QPalette(Qt::white));
  View view(&host);
  view.setGeometry(20, 20, 50, 50);
  view.setBackgroundColor(QColor(Qt::blue));
  view.layer().setCornerRadius(15);
  view.layer().setBorderWidth(4);
  view.layer().setBorderColor(Qt::red);
  view.layer().setShadowOpacity(1);
  view.layer().setShadowOffset(QSizeF(0, 10));
  view.layer().setShadowRadius(2);
  const QImage shot = host.grab().toImage();
  // (45, 45) is the view's centre.
  EXPECT_EQ(at(shot, 45, 45), QColor(Qt::blue));
  // y 21 is 1 point inside the top edge, within the 4-point border.
  EXPECT_EQ(at(shot, 45, 21), QColor(Qt::red)) << "border inside the bounds";
  // (21, 21) lies inside the bounds but outside the 15-point rounded corner, so the host shows
  // through.
  EXPECT_EQ(at(shot, 21, 21), QColor(Qt::white)) << "rounded corner left open";
  // The view ends at y 70; the 10-point shadow offset darkens the host below it.
  EXPECT_LT(at(shot, 45, 75).lightness(), 128) << "shadow below the view, outside its bounds";

  view.layer().setMasksToBounds(true);  // clipping hides the shadow
  EXPECT_EQ(at(host.grab().toImage(), 45, 75), QColor(Qt::white));
  // Half-transparent blue over white gives blue near 255 and red near 128.
  view.setAlpha(0.5f);
  const QColor half = at(host.grab().toImage(), 45, 45);
  EXPECT_NEAR(half.blue(), 255, 2);
  EXPECT_NEAR(half.red(), 128, 3);
}

// A 200x100 image in a 100x100 box. Aspect fit scales it by 0.5 to 100x50 and centres it at y 25.
// Aspect fill scales it by 1, giving 200x100 centred at x -50. Center keeps its size, so it lands
// on the same rectangle.
TEST(ImageView, ContentModesPlaceTheImage) {
  struct Case {
    ImageView::ContentMode mode;
    QRectF rect;
  };
  const QSizeF image(200, 100);
  const QRectF bounds(0, 0, 100, 100);
  for (const Case& c : {Case{ImageView::ContentMode::ScaleToFill, QRectF(0, 0, 100, 100)},
                        Case{ImageView::ContentMode::ScaleAspectFit, QRectF(0, 25, 100, 50)},
                        Case{ImageView::ContentMode::ScaleAspectFill, QRectF(-50, 0, 200, 100)},
                        Case{ImageView::ContentMode::Center, QRectF(-50, 0, 200, 100)}})
    EXPECT_EQ(ImageView::imageRect(image, bounds, c.mode), c.rect) << int(c.mode);
}

// A template image takes the tint and ignores its own black; switched to always-original, it shows
// the black again.
TEST(ImageView, TemplateImagesTakeTheTintColour) {
  QImage pixels(10, 10, QImage::Format_ARGB32);
  pixels.fill(Qt::black);
  ImageView view(Image(pixels, 1.0, Image::RenderingMode::AlwaysTemplate));
  view.resize(10, 10);
  view.setTintColor(QColor(Qt::green));
  EXPECT_EQ(at(view.grab().toImage(), 5, 5), QColor(Qt::green));
  view.setImage(view.image().withRenderingMode(Image::RenderingMode::AlwaysOriginal));
  EXPECT_EQ(at(view.grab().toImage(), 5, 5), QColor(Qt::black));
}

// TAVRIN_RESOURCES names the resources folder; named images are looked up in its "images"
// subfolder by name, without an extension.
TEST(Image, NamedImagesComeFromTheResourcesFolder) {
  QTemporaryDir folder;
  QDir(folder.path()).mkpath("images");
  QImage png(4, 2, QImage::Format_ARGB32);
  png.fill(Qt::red);
  png.save(folder.path() + "/images/dot.png");
  QFile svg(folder.path() + "/images/box.svg");
  ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
  svg.write(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="6"><rect width="10" height="6"/></svg>)");
  svg.close();
  qputenv("TAVRIN_RESOURCES", folder.path().toUtf8());
  EXPECT_EQ(Image::named("dot").size(), QSizeF(4, 2));
  EXPECT_EQ(Image::named("box").size(), QSizeF(10, 6)) << "SVG at its own size in points, rendered denser";
  EXPECT_GT(Image::named("box").scale(), 1);
  EXPECT_TRUE(Image::named("nothing").isNull());
  // A name that climbs out of the folder gives a null image.
  EXPECT_TRUE(Image::named("../images/dot").isNull()) << "names stay inside the resources folder";

  // The densest source wins: a 3x bitmap, a 2x one, a drawing, a plain bitmap.
  struct Case {
    QStringList files;
    qreal scale;
    bool vector;
  };
  // Expected: 3 for a 3x bitmap, 2 for a 2x one, a drawing over a plain bitmap (vector, scale 3),
  // and 1 for a plain bitmap alone.
  for (const Case& c : {Case{{"icon.png", "icon@2x.png", "icon@3x.png"}, 3, false},
                        Case{{"icon.png", "icon@2x.png"}, 2, false}, Case{{"icon.png", "icon.svg"}, 3, true},
                        Case{{"icon.png"}, 1, false}}) {
    // Removes the previous case's files, so each case sees only its own.
    for (const char* old : {"icon.png", "icon@2x.png", "icon@3x.png", "icon.svg"})
      QFile::remove(folder.path() + "/images/" + old);
    for (const QString& file : c.files) {
      if (file.endsWith(".svg")) {
        QFile::copy(folder.path() + "/images/box.svg", folder.path() + "/images/" + file);
      } else {
        const int scale = file.contains("@3x") ? 3 : file.contains("@2x") ? 2 : 1;
        // A bitmap with @Nx is 4x2 pixels times N, so every variant is 4x2 points.
        png.scaled(QSize(4, 2) * scale).save(folder.path() + "/images/" + file);
      }
    }
    const Image icon = Image::named("icon");
    EXPECT_EQ(icon.scale(), c.scale) << c.files.join(", ").toStdString();
    EXPECT_EQ(icon.isVector(), c.vector) << c.files.join(", ").toStdString();
  }
  // Unset so later tests find images in the default place.
  qunsetenv("TAVRIN_RESOURCES");
}

TEST(ImageView, DrawingsAreDrawnAnewAtTheSizeTheyAreShown) {
  // A ring a tenth of the side thick: drawn anew at 200 points it keeps a sharp edge, where its
  // 3x bitmap scaled up would blur it over many pixels.
  const QByteArray svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20"><circle cx="10" cy="10" r="8" fill="none" stroke="black" stroke-width="2"/></svg>)";
  const Image drawing = Image::fromData(svg);
  ASSERT_TRUE(drawing.isVector());
  ImageView view(drawing);
  view.resize(200, 200);
  const QImage shot = view.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  int blurred = 0;
  // Counts partly covered pixels along the middle row, which crosses the ring twice.
  for (int x = 0; x < shot.width(); ++x) {
    const int alpha = qAlpha(shot.pixel(x, shot.height() / 2));
    // An alpha between 16 and 240 counts as a blurred, half-covered pixel.
    if (alpha > 16 && alpha < 240) ++blurred;
  }
  EXPECT_LE(blurred, 8) << "pixels half-covered across the ring's two crossings";
}

// Known symbol names give template images, and an unknown name gives a null image.
TEST(Image, SystemSymbolsAreTemplatesAndUnknownNamesAreNull) {
  for (const char* name :
       {"arrow.backward", "arrow.up.forward.square.fill", "checkmark.circle.fill", "circle"}) {
    const Image image = Image::systemImage(name);
    EXPECT_FALSE(image.isNull()) << name;
    EXPECT_TRUE(image.isTemplate()) << name;
  }
  EXPECT_TRUE(Image::systemImage("no.such.symbol").isNull());
}

TEST(Label, WrapsWithinItsWidthAndFitsItsText) {
  Label label("A fairly long line of text that cannot fit in one hundred points");
  label.setFont(Font::systemFont(14));
  // The height measured with a width of 0 is taken as the height of one line.
  const double oneLine = label.sizeThatFits(0).height();
  label.setNumberOfLines(0);
  const QSizeF wrapped = label.sizeThatFits(100);
  EXPECT_LE(wrapped.width(), 100);
  // Wrapped to 100 points, the text needs more than two lines.
  EXPECT_GT(wrapped.height(), 2 * oneLine);
  label.setNumberOfLines(2);
  // Limited to two lines, the height stays at two lines.
  EXPECT_NEAR(label.sizeThatFits(100).height(), 2 * oneLine, 1);
  label.setNumberOfLines(1);
  label.sizeToFit();
  // One line fitted to its text is one line high and wider than 300 points.
  EXPECT_EQ(label.height(), int(oneLine));
  EXPECT_GT(label.width(), 300);
}

// setFont drops the per-range font of the attributed text but keeps its kerning; setText replaces
// all attributes with plain text.
TEST(Label, PlainTextReplacesAttributesAndFontAppliesToAttributedText) {
  Label label;
  EXPECT_FALSE(label.text().has_value());
  EXPECT_FALSE(label.attributedText().has_value());
  AttributedString text("Hi");
  text.addFont(Font::systemFont(30), 0, 2);
  text.addKern(2, 0, 2);
  label.setAttributedText(text);
  EXPECT_EQ(label.text(), "Hi");
  label.setFont(Font::systemFont(12));
  EXPECT_FALSE(label.attributedText()->attributesAt(0).font.has_value()) << "the label's font now applies";
  EXPECT_EQ(label.attributedText()->attributesAt(1).kern, 2);
  label.setText("Plain");
  EXPECT_EQ(label.attributedText(), AttributedString("Plain"));
}

TEST(Button, StatesFallBackToNormalAndTouchUpInsideNeedsAReleaseInside) {
  Button button(Button::ButtonType::System);
  button.resize(100, 40);
  button.setTitle("Normal");
  button.setTitle("Chosen", Button::State::Selected);
  EXPECT_EQ(button.currentTitle(), "Normal");
  button.setSelected(true);
  EXPECT_EQ(button.currentTitle(), "Chosen");
  // The disabled state has no title of its own, so it falls back to the normal title.
  EXPECT_EQ(button.title(Button::State::Disabled), "Normal");
  button.setTintColor(QColor(Qt::magenta));
  EXPECT_EQ(button.titleColor(Button::State::Normal), QColor(Qt::magenta)) << "system buttons use the tint";

  QSignalSpy taps(&button, &Button::touchUpInside);
  // Of three tries only this click counts: the next press is released at x 150, outside the
  // 100-point button, and the last click hits a disabled button.
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(50, 20));
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(50, 20));
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(150, 20));  // dragged off
  button.setEnabled(false);
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(50, 20));
  EXPECT_EQ(taps.count(), 1);
}

TEST(Slider, UserChangesEmitValuesInTheRangeProgrammaticOnesDoNot) {
  Slider slider;
  slider.resize(228, 31);  // a 200-point track between the thumb's halves
  slider.setMinimumValue(10);
  slider.setMaximumValue(50);
  QSignalSpy changes(&slider, &Slider::valueChanged);
  // 80 is clamped to the maximum 50, and a programmatic change emits nothing.
  slider.setValue(80);
  EXPECT_EQ(slider.value(), 50);
  EXPECT_EQ(changes.count(), 0);
  // Half the thumb is 14 points, so x 64 is 50 points into the 200-point track, a quarter of it:
  // 10 + 0.25 * 40 = 20.
  QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(14 + 50, 15));
  ASSERT_EQ(changes.count(), 1);
  EXPECT_FLOAT_EQ(changes[0][0].toFloat(), 20);
}

TEST(SegmentedControl, ClicksSelectTheSegmentUnderThemAndReportEveryTap) {
  SegmentedControl control({"One", "Two", "Three"});
  control.resize(304, 32);  // three 100-point segments inside a 2-point inset
  QSignalSpy changes(&control, &SegmentedControl::valueChanged);
  // Index 5 does not exist among three segments, so nothing is selected.
  control.setSelectedSegmentIndex(5);
  EXPECT_EQ(control.selectedSegmentIndex(), SegmentedControl::kNoSegment);
  control.setSelectedSegmentIndex(0);
  EXPECT_EQ(changes.count(), 0) << "only the user's taps report";
  struct Tap {
    int x;
    int selected;
  };
  // With the 2-point inset, x 250 falls in segment 2 (202-302), x 150 in segment 1 and x 10 in
  // segment 0; a second tap on segment 1 must still report.
  for (const Tap& tap : {Tap{250, 2}, Tap{150, 1}, Tap{150, 1}, Tap{10, 0}}) {
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(tap.x, 16));
    EXPECT_EQ(control.selectedSegmentIndex(), tap.selected) << tap.x;
  }
  EXPECT_EQ(changes.count(), 4) << "a tap on the selected segment reports too";
  // Replacing the titles changes the number of segments; selection 0 remains valid with one
  // segment.
  control.setTitles({"Only"});
  EXPECT_EQ(control.selectedSegmentIndex(), 0);
  EXPECT_EQ(control.numberOfSegments(), 1);
}

namespace {
// Refuses a lone newline and ends editing instead, and counts every change it is told about.
class OneLineOnly : public TextViewDelegate {
 public:
  bool shouldChangeText(TextView* view, int, int, const QString& replacement) override {
    if (replacement == "\n") {
      view->resignFirstResponder();
      return false;
    }
    return true;
  }
  void textViewDidChange(TextView*) override { ++changes; }
  int changes = 0;
};
}  // namespace

TEST(TextView, DelegateSeesOnlyUserEditsAndMayRefuseThem) {
  TextView view;
  OneLineOnly delegate;
  view.setDelegate(&delegate);
  view.resize(200, 100);
  view.show();
  // Text set by code does not reach the delegate.
  view.setText("Fonts");
  EXPECT_EQ(delegate.changes, 0);
  view.becomeFirstResponder();
  view.editor()->moveCursor(QTextCursor::End);
  QTest::keyClicks(view.editor(), "ab");
  QTest::keyClick(view.editor(), Qt::Key_Return);
  EXPECT_EQ(view.text(), "Fontsab");
  // 'a' and 'b' count as two changes; Return is refused, so it adds neither text nor a count.
  EXPECT_EQ(delegate.changes, 2);
}

// The delegate is weak: a screen destroyed before its text view is dropped, and the user's edits
// go on without asking anybody.
TEST(TextView, DropsADelegateDestroyedBeforeIt) {
  // Being a QObject as well, the delegate has a destroyed signal that can be observed.
  struct Screen : QObject, OneLineOnly {};
  TextView view;
  view.resize(200, 100);
  view.show();
  auto* screen = new Screen;
  view.setDelegate(screen);
  view.becomeFirstResponder();
  delete screen;
  EXPECT_EQ(view.delegate(), nullptr);
  QTest::keyClicks(view.editor(), "ab");
  QTest::keyClick(view.editor(), Qt::Key_Return);
  view.resignFirstResponder();
  // With no delegate left to refuse it, Return inserts a newline.
  EXPECT_EQ(view.text(), "ab\n");
}

TEST(SideMenuController, ArabicAndHebrewOpenFromTheRight) {
  struct Case {
    QStringList languages;
    bool left;
  };
  // Only the first language decides: "ar" or "he" as the whole code or before a '-' opens the menu
  // on the right. "ar" in second place, "arc", uppercase "HE" and an empty list keep it on the
  // left.
  const Case cases[] = {{{"ar-SA", "en"}, false}, {{"he"}, false}, {{"he-IL"}, false},
                        {{"en-US", "ar"}, true},  {{"fr"}, true},  {{"arc"}, true},
                        {{"HE"}, true},           {{}, true}};
  for (const Case& c : cases)
    EXPECT_EQ(SideMenuController::leftSideForLanguages(c.languages), c.left)
        << c.languages.join(",").toStdString();
}

TEST(SideMenuController, ASettingTakesThePlaceOfTheDesktopLanguages) {
  UserDefaults& defaults = UserDefaults::standard();
  // Captured before the setting is written, so the fallback can be compared with it.
  const QStringList desktop = SideMenuController::preferredLanguages();
  // The setting is split at ':', ',' and spaces, and '_' becomes '-': "ar_SA:en, fr" gives ar-SA,
  // en and fr.
  defaults.setString(SideMenuController::kPreferredLanguagesKey, "ar_SA:en, fr");
  EXPECT_EQ(SideMenuController::preferredLanguages(), (QStringList{"ar-SA", "en", "fr"}));
  defaults.setString(SideMenuController::kPreferredLanguagesKey, " , ");
  EXPECT_EQ(SideMenuController::preferredLanguages(), desktop) << "a setting naming none is ignored";
  defaults.removeObject(SideMenuController::kPreferredLanguagesKey);
  EXPECT_EQ(SideMenuController::preferredLanguages(), desktop);
}

TEST(SideMenuController, PresentedMenuSitsAtItsSideOverTheScreen) {
  for (bool left : {true, false}) {
    ViewController host;
    host.view()->resize(400, 600);
    host.view()->show();
    auto* menu = new SideMenuController(new ViewController);
    menu->setLeftSide(left);
    host.present(menu, false);
    ASSERT_TRUE(testenv::waitUntil([menu] { return menu->isAppeared(); }));
    ASSERT_EQ(host.presentedViewController(), menu);
    EXPECT_EQ(menu->view()->geometry(), host.view()->rect());
    // The panel is 300 wide at the view's left or right edge; on the 400-wide view the right one
    // starts at x 100.
    EXPECT_EQ(menu->menuPanel()->geometry(), QRect(left ? 0 : 100, 0, 300, 600));
    // A click beside the panel closes the menu.
    QTest::mouseClick(menu->view(), Qt::LeftButton, {}, QPoint(left ? 350 : 50, 300));
    EXPECT_TRUE(testenv::waitUntil([&] { return host.presentedViewController() == nullptr; }));
  }
}

TEST(View, AnotherGraphicsEffectReplacingTheLayersIsSafe) {
  View view;
  view.resize(40, 40);
  view.setAlpha(0.5f);                                 // installs the layer's effect
  view.setGraphicsEffect(new QGraphicsOpacityEffect);  // deletes it, as a cross-dissolve does
  // Styles the layer while a foreign effect is installed.
  view.layer().setShadowOpacity(0.3f);
  view.setGraphicsEffect(nullptr);
  view.setAlpha(0.4f);  // the layer's effect comes back
  // Setting the alpha again installs the layer's own effect.
  EXPECT_NE(view.graphicsEffect(), nullptr);
  EXPECT_FALSE(view.grab().isNull());
}

// The layer's effect reads the view's layer; QWidget's destructor repaints and deletes the effect
// after the View part of the object is gone. The effect must go while the view is still a View.
TEST(View, LayerEffectGoesBeforeTheViewItReads) {
  QWidget window;
  window.resize(120, 120);
  window.show();
  struct Setup {
    const char* name;
    void (*style)(View&);
  };
  // Each setup makes the view install its effect; the last two also add a plain child widget for
  // the mask or clipping to cover.
  const Setup setups[] = {
      {"shadow", [](View& v) { v.layer().setShadowOpacity(0.5f); }},
      {"transparency", [](View& v) { v.setAlpha(0.5f); }},
      {"mask over a plain widget",
       [](View& v) {
         v.layer().setMask(LayerStyle::Mask{QRectF(0, 0, 10, 10), 4});
         new QWidget(&v);
       }},
      {"rounded clipping of a plain widget",
       [](View& v) {
         v.layer().setCornerRadius(8);
         v.layer().setMasksToBounds(true);
         new QWidget(&v);
       }},
  };
  for (const Setup& setup : setups) {
    SCOPED_TRACE(setup.name);
    auto* view = new View(&window);
    view->setGeometry(10, 10, 60, 60);
    setup.style(*view);
    view->show();
    QGraphicsEffect* effect = view->graphicsEffect();
    ASSERT_NE(effect, nullptr);
    bool viewWasAView = false;
    // When the effect is destroyed, records whether qobject_cast still sees a View; after ~View
    // has run, it would see only a QWidget.
    QObject::connect(effect, &QObject::destroyed,
                     [&viewWasAView, view] { viewWasAView = qobject_cast<View*>(view) != nullptr; });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Paints once through the effect, so deleting it has state to tear down.
    view->repaint();  // painted through the effect once
    delete view;
    EXPECT_TRUE(viewWasAView);
  }
}
