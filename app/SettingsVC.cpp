/*
 * Shows a one-section table of three action rows. loadView builds the table and the grey backdrop,
 * and viewDidLoad then makes this screen the table's data source and delegate. viewWillAppear
 * rebuilds settingsModal and queues a reload. Selecting a row runs its stored callback, which
 * reaches the screen through a guarded pointer. willDisplay masks each cell so the backdrop shows
 * between rows.
 */
#include "app/SettingsVC.h"

#include <QVBoxLayout>

#include "app/SettingsTableViewCell.h"
#include "common/AppVersion.h"
#include "platform/core/Bundle.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/Font.h"
#include "platform/ui/Palette.h"
#include "platform/ui/ReviewPrompt.h"
#include "platform/ui/ShareSheet.h"

namespace {

// Must match between registerCell in loadView and dequeueReusableCell in settingsCell, or the
// static_cast there gets the wrong type.
const QString kCellIdentifier = QStringLiteral("SettingsTableViewCell");
const QColor kBackdropColor(0xe5, 0xe7, 0xeb);
const QColor kIconColor = platform::Palette::settingsIcon();

// A stored user setting wins even when it is empty. Only an absent key falls through to the bundle
// information, and an absent one there gives an empty string.
QString settingOrInfo(const QString& key) {
  if (const std::optional<QString> value = platform::UserDefaults::standard().stringForKey(key))
    return *value;
  return platform::Bundle::infoValue(key).value_or(QString());
}

}  // namespace

SettingsVC::SettingsVC(QObject* parent) : platform::ViewController(parent) {}

QString SettingsVC::supportAddress() { return settingOrInfo(kSupportAddressKey); }

QString SettingsVC::storePageAddress() { return settingOrInfo(kStorePageKey); }

void SettingsVC::loadView() {
  platform::ViewController::loadView();
  tableView = new platform::TableView(view());
  // Kept equal to what heightForRow answers, 70.
  tableView->setRowHeight(70);
  // The one-point gaps between the rows show this colour.
  tableView->setBackgroundColor(kBackdropColor);
  tableView->registerCell<SettingsTableViewCell>(kCellIdentifier);
  // Filling the view's own background lets the 24-point strip above the table show the same
  // backdrop colour.
  QPalette palette = view()->palette();
  palette.setColor(QPalette::Window, kBackdropColor);
  view()->setPalette(palette);
  view()->setAutoFillBackground(true);
  auto* column = zeroMarginColumn(view());
  column->setContentsMargins(0, 24, 0, 0);
  column->addWidget(tableView);
}

void SettingsVC::viewDidLoad() {
  platform::ViewController::viewDidLoad();
  setOverrideUserInterfaceStyle(platform::UserInterfaceStyle::Light);
  // Only valid after loadView, which creates tableView.
  tableView->setDelegate(this);
  tableView->setDataSource(this);
}

void SettingsVC::viewWillAppear(bool animated) {
  platform::ViewController::viewWillAppear(animated);
  loadSettingsRows();
}

void SettingsVC::loadSettingsRows() {
  // Cleared first so each appearance rebuilds the three rows instead of appending another three.
  settingsModal.clear();
  // Captured by the callbacks and the queued reload, which then do nothing once the screen is
  // gone.
  const QPointer<SettingsVC> screen(this);
  auto row = [&](const QString& title, void (SettingsVC::*action)()) {
    // The title doubles as the image name, so the "Rate us" row shows the bundled image "Rate us";
    // the subtitle stays empty.
    settingsModal.push_back({kIconColor, title, QString(), title, [screen, action] {
                               if (screen) (screen->*action)();
                             }});
  };
  row(QStringLiteral("Rate us"), &SettingsVC::rateApp);
  row(QStringLiteral("Support"), &SettingsVC::openSupportMail);
  row(QStringLiteral("Share App"), &SettingsVC::shareApp);
  // Deferred to the main queue, so the reload runs after viewWillAppear has returned.
  platform::MainQueue::async([screen] {
    if (screen) screen->tableView->reloadData();
  });
}

int SettingsVC::numberOfRows(platform::TableView*, int) { return int(settingsModal.size()); }

platform::TableViewCell* SettingsVC::cellForRow(platform::TableView* tableView,
                                                const platform::IndexPath& indexPath) {
  return settingsCell(tableView, indexPath);
}

platform::TableViewCell* SettingsVC::settingsCell(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) {
  auto* cell =
      static_cast<SettingsTableViewCell*>(tableView->dequeueReusableCell(kCellIdentifier, indexPath));
  // The row must be below settingsModal.size(), which is the count numberOfRows reports.
  cell->configure(settingsModal[std::size_t(indexPath.row())]);
  return cell;
}

std::optional<double> SettingsVC::heightForRow(platform::TableView*, const platform::IndexPath&) {
  return 70;
}

std::optional<double> SettingsVC::heightForFooter(platform::TableView*, int) { return 40; }

QWidget* SettingsVC::viewForFooter(platform::TableView*, int) { return makeFooterLabel(); }

QWidget* SettingsVC::makeFooterLabel() {
  auto* label = new platform::Label;
  label->setNumberOfLines(0);
  label->sizeToFit();
  label->setFont(platform::Font::systemFont(11));
  label->setTextAlignment(Qt::AlignCenter);
  label->setTextColor(Qt::gray);
  return label;
}

void SettingsVC::willDisplay(platform::TableView*, platform::TableViewCell* cell,
                             const platform::IndexPath&) {
  applyCellMask(cell);
}

void SettingsVC::applyCellMask(platform::TableViewCell* cell) {
  // Half a point off the top and the bottom of every row: one point between neighbours.
  const QRectF bounds(QPointF(0, 0), QSizeF(cell->size()));
  // For a 70-point cell the mask keeps y 0.5 to 69.5, so neighbouring rows leave a one-point gap.
  cell->layer().setMask(platform::LayerStyle::Mask{bounds.adjusted(0, 0.5, 0, -0.5), 0});
}

void SettingsVC::didSelectRow(platform::TableView*, const platform::IndexPath& indexPath) {
  const std::size_t row = std::size_t(indexPath.row());
  // Out-of-range rows and rows without a callback are ignored.
  if (row < settingsModal.size() && settingsModal[row].selectionCallBack)
    settingsModal[row].selectionCallBack();
}

void SettingsVC::rateApp() { platform::ReviewPrompt::requestReview(); }

void SettingsVC::openSupportMail() {
  // Without a mail account set up, an alert with one OK button is shown instead.
  if (platform::MailComposer::canSendMail()) {
    auto* composer = new platform::MailComposer;
    // The delegate callback, mailComposeController, dismisses the composer.
    composer->setMailComposeDelegate(this);
    composer->setToRecipients({supportAddress()});
    composer->setSubject(appVersionDescription());
    composer->setMessageBody(QStringLiteral("This information will help us to find your issue."), true);
    present(composer, true);
    return;
  }
  auto* alert = new platform::AlertController(
      platform::Bundle::localizedString(QStringLiteral("Email not setup")),
      platform::Bundle::localizedString(QStringLiteral("Setup your email first")),
      platform::AlertController::Style::Alert);
  alert->addAction(platform::AlertAction(platform::Bundle::localizedString(QStringLiteral("Ok")),
                                         platform::AlertAction::Style::Default));
  present(alert, true);
}

void SettingsVC::shareApp() {
  // Strict parsing. A value that does not parse, or parses with no scheme, shows nothing.
  const QUrl url(storePageAddress(), QUrl::StrictMode);
  if (!url.isValid() || url.scheme().isEmpty()) return;
  auto* sheet = new platform::ActivityViewController({url});
  if (platform::DeviceIdiom::isPad()) {
    // The popover points at the row that asked for it; the whole table while that row is not shown.
    QWidget* anchor = tableView;
    // The row is found by its title. cellForRow yields no widget for a row off screen, and then
    // the table stays the anchor.
    for (std::size_t row = 0; row < settingsModal.size(); ++row)
      if (settingsModal[row].title == QStringLiteral("Share App"))
        if (QWidget* cell = tableView->cellForRow(platform::IndexPath::forRow(int(row)))) anchor = cell;
    sheet->setSourceView(anchor);
  }
  present(sheet, true);
}

void SettingsVC::mailComposeController(platform::MailComposer*, platform::MailComposeResult,
                                       const std::optional<platform::Error>&) {
  // Dismisses for every result, sent or not, and whether or not there was an error.
  dismiss(true);
}
