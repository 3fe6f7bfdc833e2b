#include "catalogue/HorizontalCVCell.h"

#include <QGridLayout>

#include "platform/ui/Image.h"

namespace {
constexpr int kThumbnailMargin = 8;
constexpr int kLoaderSide = 28;
}  // namespace

HorizontalCVCell::HorizontalCVCell(QWidget* parent) : platform::CollectionViewCell(parent) {
  layer().setBorderWidth(1);
  layer().setBackgroundColor(Qt::white);
  layer().setMasksToBounds(true);

  auto* grid = new QGridLayout(contentView());
  grid->setContentsMargins(kThumbnailMargin, kThumbnailMargin, kThumbnailMargin, kThumbnailMargin);
  loaderImagerview = new platform::ImageView(platform::Image::named(QStringLiteral("Loader")), contentView());
  loaderImagerview->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
  loaderImagerview->setFixedSize(kLoaderSide, kLoaderSide);
  thumbnailImage = new platform::ImageView(contentView());
  thumbnailImage->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
  thumbnailImage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  grid->addWidget(loaderImagerview, 0, 0, Qt::AlignCenter);
  grid->addWidget(thumbnailImage, 0, 0);
}
