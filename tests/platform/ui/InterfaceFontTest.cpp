// Interface text is as many layout pixels in em as it has points, whatever dpi the screen reports
// (the real-window runs include one at a desktop font dpi of 144).
#include <gtest/gtest.h>

#include <QPainterPath>
#include <QTest>
#include <functional>

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

// The cap height of `font`'s face for an em of `em` layout pixels, read from the outline of "H".
double capHeight(QFont font, double em) {
  font.setPixelSize(1000);
  QPainterPath outline;
  outline.addText(0, 0, font, QStringLiteral("H"));
  return outline.boundingRect().height() / 1000 * em;
}

// The height of the dark ink `widget` shows, in layout pixels.
double inkHeight(QWidget* widget) {
  const QImage image = widget->grab().toImage();
  int top = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
    }
  }
  return top < 0 ? 0 : (bottom - top + 1) / image.devicePixelRatio();
}

}  // namespace

TEST(InterfaceFont, EveryTextSurfaceShowsAPointAsALayoutPixel) {
  struct Case {
    const char* name;
    double points;
    std::function<QWidget*(QWidget* parent, const QFont& font)> make;
  };
  const auto label = [](QWidget* parent, const QFont& font) {
    auto* view = new Label(QStringLiteral("H"), parent);
    view->setFont(font);
    return view;
  };
  const auto textView = [](QWidget* parent, const QFont& font) {
    auto* view = new TextView(parent);
    view->setEditable(false);  // no caret beside the letter
    view->setFont(font);
    view->setText(QStringLiteral("H"));
    return view;
  };
  const Case cases[] = {{"label 13 pt", 13, label},
                        {"label 34 pt", 34, label},
                        {"text view 17 pt", 17, textView},
                        {"text view 43 pt", 43, textView}};
  for (const Case& c : cases) {
    Window window;
    window.resize(300, 200);
    const QFont font = Font::systemFont(c.points);
    QWidget* view = c.make(&window, font);
    view->setGeometry(10, 10, 280, 180);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_NEAR(inkHeight(view), capHeight(font, c.points), 1.0)
        << c.name << " at a device pixel ratio of " << window.devicePixelRatioF();
    // Whoever reads the font back gets the size it was given.
    if (auto* shown = qobject_cast<Label*>(view)) EXPECT_EQ(shown->font().pointSizeF(), c.points) << c.name;
    if (auto* shown = qobject_cast<TextView*>(view))
      EXPECT_EQ(shown->font().pointSizeF(), c.points) << c.name;
  }
}
