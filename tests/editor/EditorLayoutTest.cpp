#include <gtest/gtest.h>

#include "platform/canvas/Render.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/TestEnvironment.h"

using namespace editortest;
using platform::UserInterfaceIdiom;

namespace {

const QColor kScreenGrey(242, 242, 247);

QRect inWindow(QWidget* widget) { return QRect(widget->mapTo(widget->window(), QPoint()), widget->size()); }

// The mean colour of the `pixels` of `image`.
QColor meanColor(const QImage& image, const QRect& pixels) {
  double r = 0, g = 0, b = 0;
  qint64 n = 0;
  for (int y = pixels.top(); y <= pixels.bottom(); ++y)
    for (int x = pixels.left(); x <= pixels.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      r += c.red();
      g += c.green();
      b += c.blue();
      ++n;
    }
  return n ? QColor(int(r / n), int(g / n), int(b / n)) : QColor();
}

// Rows of `image` between `top` and `bottom` (points) that are almost wholly the screen's grey:
// an empty band across the window.
int greyRows(const QImage& image, int top, int bottom) {
  const qreal ratio = image.devicePixelRatio();
  int rows = 0;
  for (int y = int(top * ratio); y < int(bottom * ratio) && y < image.height(); ++y) {
    int grey = 0;
    for (int x = 0; x < image.width(); ++x) grey += image.pixelColor(x, y) == kScreenGrey;
    rows += grey > image.width() * 9 / 10;
  }
  return rows;
}

}  // namespace

// The canvas is the largest square between the top bar and the option bar, centred across, with no
// place kept for a panel while none is open. A panel opens beside the canvas where the window has
// the width for it, so the canvas keeps its size, else below it; what the square leaves under it
// is the panels' white place, never an empty grey band. The design keeps its side W throughout.
// The window, as it is shown with and without a panel, is saved as a screenshot.
TEST(EditorLayout, CanvasTakesTheSpaceBetweenTheBarsAndAPanelOpensBesideOrBelowIt) {
  struct Case {
    QSize window;
    UserInterfaceIdiom idiom;
    bool panelBeside;
  };
  const Case cases[] = {
      {{390, 844}, UserInterfaceIdiom::Phone, false}, {{820, 1180}, UserInterfaceIdiom::Pad, false},
      {{1440, 900}, UserInterfaceIdiom::Pad, true},   {{360, 640}, UserInterfaceIdiom::Phone, false},
      {{1200, 900}, UserInterfaceIdiom::Pad, false},  {{1200, 900}, UserInterfaceIdiom::Phone, false}};
  for (const Case& c : cases) {
    ForcedIdiom idiom(c.idiom);
    const QString size = QStringLiteral("%1x%2").arg(c.window.width()).arg(c.window.height());
    const std::string name = size.toStdString() + (c.idiom == UserInterfaceIdiom::Pad ? " pad" : " phone");
    auto harness = openLogo(c.window);
    EditorVC& editor = *harness->editor;
    ASSERT_TRUE(editor.isTemplateLoaded) << name;
    const double w = EditorVC::designCanvasSide();
    const QRect window = harness->window.rect();
    const QRect topBar = inWindow(editor.undoBtn->parentWidget());
    const QRect optionBar = inWindow(editor.editorOptionsContainer);
    EXPECT_EQ(optionBar.bottom(), window.bottom()) << name;
    QWidget* textPanel = editor.textOptionsContainer;

    QRect alone;
    for (const bool panel : {false, true}) {
      const std::string state = name + (panel ? " with the text panel" : " without a panel");
      if (panel) harness->tapCanvas(harness->stickers().back()->center());
      testenv::drainEvents();
      ASSERT_EQ(textPanel->isVisible(), panel) << state;
      const QRect canvas = inWindow(editor.canvasHost);
      EXPECT_EQ(editor.mainView->bounds(), QRectF(0, 0, w, w)) << state;
      EXPECT_EQ(canvas.width(), canvas.height()) << state;
      EXPECT_EQ(editor.canvasHost->contentScale(), canvas.width() / w) << state;
      EXPECT_EQ(canvas.top(), topBar.bottom() + 1) << state;
      EXPECT_LE(std::abs(canvas.left() - (window.width() - canvas.right() - 1)), 1) << state << ": centred";
      const int between = optionBar.top() - canvas.top();
      if (!panel) {
        alone = canvas;
        EXPECT_EQ(canvas.width(), std::min(window.width(), between)) << state << ": nothing kept for a panel";
      } else {
        const QRect shown = inWindow(textPanel);
        EXPECT_TRUE(window.contains(shown)) << state;
        EXPECT_FALSE(shown.intersects(canvas)) << state;
        EXPECT_FALSE(shown.intersects(optionBar)) << state;
        if (c.panelBeside) {
          EXPECT_EQ(canvas, alone) << state << ": the canvas keeps its place";
          EXPECT_EQ(shown.left(), canvas.right() + 1) << state;
        } else {
          EXPECT_EQ(shown.top(), canvas.bottom() + 1) << state;
          EXPECT_EQ(canvas.width(), std::min(window.width(), between - shown.height())) << state;
        }
      }

      const QImage shown = testenv::shownImage(&harness->window);
      testenv::saveScreen(shown, QStringLiteral("editor-%1-%2-%3")
                                     .arg(panel ? "panel" : "alone", size,
                                          c.idiom == UserInterfaceIdiom::Pad ? "pad" : "phone"));
      EXPECT_EQ(greyRows(shown, canvas.bottom() + 1, optionBar.top()), 0) << state << ": a grey band";
      // The canvas shows the whole design, at whatever size: its mean colour is the design's.
      const qreal ratio = shown.devicePixelRatio();
      const QImage drawn = platform::canvas::snapshot(*editor.mainView, 1);
      const QColor design = meanColor(drawn, drawn.rect());
      const QColor onScreen =
          meanColor(shown, QRectF(QPointF(canvas.topLeft()) * ratio, QSizeF(canvas.size()) * ratio).toRect());
      EXPECT_LE(std::abs(design.red() - onScreen.red()) + std::abs(design.green() - onScreen.green()) +
                    std::abs(design.blue() - onScreen.blue()),
                9)
          << state << ": the canvas shows " << onScreen.name().toStdString() << " for "
          << design.name().toStdString();
    }
  }
}
