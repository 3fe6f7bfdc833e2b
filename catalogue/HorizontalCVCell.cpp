/*
 * Builds the design thumbnail cell and runs one thumbnail request for it at a time. The
 * constructor puts a fixed-size loader image and the thumbnail into the same grid cell.
 * loadThumbnail resets the cell, drops any earlier request, and asks the shared image loader for
 * the new thumbnail. The caller's function pointer receives the result. SeeAllVC passes that
 * result back to showThumbnail, which swaps the loader for the image.
 */
#include "catalogue/HorizontalCVCell.h"

#include <QGridLayout>

#include "catalogue/TemplateOpening.h"
#include "common/AssetBaseURL.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Palette.h"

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
  // The Ignored policy lets the image scale to whatever space the grid gives it, so a large
  // thumbnail cannot grow the cell to its natural size.
  thumbnailImage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  // Both views share grid cell (0,0). The loader sits centred at 28×28, and the thumbnail spans
  // the whole cell inside the 8-point margins.
  grid->addWidget(loaderImagerview, 0, 0, Qt::AlignCenter);
  grid->addWidget(thumbnailImage, 0, 0);
}

void HorizontalCVCell::loadThumbnail(const std::optional<ParentCategory>& parentCategory,
                                     const std::optional<Category>& subCategory, int templateNumb,
                                     ThumbnailLoaded loaded) {
  platform::ImageLoader& loader = platform::ImageLoader::shared();
  // The reused cell's former request, if any, must not land on this item.
  loader.cancel(thumbnailImage);
  // Clearing before the request keeps a reused cell from showing the previous item's picture while
  // this one loads.
  thumbnailImage->setImage(platform::Image());
  loaderImagerview->show();

  // Without both categories or a URL, no request is made, and the cell stays cleared with the
  // loader showing.
  if (parentCategory && subCategory) {
    const std::optional<QString> url =
        TemplateOpening::thumbnailURL(QString::fromStdString(parentCategory->categoryName),
                                      QString::fromStdString(subCategory->catName), templateNumb);
    if (url) {
      // The QPointer becomes null if the cell is destroyed before the image arrives. The
      // completion is then dropped instead of being handed a dangling cell.
      const QPointer<HorizontalCVCell> held(this);
      loader.setImage(thumbnailImage, assetURL(*url).value_or(QUrl()), false,
                      [held, loaded](const platform::Image& image,
                                     const std::optional<platform::Error>& error, const QUrl&) {
                        if (held) loaded(image, error, held);
                      });
    }
  }
  // The corner radius and border are applied on every call, also when no request was made.
  layer().setCornerRadius(8);
  layer().setBorderColor(platform::Palette::thumbnailBorder());
}

void HorizontalCVCell::showThumbnail(const platform::Image& image,
                                     const std::optional<platform::Error>& error) {
  // On error the loader stays visible as the placeholder, and no broken image is shown.
  if (error) {
    thumbnailImage->setImage(platform::Image());
    loaderImagerview->show();
    return;
  }
  loaderImagerview->hide();
  thumbnailImage->setImage(image);
}
