/*
 * Builds a settings row once, in the constructor: a 40-point rounded icon tile with a 24-point
 * image centred in it, then the title beside it. configure() refills the same widgets from a
 * SettingCellModal each time the table hands the cell out again.
 */
#include "app/SettingsTableViewCell.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "common/AppFonts.h"
#include "platform/core/Bundle.h"
#include "platform/ui/Palette.h"

SettingsTableViewCell::SettingsTableViewCell(QWidget* parent) : platform::TableViewCell(parent) {
  setBackgroundColor(Qt::white);
  iconView = new platform::View(contentView());
  iconView->setFixedSize(40, 40);
  iconView->layer().setCornerRadius(10);
  iconView->setBackgroundColor(platform::Palette::settingsIconBackground());
  iconImageView = new platform::ImageView(iconView);
  iconImageView->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
  iconImageView->setFixedSize(24, 24);
  auto* centre = new QGridLayout(iconView);
  centre->setContentsMargins(0, 0, 0, 0);
  centre->addWidget(iconImageView, 0, 0, Qt::AlignCenter);

  titleLbl = new platform::Label(contentView());
  titleLbl->setFont(poppinsRegular(13));
  titleLbl->setTextColor(platform::Palette::primaryText());
  // The horizontal Ignored policy keeps a long title from widening the row; it gets only the width
  // the layout gives it.
  titleLbl->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

  auto* row = new QHBoxLayout(contentView());
  row->setContentsMargins(20, 0, 16, 0);
  row->setSpacing(16);
  row->addWidget(iconView, 0, Qt::AlignVCenter);
  // Stretch 1 gives the title all the width left after the tile, the 16-point gap and the margins.
  row->addWidget(titleLbl, 1);
}

void SettingsTableViewCell::configure(const SettingCellModal& modal) {
  viewModal = modal;
  // The title is used as a localisation key; viewModal keeps the untranslated one.
  titleLbl->setText(platform::Bundle::localizedString(modal.title));
  iconImageView->setImage(platform::Image::named(modal.imageName));
  // Reset on every configure, so a reused cell shows square corners whatever radius its layer held
  // before.
  layer().setCornerRadius(0);
}
