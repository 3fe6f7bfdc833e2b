#pragma once

#include <QPointer>
#include <optional>

#include "app/SettingsVC.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

// A row of the settings screen: an icon and a title.
class SettingsTableViewCell : public platform::TableViewCell {
  Q_OBJECT
 public:
  explicit SettingsTableViewCell(QWidget* parent = nullptr);

  std::optional<SettingCellModal> viewModal;
  QPointer<platform::View> iconView;
  QPointer<platform::Label> titleLbl;
  QPointer<platform::ImageView> iconImageView;

  void configure(const SettingCellModal& modal);
};
