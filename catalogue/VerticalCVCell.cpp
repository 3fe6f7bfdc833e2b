/*
 * Builds a catalogue row as a fixed-height header line (title, hidden new tag, stretch, See All
 * button) above a horizontal thumbnail strip, and acts as that strip's data source and delegate.
 * The strip's item count, item size and thumbnail cells come from the parentCategory and
 * subCategory the screen sets. With the category unset the strip is empty, and with the parent
 * unset items take a default size. Taps on a thumbnail or on See All go to the weakly held
 * delegate, with 1-based template numbers.
 */
#include "catalogue/VerticalCVCell.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "catalogue/CatalogueStrips.h"
#include "catalogue/HorizontalCVCell.h"
#include "common/AppFonts.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/Palette.h"

namespace {

// The reuse identifier under which thumbnail cells are both registered and dequeued; the two uses
// must match.
const QString kThumbnailCell = QStringLiteral("HorizontalCVCell");
// The horizontal inset shared by the header and the strip's section, so the title lines up with
// the first thumbnail.
constexpr int kSideMargin = 16;

}  // namespace

VerticalCVCell::VerticalCVCell(QWidget* parent) : platform::CollectionViewCell(parent) {
  const bool pad = platform::DeviceIdiom::isPad();

  catNameLbl = new platform::Label(contentView());
  catNameLbl->setFont(poppinsRegular(pad ? 17 : 13));
  catNameLbl->setTextColor(platform::Palette::primaryText());
  // Long titles are cut short with an ellipsis instead of pushing the button out of the row.
  catNameLbl->setMinimumWidth(1);

  newTag = new platform::ImageView(platform::Image::named(QStringLiteral("NewTag")), contentView());
  newTag->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
  newTag->setFixedSize(pad ? 30 : 24, pad ? 30 : 24);
  // A row that was never told its category is new does not claim it is.
  newTag->hide();

  seeAllBtn = new platform::Button(platform::Button::ButtonType::Custom, contentView());
  seeAllBtn->setTitle(tr("See All"));
  seeAllBtn->titleLabel()->setFont(poppinsRegular(pad ? 12 : 10));
  seeAllBtn->setTitleColor(CatalogueStrips::accent());
  seeAllBtn->setBackgroundColor(CatalogueStrips::accentWash());
  seeAllBtn->setFixedSize(pad ? 76 : 60, pad ? 30 : 22);
  connect(seeAllBtn, &platform::Button::touchUpInside, this, [this] { seeAllBtnPressed(seeAllBtn); });

  HorizontalCV = new platform::CollectionView(contentView());
  HorizontalCV->setShowsScrollIndicators(false);
  platform::FlowLayout& strip = HorizontalCV->collectionViewLayout();
  strip.setScrollDirection(platform::FlowLayout::ScrollDirection::Horizontal);
  strip.setMinimumLineSpacing(pad ? 16 : 10);
  strip.setSectionInset(QMarginsF(kSideMargin, 0, kSideMargin, 0));
  HorizontalCV->registerCell<HorizontalCVCell>(kThumbnailCell);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
  header->setSpacing(6);
  header->addWidget(catNameLbl, 0);
  header->addWidget(newTag, 0, Qt::AlignVCenter);
  // The stretch pushes See All to the right edge while the title and tag stay together on the
  // left.
  header->addStretch(1);
  header->addWidget(seeAllBtn, 0, Qt::AlignVCenter);

  auto* column = new QVBoxLayout(contentView());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* headerBox = new QWidget(contentView());
  headerBox->setFixedHeight(headerHeight());
  headerBox->setLayout(header);
  column->addWidget(headerBox);
  column->addWidget(HorizontalCV, 1);
}

int VerticalCVCell::headerHeight() { return platform::DeviceIdiom::isPad() ? 46 : 30; }

QColor VerticalCVCell::thumbnailBorderColor() { return platform::Palette::thumbnailBorder(); }

void VerticalCVCell::setUpCell(const QString& title) {
  catNameLbl->setText(title);
  HorizontalCV->setDelegate(this);
  HorizontalCV->setDataSource(this);
  seeAllBtn->layer().setCornerRadius(5);
}

void VerticalCVCell::seeAllBtnPressed(platform::Button*) { seeAllTapped(); }

void VerticalCVCell::seeAllTapped() {
  EditTemplateDelegate* target = delegate.get();
  // Does nothing unless both categories are set and the delegate is still alive.
  if (!parentCategory || !subCategory || !target) return;
  // Copies are passed, so the delegate gets values that later changes to the row's fields cannot
  // alter.
  const ParentCategory parent = *parentCategory;
  const Category category = *subCategory;
  target->seeAll(parent, category);
}

int VerticalCVCell::numberOfItems(platform::CollectionView*, int) {
  if (!subCategory) return 0;
  // Clamped so a negative count shows nothing and an oversized one stops at kMaxStripItems: -3
  // gives 0, 250000 gives 100000.
  return int(std::clamp<std::int64_t>(subCategory->count, 0, kMaxStripItems));
}

platform::CollectionViewCell* VerticalCVCell::cellForItem(platform::CollectionView* collectionView,
                                                          const platform::IndexPath& indexPath) {
  return thumbnailCell(collectionView, indexPath);
}

std::optional<QSizeF> VerticalCVCell::sizeForItem(platform::CollectionView*, const platform::IndexPath&) {
  return thumbnailSize();
}

void VerticalCVCell::didSelectItem(platform::CollectionView*, const platform::IndexPath& indexPath) {
  templateTapped(indexPath);
}

HorizontalCVCell* VerticalCVCell::thumbnailCell(platform::CollectionView* collectionView,
                                                const platform::IndexPath& indexPath) {
  auto* cell = static_cast<HorizontalCVCell*>(collectionView->dequeueReusableCell(kThumbnailCell, indexPath));
  // The strip's 0-based row becomes the 1-based template number, so row 0 loads template 1.
  cell->loadThumbnail(parentCategory, subCategory, indexPath.row() + 1, &VerticalCVCell::thumbnailLoaded);
  return cell;
}

void VerticalCVCell::thumbnailLoaded(const platform::Image& image,
                                     const std::optional<platform::Error>& error, HorizontalCVCell* cell) {
  cell->showThumbnail(image, error);
}

QSizeF VerticalCVCell::thumbnailSize() const {
  // 120 points while no parent is set; otherwise the thumbnail side plus 20 points of margin.
  std::int64_t width = 120;
  std::int64_t height = 120;
  if (parentCategory) {
    width = CatalogueStrips::thumbnailSide(parentCategory->thumbnailWidth) + 20;
    height = CatalogueStrips::thumbnailSide(parentCategory->thumbnailHeight) + 20;
  }
  // A pad adds 60 more in each direction, so the default 120 by 120 becomes 180 by 180.
  if (platform::DeviceIdiom::isPad()) return QSizeF(double(width + 60), double(height + 60));
  // On a phone the item is as high as the thumbnail with its margin, so the whole of it shows.
  return QSizeF(double(width), double(height));
}

void VerticalCVCell::templateTapped(const platform::IndexPath& indexPath) {
  if (!subCategory || !parentCategory) return;
  const QString parentName = QString::fromStdString(parentCategory->categoryName);
  // Only the exact pair "Insta Post" and "Real Estate" changes, to "Real Estate Insta Posts";
  // every other pair passes through.
  QString category = QString::fromStdString(subCategory->catName);
  // The posts of this category are filed on the server under a longer category name.
  if (parentName == QLatin1String("Insta Post") && category == QLatin1String("Real Estate"))
    category += QStringLiteral(" Insta Posts");
  // Template numbers are 1-based, as in the strip's cells: a tap on row 4 reports template 5.
  // Nothing is reported once the delegate is gone.
  if (EditTemplateDelegate* target = delegate.get())
    target->editTemplate(parentName, category, indexPath.row() + 1);
}
