#include "catalogue/CatalogueStrips.h"

#include <QVBoxLayout>
#include <algorithm>

#include "catalogue/CategoriesCVCell.h"
#include "catalogue/ParentCatCVCell.h"
#include "catalogue/SeeAllVC.h"
#include "catalogue/VerticalCVCell.h"
#include "common/AppFonts.h"
#include "common/HairlineFinder.h"
#include "platform/services/Analytics.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InterfaceFont.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Storyboard.h"

using platform::CollectionView;
using platform::FlowLayout;

namespace {

const QMarginsF kParentStripInset(12, 8, 12, 6);
const QMarginsF kCategoryStripInset(12, 4, 12, 8);
constexpr double kPadCategoryChipPointSize = 15;

CollectionView* makeStrip(QWidget* root, const QMarginsF& inset) {
  auto* strip = new CollectionView(root);
  strip->setShowsScrollIndicators(false);
  FlowLayout& layout = strip->collectionViewLayout();
  layout.setScrollDirection(FlowLayout::ScrollDirection::Horizontal);
  layout.setMinimumLineSpacing(8);
  layout.setSectionInset(inset);
  return strip;
}

}  // namespace

QColor CatalogueStrips::accent() { return platform::Palette::catalogueAccent(); }
QColor CatalogueStrips::accentWash() { return platform::Palette::catalogueAccentWash(); }
QColor CatalogueStrips::chipBorderGrey() { return platform::Palette::chipBorder(); }

CatalogueStrips::Views CatalogueStrips::addCatalogueViews(
    QWidget* root, const QString& rowIdentifier, std::function<platform::CollectionViewCell*()> rowFactory,
    ParentStrip parentStrip) {
  Views views;
  if (parentStrip == ParentStrip::Shown) {
    views.parentCatCV = makeStrip(root, kParentStripInset);
    views.parentCatCV->registerCell<ParentCatCVCell>(QStringLiteral("ParentCatCVCell"));
  }
  views.categoriesCV = makeStrip(root, kCategoryStripInset);
  views.categoriesCV->registerCell<CategoriesCVCell>(QStringLiteral("CategoriesCVCell"));

  views.VerticalCV = new CollectionView(root);
  FlowLayout& rows = views.VerticalCV->collectionViewLayout();
  rows.setScrollDirection(FlowLayout::ScrollDirection::Vertical);
  rows.setMinimumLineSpacing(6);
  rows.setMinimumInteritemSpacing(0);
  rows.setSectionInset(QMarginsF(0, 2, 0, 16));
  views.VerticalCV->registerCell(rowIdentifier, std::move(rowFactory));
  // A row is not tapped itself, its thumbnails and See All are: the keyboard and the pointer pass
  // through it to them.
  views.VerticalCV->setAllowsSelection(false);

  auto* column = new QVBoxLayout(root);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (views.parentCatCV) column->addWidget(views.parentCatCV);
  column->addWidget(views.categoriesCV);
  column->addWidget(views.VerticalCV, 1);
  return views;
}

void CatalogueStrips::fitChipStrips(const Views& views, double parentChipHeight, double categoryChipHeight) {
  if (views.parentCatCV)
    views.parentCatCV->setFixedHeight(
        int(std::ceil(parentChipHeight + kParentStripInset.top() + kParentStripInset.bottom())));
  if (views.categoriesCV)
    views.categoriesCV->setFixedHeight(
        int(std::ceil(categoryChipHeight + kCategoryStripInset.top() + kCategoryStripInset.bottom())));
}

void CatalogueStrips::attach(const Views& views, platform::CollectionViewDataSource* dataSource,
                             platform::CollectionViewDelegate* delegate) {
  for (CollectionView* view :
       {views.parentCatCV.data(), views.VerticalCV.data(), views.categoriesCV.data()}) {
    if (!view) continue;
    view->setDelegate(delegate);
    view->setDataSource(dataSource);
  }
}

void CatalogueStrips::detach(const Views& views) {
  for (CollectionView* view :
       {views.parentCatCV.data(), views.categoriesCV.data(), views.VerticalCV.data()}) {
    if (!view) continue;
    view->setDataSource(nullptr);
    view->setDelegate(nullptr);
  }
}

platform::CollectionViewCell* CatalogueStrips::emptyItem(CollectionView* view, const QString& identifier,
                                                         const platform::IndexPath& indexPath) {
  platform::CollectionViewCell* cell = view->dequeueReusableCell(identifier, indexPath);
  if (auto* chip = qobject_cast<ParentCatCVCell*>(cell)) {
    chip->catNameLbl->setText(std::nullopt);
    chip->iconImage->setImage(platform::Image());
  } else if (auto* chip = qobject_cast<CategoriesCVCell*>(cell)) {
    chip->catNameLbl->setText(std::nullopt);
  } else if (auto* row = qobject_cast<VerticalCVCell*>(cell)) {
    row->catNameLbl->setText(std::nullopt);
    row->newTag->hide();
    row->parentCategory.reset();
    row->subCategory.reset();
    row->HorizontalCV->reloadData();
  }
  return cell;
}

void CatalogueStrips::setUpParentChip(ParentCatCVCell* cell, const ParentCategory& parent, bool selected) {
  cell->catNameLbl->setText(QString::fromStdString(parent.categoryTitle));
  cell->iconImage->setImage(platform::Image::named(QString::fromStdString(parent.categoryName)));
  platform::LayerStyle& body = cell->selectedView->layer();
  body.setBorderWidth(1);
  body.setCornerRadius(24);
  // Drawn in the tint colour from here on; a chip without an icon stays without one.
  const platform::Image icon = cell->iconImage->image();
  cell->iconImage->setImage(
      icon.isNull() ? icon : icon.withRenderingMode(platform::Image::RenderingMode::AlwaysTemplate));
  if (selected) {
    cell->iconImage->setTintColor(Qt::white);
    body.setBackgroundColor(accent());
    body.setBorderColor(accent());
  } else {
    cell->iconImage->setTintColor(accent());
    body.setBackgroundColor(accentWash());
    body.setBorderColor(chipBorderGrey());
  }
}

QFont CatalogueStrips::categoryChipFont(double phonePointSize) {
  return poppinsRegular(platform::DeviceIdiom::isPad() ? kPadCategoryChipPointSize : phonePointSize);
}

void CatalogueStrips::setUpCategoryChip(CategoriesCVCell* cell, const Category& category,
                                        double phonePointSize, const QColor& background) {
  cell->catNameLbl->setFont(categoryChipFont(phonePointSize));
  cell->catNameLbl->setText(QString::fromStdString(category.catTitle));
  cell->catNameLbl->setTextColor(Qt::white);
  cell->layer().setBackgroundColor(background);
  cell->layer().setCornerRadius(4);
}

QSizeF CatalogueStrips::categoryChipSize(const QString& title, double phonePointSize) {
  const double width = platform::InterfaceFont::textWidth(title, categoryChipFont(phonePointSize));
  if (platform::DeviceIdiom::isPad()) return QSizeF(width + 10, 35);
  return QSizeF(width + 20, 26);
}

void CatalogueStrips::showNewTag(platform::ImageView* newTag, const std::optional<bool>& isNew) {
  // A reused row must not carry the tag of the category it showed before: no flag is not new.
  newTag->setHidden(!isNew.value_or(false));
}

void CatalogueStrips::reloadStrip(CollectionView* strip) {
  strip->reloadData();
  scrollToFirstItem(strip, CollectionView::ScrollPosition::CenteredHorizontally);
}

void CatalogueStrips::scrollToFirstItem(CollectionView* view, CollectionView::ScrollPosition position) {
  if (view->numberOfSections() > 0 && view->numberOfItems(0) > 0)
    view->scrollToItem(platform::IndexPath::forItem(0), position, true);
}

void CatalogueStrips::showSelectedParent(const Views& views) {
  views.VerticalCV->reloadData();
  views.categoriesCV->reloadData();
  views.parentCatCV->reloadData();
  scrollToFirstItem(views.categoriesCV, CollectionView::ScrollPosition::CenteredHorizontally);
  scrollToFirstItem(views.VerticalCV, CollectionView::ScrollPosition::CenteredVertically);
}

void CatalogueStrips::showBarWithoutHairline(platform::ViewController* screen) {
  platform::NavigationController* navigation = screen->navigationController();
  if (!navigation) return;
  if (platform::ImageView* hairline = findHairline(navigation->navigationBar())) hairline->hide();
  // Back from a screen that hid the bar brings it back.
  navigation->setNavigationBarHidden(false);
}

void CatalogueStrips::openSeeAll(platform::ViewController* screen,
                                 const std::optional<ParentCategory>& parent,
                                 const std::optional<Category>& category,
                                 WeakDelegate<EditTemplateDelegate> delegate) {
  platform::NavigationController* navigation = screen->navigationController();
  if (!navigation) return;  // nobody would show or own the see-all screen
  auto* seeAllVC = platform::Storyboard::main().instantiate<SeeAllVC>(QStringLiteral("SeeAllVC"));
  seeAllVC->parentCategory = parent;
  seeAllVC->subCategory = category;
  seeAllVC->delegate = delegate;
  navigation->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(seeAllVC, true);
}

void CatalogueStrips::logTitleEvent(const std::string& title) {
  platform::Analytics::logEvent(QString::fromStdString(title).replace(QLatin1Char(' '), QLatin1Char('_')));
}

std::int64_t CatalogueStrips::thumbnailSide(std::int64_t side) {
  return std::clamp<std::int64_t>(side, 0, kMaxThumbnailSide);
}
