#pragma once

#include <QPointer>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"

// One texture or gradient of the background panel: its downloaded thumbnail.
class BackgroundImagesCVCell : public platform::CollectionViewCell {
  Q_OBJECT
 public:
  static inline const QString reuseIdentifier = QStringLiteral("BackgroundImagesCVCell");

  explicit BackgroundImagesCVCell(QWidget* parent = nullptr);

  QPointer<platform::ImageView> bgImageView;
};
