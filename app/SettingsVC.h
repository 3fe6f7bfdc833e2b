#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "platform/ui/MailComposer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

// One row of the settings screen.
struct SettingCellModal {
  QColor iconColor;
  QString title;  // also the key of its translation
  QString subTitle;
  QString imageName;
  std::function<void()> selectionCallBack;
};

// The settings screen, shown in the side menu of the catalogue screens: "Rate us" (the rating
// prompt), "Support" (a mail to the support address) and "Share App" (the share sheet with the
// app's store page).
class SettingsVC : public platform::ViewController,
                   public platform::TableViewDataSource,
                   public platform::TableViewDelegate,
                   public platform::MailComposeDelegate {
  Q_OBJECT

 public:
  explicit SettingsVC(QObject* parent = nullptr);

  QPointer<platform::TableView> tableView;
  std::vector<SettingCellModal> settingsModal;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void loadSettingsRows();

  int numberOfRows(platform::TableView* tableView, int section) override;
  platform::TableViewCell* cellForRow(platform::TableView* tableView,
                                      const platform::IndexPath& indexPath) override;
  platform::TableViewCell* settingsCell(platform::TableView* tableView, const platform::IndexPath& indexPath);
  std::optional<double> heightForRow(platform::TableView* tableView,
                                     const platform::IndexPath& indexPath) override;
  std::optional<double> heightForFooter(platform::TableView* tableView, int section) override;
  QWidget* viewForFooter(platform::TableView* tableView, int section) override;
  QWidget* makeFooterLabel();
  void willDisplay(platform::TableView* tableView, platform::TableViewCell* cell,
                   const platform::IndexPath& indexPath) override;
  void applyCellMask(platform::TableViewCell* cell);
  void didSelectRow(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

  void rateApp();
  void openSupportMail();
  void shareApp();
  void mailComposeController(platform::MailComposer* controller, platform::MailComposeResult result,
                             const std::optional<platform::Error>& error) override;

  // Where "Support" mails to and what "Share App" shares: the settings of these keys, else the
  // values the app's bundle information gives under the same names.
  static inline const QString kSupportAddressKey = QStringLiteral("supportEmail");
  static inline const QString kStorePageKey = QStringLiteral("storePageUrl");
  static QString supportAddress();
  static QString storePageAddress();
};
