/*
 * Tests the three template popups presented through TemplateOpening: what each button logs and
 * calls, how names and blanks reach the delegate, how a deleted delegate is handled, how
 * thumbnails load, and whether the card layout fits each window size. ThumbnailFolder draws real
 * PNGs into a temporary folder laid out like the remote asset tree, and its file URL becomes the
 * base URL. The popups then load thumbnails from disk, which lets the tests check image sizes and
 * the layout with a loaded image. Every case cancels or clicks its popup and waits for the
 * dismissal before presenting the next one.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "catalogue/PopupVC.h"
#include "catalogue/SavePNGPopupVC.h"
#include "catalogue/TemplateOpening.h"
#include "catalogue/TumberWrapPopupVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/catalogue/OpeningTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"

using namespace openingtest;

namespace {

// A catalogue tree in a temporary folder with one drawn thumbnail per design asked for.
class ThumbnailFolder {
 public:
  // Creates the Thumbnails folder for one design, draws a picture of the given size into it as
  // <number>.png, and returns the folder's base URL so the caller can set it as the BaseURL.
  QString add(const QString& parent, const QString& category, int number, QSize size) {
    const QString folder = QStringLiteral("TemplatesForAllAssets/Templates/%1/%2/Thumbnails")
                               .arg(TemplateOpening::plusForm(parent), TemplateOpening::plusForm(category));
    QDir(dir_.path()).mkpath(folder);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor("#fdf6ec"));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen width scales with the height. A 150-pixel-high image gets a 7.5-pixel stroke.
    painter.setPen(QPen(QColor("#01b27c"), size.height() / 20.0));
    painter.setBrush(QColor("#f6c453"));
    painter.drawEllipse(
        QRectF(image.rect())
            .adjusted(size.width() * 0.2, size.height() * 0.15, -size.width() * 0.2, -size.height() * 0.15));
    painter.setPen(QColor("#22313f"));
    QFont font = painter.font();
    // Font height is one sixth of the image height, so 25 pixels for a 150-pixel image.
    font.setPixelSize(size.height() / 6);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, category);
    painter.end();
    image.save(QDir(dir_.path()).filePath(QStringLiteral("%1/%2.png").arg(folder).arg(number)));
    return baseURL();
  }
  // The trailing '/' lets relative asset paths be appended directly after the file URL.
  QString baseURL() const { return QUrl::fromLocalFile(dir_.path()).toString() + QLatin1Char('/'); }

 private:
  // QTemporaryDir deletes the folder and the drawn files when the ThumbnailFolder goes out of
  // scope.
  QTemporaryDir dir_;
};

// The ASSERT returns from this helper on a null button, so the test records a failure instead of
// crashing on the call below.
void click(platform::Button* button) {
  ASSERT_NE(button, nullptr);
  button->sendTouchUpInside();
}

}  // namespace

// Call strings are method(parent|category|number|url). On PopupVC, Save passes the SVG URL while
// Save PNG passes the thumbnail URL, not the PNG one. The save button on SavePNG and on the wrap
// popup passes the PNG URL. Cancel logs nothing and calls nothing.
TEST(TemplatePopups, EveryActionDismissesLogsItsEventAndCallsItsDelegate) {
  BaseURL base(QStringLiteral("https://assets.example/"));
  ScreenHarness harness(new RecordingScreen);
  RecordingScreen* screen = harness.screen;
  const QString thumb =
      "https://assets.example/TemplatesForAllAssets/Templates/Cut+Files/Real+Estate/Thumbnails/7.png";
  const QString svg =
      "https://assets.example/TemplatesForAllAssets/Templates/Cut+Files/Real+Estate/SVGs/7.svg";
  const QString png =
      "https://assets.example/TemplatesForAllAssets/Templates/Cut+Files/Real+Estate/PNGs/7.png";

  struct Case {
    std::function<TemplateActionPopup*()> present;
    std::function<platform::Button*(TemplateActionPopup*)> button;
    QStringList events;
    QString call;
  };
  const auto popup = [&] {
    return TemplateOpening::presentPopup(screen, screen, "Cut Files", "Real Estate", 7);
  };
  const auto savePNG = [&] {
    return TemplateOpening::presentSavePNGPopup(screen, screen, "Cut Files", "Real Estate", 7);
  };
  const auto wrap = [&] {
    return TemplateOpening::presentTumberWrapPopup(screen, screen, "Cut Files", "Real Estate", 7);
  };
  const Case cases[] = {
      {popup,
       [](auto* p) { return p->savebtn.data(); },
       {"Cut_Files_Real_Estate_Save_SVG"},
       "saveSVG(Cut Files|Real Estate|7|" + svg + ")"},
      {popup,
       [](auto* p) { return static_cast<PopupVC*>(p)->savePNGBtn.data(); },
       {"Cut_Files_Real_Estate_Save_PNG"},
       "saveThumbnail(Cut Files|Real Estate|7|" + thumb + ")"},
      {popup,
       [](auto* p) { return p->editBtn.data(); },
       {"Cut_Files_Real_Estate_Edit"},
       "editDesign(Cut Files|Real Estate|7)"},
      {popup, [](auto* p) { return p->cancelbtn.data(); }, {}, {}},
      {savePNG,
       [](auto* p) { return p->savebtn.data(); },
       {"Cut_Files_Real_Estate_Save_PNG"},
       "savePNG(Cut Files|Real Estate|7|" + png + ")"},
      {savePNG,
       [](auto* p) { return p->editBtn.data(); },
       {"Cut_Files_Real_Estate_Edit"},
       "editPNG(Cut Files|Real Estate|7)"},
      {savePNG, [](auto* p) { return p->cancelbtn.data(); }, {}, {}},
      {wrap,
       [](auto* p) { return p->savebtn.data(); },
       {"Cut_Files_Real_Estate_Save_Wrap"},
       "saveTumberWrap(Cut Files|Real Estate|7|" + png + ")"},
      {wrap, [](auto* p) { return p->cancelbtn.data(); }, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call.toStdString());
    screen->calls.clear();
    AnalyticsLog log;
    // QPointer turns null once the popup is deleted, so the later wait covers both the dismissal
    // and the destruction of the popup.
    QPointer<TemplateActionPopup> shown = c.present();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(waitUntil([&] { return shown->isAppeared(); }));
    click(c.button(shown));
    // The delegate call must already be recorded right after the click, before the dismissal
    // finishes.
    EXPECT_EQ(screen->calls, c.call.isEmpty() ? QStringList() : QStringList{c.call}) << "called at once";
    EXPECT_EQ(log.events(), c.events);
    // A second click while the card fades out does nothing more.
    if (c.button(shown)) click(c.button(shown));
    ASSERT_TRUE(waitUntil([&] { return !screen->presentedViewController() && !shown; }));
    EXPECT_EQ(screen->calls.size(), c.call.isEmpty() ? 0 : 1);
  }
}

// Blanks reach the delegate unchanged but become '_' in the event, so " Cut  Files" and "Real
// Estate " give "_Cut__Files_Real_Estate__Save_SVG".
TEST(TemplatePopups, NamesKeepTheirBlanksAndTheWrapPopupHasNoEditAndClosesOnEscape) {
  BaseURL base(QStringLiteral("https://assets.example/"));
  ScreenHarness harness(new RecordingScreen);
  RecordingScreen* screen = harness.screen;
  AnalyticsLog log;
  PopupVC* popup = TemplateOpening::presentPopup(screen, screen, " Cut  Files", "Real Estate ", 12);
  ASSERT_NE(popup, nullptr);
  click(popup->savebtn);
  // section keeps only the first three '|' fields, so the URL at the end is left out of the
  // comparison.
  EXPECT_EQ(screen->calls.value(0).section('|', 0, 2), "saveSVG( Cut  Files|Real Estate |12");
  EXPECT_EQ(log.events(), QStringList{"_Cut__Files_Real_Estate__Save_SVG"});
  ASSERT_TRUE(waitUntil([&] { return !screen->presentedViewController(); }));

  TumberWrapPopupVC* wrap =
      TemplateOpening::presentTumberWrapPopup(screen, screen, "Tumbler Wrap", "Ombre", 1);
  ASSERT_NE(wrap, nullptr);
  // Calling view() makes sure the buttons are built before they are counted.
  wrap->view();
  EXPECT_EQ(wrap->editBtn, nullptr);
  EXPECT_EQ(wrap->mainView->findChildren<platform::Button*>().size(), 2) << "Save and Cancel only";
  // Escape closes it as Cancel does: no event, no call.
  screen->calls.clear();
  // A fresh log, so the events from the first popup do not count toward the Escape check.
  AnalyticsLog escaped;
  ASSERT_TRUE(waitUntil([&] { return wrap->isAppeared(); }));
  QTest::keyClick(wrap->view(), Qt::Key_Escape);
  ASSERT_TRUE(waitUntil([&] { return !screen->presentedViewController(); }));
  EXPECT_TRUE(escaped.events().isEmpty());
  EXPECT_TRUE(screen->calls.isEmpty());
}

// The presenter stays alive while the delegate is deleted before the click. The event must still
// be logged, and no call reaches any recording screen.
TEST(TemplatePopups, ADelegateThatHasGoneIsNotCalledButTheEventIsLogged) {
  BaseURL base(QStringLiteral("https://assets.example/"));
  ScreenHarness harness(new RecordingScreen);
  auto* gone = new RecordingScreen;
  PopupVC* popup = TemplateOpening::presentPopup(harness.screen, gone, "Monograms", "Classic", 2);
  ASSERT_NE(popup, nullptr);
  delete gone;
  AnalyticsLog log;
  click(popup->savebtn);
  EXPECT_EQ(log.events(), QStringList{"Monograms_Classic_Save_SVG"});
  ASSERT_TRUE(waitUntil([&] { return !harness.screen->presentedViewController(); }));
  EXPECT_TRUE(harness.screen->calls.isEmpty());
}

TEST(TemplatePopups, ThumbnailLoadsIntoTheCardAndABadURLLeavesItEmpty) {
  ThumbnailFolder tree;
  // The base URL returned by add points at the temporary folder, so the popup loads the drawn
  // 150x150 file from disk.
  BaseURL base(tree.add("Cut Files", "Real Estate", 3, QSize(150, 150)));
  ScreenHarness harness(new RecordingScreen);
  RecordingScreen* screen = harness.screen;
  PopupVC* popup = TemplateOpening::presentPopup(screen, screen, "Cut Files", "Real Estate", 3);
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(waitUntil([&] { return !popup->thumbnailImage->image().isNull(); }));
  EXPECT_EQ(popup->thumbnailImage->image().size(), QSizeF(150, 150));
  popup->cancel();
  ASSERT_TRUE(waitUntil([&] { return !harness.screen->presentedViewController(); }));

  // Three URLs that cannot give an image: an empty one, a malformed one with a blank and a bad
  // percent escape, and a file that does not exist.
  for (const QString& url : QStringList{"", "http://exa mple.com/%zz.png", tree.baseURL() + "missing.png"}) {
    auto* empty = new SavePNGPopupVC;
    empty->imageUrl = url;
    harness.screen->present(empty, false);
    ASSERT_TRUE(waitUntil([&] { return empty->isAppeared(); }));
    // Drains events so that any load attempt has finished before the image is checked for being
    // null.
    testenv::drainEvents();
    EXPECT_TRUE(empty->thumbnailImage->image().isNull()) << url.toStdString();
    click(empty->savebtn);  // the actions still work
    ASSERT_TRUE(waitUntil([&] { return !harness.screen->presentedViewController(); }));
  }
}

// Checks five window sizes, each with a forced idiom, against three thumbnail shapes: square
// 150x150, wide 300x150 and tall 150x200. All add calls share one folder, so the last return value
// serves as the base for all three.
TEST(TemplatePopups, CardFitsInsideEveryWindowSize) {
  ThumbnailFolder tree;
  tree.add("Cut Files", "Real Estate", 3, QSize(150, 150));
  tree.add("Tumbler Wrap", "Coffee Lover", 2, QSize(300, 150));
  BaseURL base(tree.add("Insta Post", "Quotes", 4, QSize(150, 200)));
  struct Size {
    QSize window;
    platform::UserInterfaceIdiom idiom;
    QString name;  // screenshot suffix, empty for none
  };
  const Size sizes[] = {
      {{390, 844}, platform::UserInterfaceIdiom::Phone, "phone"},
      {{820, 1180}, platform::UserInterfaceIdiom::Pad, "tablet"},
      {{2560, 1440}, platform::UserInterfaceIdiom::Pad, "desktop"},
      {{1440, 900}, platform::UserInterfaceIdiom::Pad, ""},
      {{360, 520}, platform::UserInterfaceIdiom::Phone, "small"},
  };
  for (const Size& size : sizes) {
    ForcedIdiom idiom(size.idiom);
    ScreenHarness harness(new RecordingScreen, size.window);
    RecordingScreen* screen = harness.screen;
    const std::pair<QString, std::function<TemplateActionPopup*()>> popups[] = {
        {"PopupVC",
         [&] { return TemplateOpening::presentPopup(screen, screen, "Cut Files", "Real Estate", 3); }},
        {"SavePNGPopupVC",
         [&] { return TemplateOpening::presentSavePNGPopup(screen, screen, "Insta Post", "Quotes", 4); }},
        {"TumberWrapPopupVC",
         [&] {
           return TemplateOpening::presentTumberWrapPopup(screen, screen, "Tumbler Wrap", "Coffee Lover", 2);
         }},
    };
    for (const auto& [name, present] : popups) {
      SCOPED_TRACE(
          (name + QString(" in %1x%2").arg(size.window.width()).arg(size.window.height())).toStdString());
      TemplateActionPopup* popup = present();
      ASSERT_NE(popup, nullptr);
      // Also waits for the thumbnail, so the geometry checked below is the layout after the image
      // has loaded.
      ASSERT_TRUE(waitUntil([&] { return popup->isAppeared() && !popup->thumbnailImage->image().isNull(); }));
      const QRect window = harness.window.rect();
      const QRect card = popup->mainView->geometry();
      EXPECT_TRUE(window.contains(card)) << "card " << card.width() << "x" << card.height();
      EXPECT_GE(popup->thumbnailImage->height(), 32);
      // Child geometry is relative to mainView, so children are checked against the card's size
      // placed at the origin.
      const QRect inside = QRect(QPoint(0, 0), card.size());
      for (auto* child : popup->mainView->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(inside.contains(child->geometry())) << child->objectName().toStdString();
      for (auto* button : popup->mainView->findChildren<platform::Button*>())
        EXPECT_GE(button->width(), 80) << button->currentTitle().value_or("").toStdString();
      // Screenshots are saved only for sizes with a name. The 1440x900 case has none and is
      // checked without one.
      if (!size.name.isEmpty()) testenv::saveScreen(&harness.window, name + "-" + size.name);
      popup->cancel();
      ASSERT_TRUE(waitUntil([&] { return !screen->presentedViewController(); }));
    }
  }
}
