#include "catalogue/CatalogueTabVC.h"

#include <QVBoxLayout>
#include <cmath>

#include "catalogue/CatalogueStrips.h"
#include "catalogue/CategoriesCVCell.h"
#include "catalogue/ParentCatCVCell.h"
#include "catalogue/SeeAllVC.h"
#include "catalogue/TemplateFileSharing.h"
#include "catalogue/TemplateOpening.h"
#include "catalogue/VerticalCVCell.h"
#include "common/HairlineFinder.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InterfaceFont.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

using platform::CollectionView;
using platform::FlowLayout;
using platform::IndexPath;

namespace {

const QString kParentChipCell = QStringLiteral("ParentCatCVCell");
const QString kCategoryChipCell = QStringLiteral("CategoriesCVCell");
const QMarginsF kParentStripInset(12, 8, 12, 6);
const QMarginsF kCategoryStripInset(12, 4, 12, 8);

CollectionView* makeStrip(QWidget* root, const QMarginsF& inset) {
  auto* strip = new CollectionView(root);
  strip->setShowsScrollIndicators(false);
  FlowLayout& layout = strip->collectionViewLayout();
  layout.setScrollDirection(FlowLayout::ScrollDirection::Horizontal);
  layout.setMinimumLineSpacing(8);
  layout.setSectionInset(inset);
  return strip;
}

// A parent chip: title, icon named after the parent's categoryName (none when the app has no such
// image), and the selected (accent body, white icon) or unselected (wash, accent icon, grey
// border) look.
void setUpParentChip(ParentCatCVCell* cell, const ParentCategory& parent, bool selected) {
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
    body.setBackgroundColor(CatalogueStrips::accent());
    body.setBorderColor(CatalogueStrips::accent());
  } else {
    cell->iconImage->setTintColor(CatalogueStrips::accent());
    body.setBackgroundColor(CatalogueStrips::accentWash());
    body.setBorderColor(CatalogueStrips::chipBorderGrey());
  }
}

// A category chip: the title in white on `background`, in "Poppins-Regular" at the size the chip
// was measured with.
void setUpCategoryChip(CategoriesCVCell* cell, const Category& category, double phonePointSize,
                       const QColor& background) {
  cell->catNameLbl->setFont(CatalogueStrips::categoryChipFont(phonePointSize));
  cell->catNameLbl->setText(QString::fromStdString(category.catTitle));
  cell->catNameLbl->setTextColor(Qt::white);
  cell->layer().setBackgroundColor(background);
  cell->layer().setCornerRadius(4);
}

// The chip of `title`: its one-line width in "Poppins-Regular" 15 pt + 10 by 35 on a tablet, in
// `phonePointSize` + 20 by 26 on a phone.
QSizeF categoryChipSize(const QString& title, double phonePointSize) {
  const double width =
      platform::InterfaceFont::textWidth(title, CatalogueStrips::categoryChipFont(phonePointSize));
  if (platform::DeviceIdiom::isPad()) return QSizeF(width + 10, 35);
  return QSizeF(width + 20, 26);
}

// The cell of an item that a layout made before the list got shorter still asks for: a chip or
// row of `identifier` left empty (no title, icon, category or thumbnails) until the next reload.
platform::CollectionViewCell* emptyItem(CollectionView* view, const QString& identifier,
                                        const IndexPath& indexPath) {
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

}  // namespace

CatalogueTabVC::CatalogueTabVC(Look look, QObject* parent)
    : platform::ViewController(parent),
      templateFiles(TemplateFileSharing::make(
          this, [this]() -> QWidget* { return categoriesCV; },
          TemplateFileSharing::Completion::ShareCompletionHandler)),
      look_(std::move(look)) {}

CatalogueTabVC::~CatalogueTabVC() = default;

void CatalogueTabVC::loadView() {
  platform::ViewController::loadView();
  QWidget* root = view();
  if (look_.phoneParentChip) {
    parentCatCV = makeStrip(root, kParentStripInset);
    parentCatCV->registerCell<ParentCatCVCell>(kParentChipCell);
  }
  categoriesCV = makeStrip(root, kCategoryStripInset);
  categoriesCV->registerCell<CategoriesCVCell>(kCategoryChipCell);

  VerticalCV = new CollectionView(root);
  FlowLayout& rows = VerticalCV->collectionViewLayout();
  rows.setScrollDirection(FlowLayout::ScrollDirection::Vertical);
  rows.setMinimumLineSpacing(6);
  rows.setMinimumInteritemSpacing(0);
  rows.setSectionInset(QMarginsF(0, 2, 0, 16));
  VerticalCV->registerCell(look_.rowIdentifier, look_.rowFactory);
  // A row is not tapped itself, its thumbnails and See All are: the keyboard and the pointer pass
  // through it to them.
  VerticalCV->setAllowsSelection(false);

  auto* column = new QVBoxLayout(root);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (parentCatCV) column->addWidget(parentCatCV);
  column->addWidget(categoriesCV);
  column->addWidget(VerticalCV, 1);
  fitChipStrips();
}

QSizeF CatalogueTabVC::parentChipSize() const {
  return platform::DeviceIdiom::isPad() ? look_.padParentChip : look_.phoneParentChip.value_or(QSizeF());
}

// The two chip strips exactly as high as their chips with the strips' insets.
void CatalogueTabVC::fitChipStrips() {
  if (parentCatCV)
    parentCatCV->setFixedHeight(
        int(std::ceil(parentChipSize().height() + kParentStripInset.top() + kParentStripInset.bottom())));
  const double chipHeight = categoryChipSize(QString(), look_.categoryChipPointSize).height();
  categoriesCV->setFixedHeight(
      int(std::ceil(chipHeight + kCategoryStripInset.top() + kCategoryStripInset.bottom())));
}

void CatalogueTabVC::viewDidLoad() {
  platform::ViewController::viewDidLoad();
  setTitle(look_.title);
  if (platform::NavigationController* navigation = navigationController())
    navigation->setNavigationBarHidden(false);
  setOverrideUserInterfaceStyle(platform::UserInterfaceStyle::Light);
  loadContent();
  setupMenuButton(this);
  setupCollectionViews();
}

void CatalogueTabVC::setupCollectionViews() {
  for (CollectionView* view : {parentCatCV.data(), VerticalCV.data(), categoriesCV.data()}) {
    if (!view) continue;
    view->setDelegate(this);
    view->setDataSource(this);
  }
}

void CatalogueTabVC::viewWillAppear(bool animated) {
  platform::ViewController::viewWillAppear(animated);
  fitChipStrips();
  // Each appearance shows a shared list as it is now: a catalogue downloaded meanwhile arrives here.
  if (look_.reloadsOnAppearance) {
    if (parentCatCV) parentCatCV->reloadData();
    VerticalCV->reloadData();
    categoriesCV->reloadData();
  }
  platform::NavigationController* navigation = navigationController();
  if (!navigation) return;
  if (platform::ImageView* hairline = findHairline(navigation->navigationBar())) hairline->hide();
  // Back from a screen that hid the bar brings it back.
  navigation->setNavigationBarHidden(false);
}

void CatalogueTabVC::leftBtnPressed() { openSettingsMenuFrom(this); }

const ParentCategory* CatalogueTabVC::selectedParent() {
  const std::vector<ParentCategory>& list = parents();
  if (list.empty()) return nullptr;
  if (currentParentCatIndex < 0 || std::uint64_t(currentParentCatIndex) >= list.size())
    currentParentCatIndex = 0;
  return &list[std::size_t(currentParentCatIndex)];
}

// --- The collection views ---

int CatalogueTabVC::numberOfItems(CollectionView* collectionView, int) {
  const ParentCategory* parent = selectedParent();
  if (!parent) return 0;
  if (collectionView == parentCatCV) return int(parents().size());
  return int(parent->categories.size());
}

platform::CollectionViewCell* CatalogueTabVC::cellForItem(CollectionView* collectionView,
                                                          const IndexPath& indexPath) {
  const std::size_t r = std::size_t(indexPath.row());
  const ParentCategory* parent = selectedParent();
  if (collectionView == parentCatCV) {
    if (r >= parents().size()) return emptyItem(collectionView, kParentChipCell, indexPath);
    auto* chip =
        static_cast<ParentCatCVCell*>(collectionView->dequeueReusableCell(kParentChipCell, indexPath));
    setUpParentChip(chip, parents()[r], std::int64_t(r) == currentParentCatIndex);
    return chip;
  }
  const QString& identifier = collectionView == categoriesCV ? kCategoryChipCell : look_.rowIdentifier;
  if (!parent || r >= parent->categories.size()) return emptyItem(collectionView, identifier, indexPath);
  const Category& category = parent->categories[r];
  if (collectionView == categoriesCV) {
    auto* chip = static_cast<CategoriesCVCell*>(collectionView->dequeueReusableCell(identifier, indexPath));
    setUpCategoryChip(chip, category, look_.categoryChipPointSize, look_.categoryChipColor);
    return chip;
  }
  auto* row = static_cast<VerticalCVCell*>(collectionView->dequeueReusableCell(identifier, indexPath));
  row->setUpCell(QString::fromStdString(category.catTitle));
  // A reused row must not carry the tag of the category it showed before: no flag is not new.
  row->newTag->setHidden(!category.isNew.value_or(false));
  row->parentCategory = *parent;
  row->subCategory = category;
  const QPointer<CatalogueTabVC> screen(this);
  const QPointer<VerticalCVCell> heldRow(row);
  platform::MainQueue::async([screen, heldRow] {
    if (screen && heldRow) screen->reloadRowStrip(heldRow);
  });
  row->delegate = this;
  return row;
}

void CatalogueTabVC::reloadRowStrip(VerticalCVCell* cell) {
  cell->HorizontalCV->reloadData();
  CatalogueStrips::scrollToFirstItem(cell->HorizontalCV,
                                     CollectionView::ScrollPosition::CenteredHorizontally);
}

std::optional<QSizeF> CatalogueTabVC::sizeForItem(CollectionView* collectionView,
                                                  const IndexPath& indexPath) {
  const std::size_t r = std::size_t(indexPath.row());
  if (collectionView == parentCatCV) return parentChipSize();
  const ParentCategory* parent = selectedParent();
  if (!parent || r >= parent->categories.size()) return std::nullopt;
  if (collectionView == categoriesCV)
    return categoryChipSize(QString::fromStdString(parent->categories[r].catTitle),
                            look_.categoryChipPointSize);
  return sizeForItemsInSection(collectionView, indexPath.section);
}

std::optional<QSizeF> CatalogueTabVC::sizeForItemsInSection(CollectionView* collectionView, int section) {
  // Parent chips are of one size, category chips as wide as their titles, and every row of a
  // parent as high: its thumbnails' height and the tab's extra.
  Q_UNUSED(section);
  if (collectionView == parentCatCV) return parentChipSize();
  const ParentCategory* parent = collectionView == categoriesCV ? nullptr : selectedParent();
  if (!parent) return std::nullopt;
  const double extra = platform::DeviceIdiom::isPad() ? look_.padRowExtra : look_.phoneRowExtra;
  return QSizeF(VerticalCV->boundsSize().width(),
                double(CatalogueStrips::thumbnailSide(parent->thumbnailHeight)) + extra);
}

void CatalogueTabVC::didSelectItem(CollectionView* collectionView, const IndexPath& indexPath) {
  const std::size_t r = std::size_t(indexPath.row());
  if (collectionView == parentCatCV) {
    if (r >= parents().size()) return;
    CatalogueStrips::logTitleEvent(parents()[r].categoryTitle);
    currentParentCatIndex = std::int64_t(r);
    showSelectedParent();
    return;
  }
  if (collectionView == categoriesCV) {
    const ParentCategory* parent = selectedParent();
    if (!parent || r >= parent->categories.size()) return;
    seeAll(*parent, parent->categories[r]);  // no analytics event here
  }
  // A row itself does nothing; its thumbnails and see-all button report through editTemplate/seeAll.
}

void CatalogueTabVC::showSelectedParent() {
  VerticalCV->reloadData();
  categoriesCV->reloadData();
  parentCatCV->reloadData();
  CatalogueStrips::scrollToFirstItem(categoriesCV, CollectionView::ScrollPosition::CenteredHorizontally);
  CatalogueStrips::scrollToFirstItem(VerticalCV, CollectionView::ScrollPosition::CenteredVertically);
}

// --- Row taps ---

void CatalogueTabVC::editTemplate(const QString& parentCatName, const QString& catName, int templateNumb) {
  paretCatName = parentCatName;
  this->catName = catName;
  this->templateNumb = templateNumb;
  openTemplate();
}

void CatalogueTabVC::seeAll(const ParentCategory& parentCategory, const Category& subCategory) {
  parentCatForSeeAll = parentCategory;
  subCatForSeeAll = subCategory;
  openSeeAll();
}

void CatalogueTabVC::openSeeAll() {
  platform::NavigationController* navigation = navigationController();
  if (!navigation) return;  // nobody would show or own the see-all screen
  auto* seeAllVC = platform::Storyboard::main().instantiate<SeeAllVC>(QStringLiteral("SeeAllVC"));
  seeAllVC->parentCategory = parentCatForSeeAll;
  seeAllVC->subCategory = subCatForSeeAll;
  seeAllVC->delegate = this;
  navigation->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(seeAllVC, true);
}

void CatalogueTabVC::openTemplate() { openSavePNGPopup(); }

void CatalogueTabVC::openSavePNGPopup() {
  TemplateOpening::presentSavePNGPopup(this, this, paretCatName, catName, templateNumb);
}

// --- PNG popup answers ---

void CatalogueTabVC::editPNG(const QString& parentCatName, const QString& catName, int templateNumb) {
  openEditor(parentCatName, catName, templateNumb);
}

void CatalogueTabVC::openEditor(const QString& parentCatName, const QString& catName, int templateNumb) {
  TemplateOpening::openEditor(TemplateOpening::EditorOpener::Image, this, parentCatName, catName,
                              templateNumb);
}

void CatalogueTabVC::savePNG(const QString& parentCatName, const QString& catName, const QString& fileNumber,
                             const QString& urlString) {
  templateFiles->savePNG(parentCatName, catName, fileNumber, urlString);
}
