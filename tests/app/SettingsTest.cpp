// The settings screen in its side menu: the menu button of the catalogue screens, the side the
// menu comes from, its three rows and what each does.
#include <gtest/gtest.h>

#include <QTest>

#include "app/AppScreens.h"
#include "app/NavigationVC.h"
#include "app/SettingsTableViewCell.h"
#include "app/SettingsVC.h"
#include "common/AppVersion.h"
#include "common/SettingsMenu.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/MailComposer.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ReviewPrompt.h"
#include "platform/ui/ShareSheet.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/ShareSheetTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Wait.h"

using platform::UserDefaults;

namespace {

// A catalogue screen with the menu button, as the catalogue tabs have it.
class MenuScreen : public platform::ViewController, public MenuButtonTarget {
 public:
  // The base setup runs first, then the title is set, and only then is the menu button installed
  // as the left bar item that menuButton() reads back.
  void viewDidLoad() override {
    platform::ViewController::viewDidLoad();
    setTitle("Catalogue");
    setupMenuButton(this);
  }
  // The returned screen is kept weakly, so tests can reach it and can also see it vanish once its
  // menu is destroyed.
  void leftBtnPressed() override { lastSettings = openSettingsMenuFrom(this); }
  QPointer<platform::ViewController> lastSettings;
};

// A phone-sized window with the menu screen in a navigation controller.
struct MenuHost {
  // Screens are registered before any screen or navigation controller is built. The window must be
  // key and visible for presentations to appear.
  MenuHost() {
    registerAppScreens();
    screen = new MenuScreen;
    window.setRootViewController(new NavigationVC(screen));
    window.resize(390, 844);
    window.makeKeyAndVisible();
  }
  // Closes any open menu without animation and clears the preferred-languages default, so the next
  // host (including each case of the side test) starts without a language set.
  ~MenuHost() {
    if (screen && screen->presentedViewController()) screen->dismiss(false);
    UserDefaults::standard().removeObject(platform::SideMenuController::kPreferredLanguagesKey);
  }
  platform::Button* menuButton() const {
    // Relies on setupMenuButton having set a left item. The cast yields null when its custom view
    // is not a Button.
    return qobject_cast<platform::Button*>(screen->navigationItem()->leftBarButtonItem()->customView());
  }
  // Taps the menu button and waits for the menu; returns its settings screen.
  SettingsVC* openMenu() {
    // Waits until both the menu and its settings screen have appeared. On timeout it returns null,
    // so the caller's ASSERT_NE stops the test.
    menuButton()->sendTouchUpInside();
    if (!testenv::waitUntil(
            [this] { return menu() && menu()->isAppeared() && settings() && settings()->isAppeared(); }))
      return nullptr;
    return settings();
  }
  platform::SideMenuController* menu() const {
    // The menu is whatever the screen presents, or null when nothing is presented or the presented
    // screen is of another kind.
    return qobject_cast<platform::SideMenuController*>(screen->presentedViewController());
  }
  SettingsVC* settings() const { return qobject_cast<SettingsVC*>(screen->lastSettings.data()); }
  void closeMenu() {
    // Waits until the presentation is fully gone, so a following openMenu starts from a screen
    // that presents nothing.
    screen->dismiss(false);
    testenv::waitUntil([this] { return screen->presentedViewController() == nullptr; });
  }

  platform::Window window;
  // Guarded, because the host never deletes the screen; it belongs to the navigation controller
  // inside the window.
  QPointer<MenuScreen> screen;
};

}  // namespace

// The button is the only left item, 25 by 25, with an image that fills it in both directions.
// Every tap builds a fresh settings screen as the menu's top screen.
TEST(SettingsMenu, MenuButtonOpensANewSettingsScreenInTheSideMenuEachTime) {
  MenuHost host;
  const QList<platform::BarButtonItem*> left = host.screen->navigationItem()->leftBarButtonItems();
  ASSERT_EQ(left.size(), 1);
  platform::Button* button = host.menuButton();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->size(), QSize(25, 25));
  EXPECT_FALSE(button->image(platform::Button::State::Normal).isNull());
  EXPECT_EQ(button->contentHorizontalAlignment(), platform::Button::ContentAlignment::Fill);
  EXPECT_EQ(button->contentVerticalAlignment(), platform::Button::ContentAlignment::Fill);

  SettingsVC* first = host.openMenu();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(host.menu()->menuNavigationController()->topViewController(), first);
  // Taken before closing, so the check after the second open can tell whether the first screen was
  // destroyed or reused.
  const QPointer<SettingsVC> firstWeak(first);
  host.closeMenu();
  SettingsVC* second = host.openMenu();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(firstWeak.isNull()) << "the closed menu took its settings screen with it";
  // Three rows already exist as the screen appears, not later on.
  EXPECT_EQ(second->settingsModal.size(), 3u) << "rows are built before the screen shows";
}

// Only "ar" and "he", alone or with a region subtag, put the menu on the right. "arc" shows that a
// shared prefix is not enough, and "HE" shows the match is case-sensitive.
TEST(SettingsMenu, ComesFromTheRightForArabicAndHebrewOnly) {
  struct Case {
    const char* languages;
    bool left;
  };
  const Case cases[] = {{"ar-SA", false}, {"he", false}, {"he-IL", false}, {"en-US", true},
                        {"fr", true},     {"arc", true}, {"HE", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.languages);
    MenuHost host;
    // The default is set after the host is built and before the menu opens. The previous host's
    // destructor cleared the prior case's value.
    UserDefaults::standard().setString(platform::SideMenuController::kPreferredLanguagesKey, c.languages);
    ASSERT_NE(host.openMenu(), nullptr);
    EXPECT_EQ(host.menu()->leftSide(), c.left);
    const QRect panel = host.menu()->menuPanel()->geometry();
    // QRect::right() is left+width-1, so a right-hand panel flush with a 390-wide window has right
    // 389, and 390-389-1 gives 0.
    EXPECT_EQ(c.left ? panel.left() : host.window.width() - panel.right() - 1, 0)
        << "the panel sits at its edge";
    // One screenshot per side: en-US for the left and ar-SA for the right.
    if (QLatin1String(c.languages) == QLatin1String("en-US"))
      testenv::saveScreen(&host.window, "settings-menu-left");
    if (QLatin1String(c.languages) == QLatin1String("ar-SA"))
      testenv::saveScreen(&host.window, "settings-menu-right");
  }
}

// Each row is 70 high. Its mask starts 0.5 down and is one point shorter than the cell: for a
// 70-high cell it covers 0.5 to 69.5, so adjacent rows leave a one-point gap.
TEST(SettingsScreen, ThreeRowsSeventyPointsHighWithAPointBetweenThemAndAnEmptyFooter) {
  MenuHost host;
  SettingsVC* settings = host.openMenu();
  ASSERT_NE(settings, nullptr);
  platform::TableView* table = settings->tableView;
  ASSERT_EQ(table->numberOfRows(0), 3);
  const QStringList titles = {"Rate us", "Support", "Share App"};
  for (int row = 0; row < 3; ++row) {
    auto* cell = qobject_cast<SettingsTableViewCell*>(table->cellForRow(platform::IndexPath::forRow(row)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->titleLbl->text(), titles[row]) << "untranslated titles show as they are";
    EXPECT_FALSE(cell->iconImageView->image().isNull()) << titles[row].toStdString();
    EXPECT_EQ(table->rectForRow(platform::IndexPath::forRow(row)).height(), 70);
    ASSERT_TRUE(cell->layer().mask().has_value());
    EXPECT_EQ(cell->layer().mask()->frame, QRectF(0, 0.5, cell->width(), cell->height() - 1));
    const SettingCellModal& modal = settings->settingsModal[std::size_t(row)];
    EXPECT_EQ(modal.imageName, titles[row]);
    EXPECT_TRUE(modal.subTitle.isEmpty());
    EXPECT_EQ(modal.iconColor, QColor::fromRgbF(1.0f, 0.357647f, 0.140660f, 1.0f));
  }
  auto* footer = qobject_cast<platform::Label*>(table->footerView(0));
  ASSERT_NE(footer, nullptr);
  EXPECT_EQ(footer->height(), 40);
  // Passes when the footer has no text at all or an empty one.
  EXPECT_FALSE(footer->text().has_value() && !footer->text()->isEmpty());
}

TEST(SettingsScreen, RateUsAsksForTheRatingPrompt) {
  MenuHost host;
  SettingsVC* settings = host.openMenu();
  ASSERT_NE(settings, nullptr);
  // Compared against the count before the tap, so prompts requested by earlier tests do not
  // matter.
  const int before = platform::ReviewPrompt::requestCount();
  settings->tableView->collectionView()->tapItem(platform::IndexPath::forRow(0));
  EXPECT_EQ(platform::ReviewPrompt::requestCount(), before + 1);
  // Any prompt that appeared is declined so it does not stay on screen after the test.
  if (platform::ReviewPrompt* prompt = platform::ReviewPrompt::presentedPrompt()) prompt->notNow();
}

TEST(SettingsScreen, SupportMailsTheSupportAddressOrSaysEmailIsNotSetUp) {
  sharing_test::LauncherScope launcher;
  // Set before the host is built and removed at the end of the test.
  UserDefaults::standard().setString(SettingsVC::kSupportAddressKey, "help@shop.example");
  MenuHost host;
  SettingsVC* settings = host.openMenu();
  ASSERT_NE(settings, nullptr);

  settings->tableView->collectionView()->tapItem(platform::IndexPath::forRow(1));
  ASSERT_TRUE(testenv::waitUntil([] { return platform::MailComposer::presentedComposer() != nullptr; }));
  platform::MailComposer* composer = platform::MailComposer::presentedComposer();
  // The composer must hang off the settings screen, not the menu or the catalogue screen.
  EXPECT_EQ(composer->presentingViewController(), settings);
  EXPECT_EQ(composer->toRecipients(), QStringList{"help@shop.example"});
  EXPECT_EQ(composer->subject(), appVersionDescription());
  EXPECT_EQ(composer->messageBody(), "This information will help us to find your issue.");
  EXPECT_TRUE(composer->isBodyHTML());
  composer->cancel();
  ASSERT_TRUE(testenv::waitUntil([settings] { return settings->presentedViewController() == nullptr; }))
      << "the settings screen closes the composer";
  // Cancelling must hand nothing to the launcher.
  EXPECT_TRUE(launcher->mails.isEmpty());

  launcher->handler.clear();  // no mail application
  settings->tableView->collectionView()->tapItem(platform::IndexPath::forRow(1));
  // With no handler left to send mail, the same tap gives an alert instead of a composer.
  ASSERT_TRUE(testenv::waitUntil([] { return platform::AlertController::presentedAlert() != nullptr; }));
  platform::AlertController* alert = platform::AlertController::presentedAlert();
  EXPECT_EQ(alert->alertTitle(), "Email not setup");
  EXPECT_EQ(alert->message(), "Setup your email first");
  ASSERT_EQ(alert->actions().size(), 1);
  EXPECT_EQ(alert->actions()[0].title(), "Ok");
  alert->triggerAction(QStringLiteral("Ok"));
  EXPECT_TRUE(testenv::waitUntil([] { return platform::AlertController::presentedAlert() == nullptr; }));
  UserDefaults::standard().removeObject(SettingsVC::kSupportAddressKey);
}

TEST(SettingsScreen, ShareAppSharesTheStorePageAddressWhenItIsAURL) {
  // The bundled defaults are checked before any case overrides the store-page key.
  EXPECT_EQ(SettingsVC::supportAddress(), "support@tavrin.app") << "the bundle's default";
  EXPECT_EQ(SettingsVC::storePageAddress(), "https://tavrin.app/");
  sharing_test::LauncherScope launcher;
  MenuHost host;
  SettingsVC* settings = host.openMenu();
  ASSERT_NE(settings, nullptr);
  struct Case {
    QString address;
    bool shares;
  };
  const Case cases[] = {{"https://store.example/apps/tavrin", true}, {"", false}, {"no url here", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address.toStdString());
    // The default changes between taps on the same screen, so the address must be read at tap
    // time.
    UserDefaults::standard().setString(SettingsVC::kStorePageKey, c.address);
    settings->tableView->collectionView()->tapItem(platform::IndexPath::forRow(2));
    // Lets a presentation begin before checking; the cases that share nothing must present nothing
    // at all.
    testenv::drainEvents();
    auto* sheet = qobject_cast<platform::ActivityViewController*>(settings->presentedViewController());
    EXPECT_EQ(sheet != nullptr, c.shares);
    if (!sheet) continue;
    ASSERT_TRUE(testenv::waitUntil([sheet] { return sheet->isAppeared(); }));
    ASSERT_EQ(sheet->activityItems().size(), 1);
    // The only item shared is the address as a URL, not as text.
    EXPECT_EQ(std::get<QUrl>(sheet->activityItems()[0]), QUrl(c.address));
    sheet->cancel();
    // Waits until the sheet is gone, so the next tap can present again.
    ASSERT_TRUE(testenv::waitUntil([settings] { return settings->presentedViewController() == nullptr; }));
  }
  UserDefaults::standard().removeObject(SettingsVC::kStorePageKey);
}
