#include <gtest/gtest.h>

#include <QLabel>
#include <QScreen>
#include <QTest>

#include "app/AppDelegate.h"
#include "app/TabbarVC.h"
#include "catalogue/HomeVC.h"
#include "catalogue/HorizontalCVCell.h"
#include "common/AssetBaseURL.h"
#include "editor/EditorVC.h"
#include "export/ExportVC.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ReviewPrompt.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"

namespace {

const QString kSavedFrame = QStringLiteral("WindowFrame Main");

// Waits until every thumbnail shown on `screen` has its image, so a screenshot shows them.
void waitForThumbnails(platform::ViewController* screen) {
  testenv::waitUntil([screen] {
    for (HorizontalCVCell* cell : screen->view()->findChildren<HorizontalCVCell*>())
      if (cell->isVisible() && cell->thumbnailImage && cell->thumbnailImage->image().isNull()) return false;
    return true;
  });
}

// Every row of the export screen's open sheet shows what it draws.
void expectEveryRowPainted(ExportVC* exportScreen, const std::string& name) {
  const QList<platform::CollectionViewCell*> rows = exportScreen->collectionViewExportSetting->visibleCells();
  EXPECT_EQ(rows.size(), 3) << name;
  for (platform::CollectionViewCell* row : rows) EXPECT_TRUE(testenv::showsItsContent(row)) << name;
}

// Every image the app draws itself in `window` (icons, symbols, drawings, snapshots: images of more
// than one pixel per point) has as many pixels as the screen shows it with, or is a drawing redrawn
// at any size: none is a bitmap blown up past its resolution. Pictures from the server, one pixel
// per point, have no denser source and are left out.
void expectSharpImages(QWidget* window, const QString& screen) {
  const qreal ratio = window->devicePixelRatioF();
  for (platform::ImageView* view : window->findChildren<platform::ImageView*>()) {
    if (!view->isVisible() || view->image().isNull() || view->image().isVector() ||
        view->image().scale() <= 1)
      continue;
    const QRectF shown =
        platform::ImageView::imageRect(view->image().size(), view->rect(), view->contentMode());
    const QImage pixels = view->image().qimage();
    EXPECT_GE(pixels.width() + 1, shown.width() * ratio)
        << screen.toStdString() << ": " << view->objectName().toStdString() << " in "
        << (view->parentWidget() ? view->parentWidget()->metaObject()->className() : "") << ", "
        << pixels.width() << " pixels shown " << shown.width() << " points wide";
  }
}

}  // namespace

// The app as a user meets it in a phone-sized, a tablet-sized and a desktop-sized window, and in the
// smallest and a maximised one: home,
// a logo in the editor with its text panel open, both export sheets with every row painted, and
// home again after Back with its bar and title.
TEST(DesktopWindow, HomeEditorAndExportSheetsAtPhoneTabletAndDesktopSizes) {
  struct Case {
    QSize size;
    platform::UserInterfaceIdiom idiom;
    const char* name;
  };
  const Case cases[] = {{{390, 844}, platform::UserInterfaceIdiom::Phone, "390x844"},
                        {{820, 1180}, platform::UserInterfaceIdiom::Pad, "820x1180"},
                        {{1440, 900}, platform::UserInterfaceIdiom::Pad, "1440x900"},
                        {{360, 640}, platform::UserInterfaceIdiom::Phone, "360x640"},
                        {{2560, 1440}, platform::UserInterfaceIdiom::Pad, "2560x1440"}};
  const auto idiomBefore = platform::DeviceIdiom::forced();
  platform::Appearance::applyLight();
  for (const Case& c : cases) {
    const std::string name = c.name;
    platform::DeviceIdiom::setForced(c.idiom);
    platform::UserDefaults::standard().removeObject(kSavedFrame);
    resetAssetBaseURL();
    AppDelegate delegate;
    ASSERT_TRUE(delegate.application(QVariantMap()));
    platform::Window* window = delegate.window();
    // Where a maximised window lies: all of it on the screen, so the screen shows all of it.
    window->setGeometry(QRect(window->screen()->availableGeometry().topLeft(), c.size));
    ASSERT_TRUE(testenv::waitUntil([] { return assetBaseURL().has_value(); }));
    auto* tabbar = dynamic_cast<TabbarVC*>(window->rootViewController());
    ASSERT_NE(tabbar, nullptr);
    platform::NavigationController* nav = apptest::tab(tabbar, 0);
    HomeVC* home = apptest::home(tabbar);
    ASSERT_NE(home, nullptr);
    waitForThumbnails(home);
    testenv::saveScreen(window, QStringLiteral("app-home-%1").arg(c.name));
    expectSharpImages(window, QStringLiteral("home ") + c.name);

    home->editTemplate(QStringLiteral("Logos"), QStringLiteral("Badges"), 1);
    EditorVC* editor = apptest::waitForTop<EditorVC>(nav);
    ASSERT_NE(editor, nullptr) << name;
    ASSERT_TRUE(testenv::waitUntil([editor] { return editor->isTemplateLoaded; })) << name;
    editor->addText();
    EXPECT_TRUE(editor->textOptionsContainer->isVisible()) << name;
    testenv::saveScreen(window, QStringLiteral("app-editor-text-panel-%1").arg(c.name));
    expectSharpImages(window, QStringLiteral("editor ") + c.name);

    editor->openExport();
    ExportVC* exportScreen = apptest::waitForTop<ExportVC>(nav);
    ASSERT_NE(exportScreen, nullptr) << name;
    // The rating prompt (a shadowed card) may be painted over the new screen first, as in use.
    testenv::shownImage(window);
    if (platform::ReviewPrompt* prompt = platform::ReviewPrompt::presentedPrompt()) prompt->notNow();
    exportScreen->showFormatSheet();
    testenv::saveScreen(window, QStringLiteral("app-export-format-sheet-%1").arg(c.name));
    expectSharpImages(window, QStringLiteral("export ") + c.name);
    expectEveryRowPainted(exportScreen, name + " formats");
    exportScreen->closeBottomSheet();
    exportScreen->showQualitySheet();
    testenv::saveScreen(window, QStringLiteral("app-export-quality-sheet-%1").arg(c.name));
    expectEveryRowPainted(exportScreen, name + " qualities");
    exportScreen->closeBottomSheet();

    // Back twice: the editor hid the bar; home shows it again, with its title.
    exportScreen->leftBtnPressed();
    ASSERT_EQ(apptest::waitForTop<EditorVC>(nav), editor) << name;
    editor->backBtnPressed();
    ASSERT_EQ(apptest::waitForTop<HomeVC>(nav), home) << name;
    EXPECT_FALSE(nav->isNavigationBarHidden()) << name;
    EXPECT_TRUE(nav->navigationBar()->isVisible()) << name;
    EXPECT_EQ(nav->navigationBar()->titleLabel()->text(), QStringLiteral("Home")) << name;
    EXPECT_TRUE(testenv::showsItsContent(nav->navigationBar()->titleLabel())) << name;
    testenv::saveScreen(window, QStringLiteral("app-home-after-back-%1").arg(c.name));
  }
  platform::UserDefaults::standard().removeObject(kSavedFrame);
  platform::DeviceIdiom::setForced(idiomBefore);
}
