#pragma once

#include <QPointer>
#include <optional>

#include "platform/core/Error.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

// One font of a font catalogue: its thumbnail from the asset server (the font's name drawn in the
// font), a loader image while the thumbnail is on its way, and the font's title.
class FontsVCCVCell : public platform::CollectionViewCell {
  Q_OBJECT
 public:
  static inline const QString reuseIdentifier = QStringLiteral("FontsVCCVCell");

  explicit FontsVCCVCell(QWidget* parent = nullptr);

  QPointer<platform::Label> fontTitleLbl;
  QPointer<platform::ImageView> loaderIcon;
  QPointer<platform::ImageView> thunbnailImage;

  // The thumbnail completion of both catalogue screens: the image when it came, else the loader.
  static void thumbnailLoaded(FontsVCCVCell* cell, const platform::Image& image,
                              const std::optional<platform::Error>& error);

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
