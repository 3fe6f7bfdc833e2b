#include "catalogue/HomeVC.h"

#include "catalogue/CatalogueStrips.h"
#include "catalogue/CategoriesCVCell.h"
#include "catalogue/ParentCatCVCell.h"
#include "catalogue/PopupVC.h"
#include "catalogue/SavePNGPopupVC.h"
#include "catalogue/TemplateFileSharing.h"
#include "catalogue/TemplateOpening.h"
#include "catalogue/TumberWrapPopupVC.h"
#include "catalogue/VerticalCVCell.h"
#include "common/AssetBaseURL.h"
#include "common/ProgressOverlayHelpers.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/NavigationController.h"

using platform::CollectionView;
using platform::IndexPath;

namespace {

const QString kRowCell = QStringLiteral("VerticalCVCell");
const QString kParentChipCell = QStringLiteral("ParentCatCVCell");
const QString kCategoryChipCell = QStringLiteral("CategoriesCVCell");

QSizeF parentChipSize() { return platform::DeviceIdiom::isPad() ? QSizeF(120, 76) : QSizeF(85, 72); }

}  // namespace

HomeVC::HomeVC(QObject* parent)
    : platform::ViewController(parent),
      templateFiles(TemplateFileSharing::make(
          this, [this]() -> QWidget* { return categoriesCV; },
          TemplateFileSharing::Completion::ShareCompletionHandler)) {}

HomeVC::~HomeVC() = default;

void HomeVC::loadView() {
  platform::ViewController::loadView();
  const CatalogueStrips::Views views =
      CatalogueStrips::addCatalogueViews(view(), kRowCell, [] { return new VerticalCVCell; });
  parentCatCV = views.parentCatCV;
  categoriesCV = views.categoriesCV;
  VerticalCV = views.VerticalCV;
  fitChipStrips();
}

void HomeVC::fitChipStrips() {
  CatalogueStrips::fitChipStrips({parentCatCV, categoriesCV, VerticalCV}, parentChipSize().height(),
                                 CatalogueStrips::categoryChipSize(QString(), 13).height());
}

void HomeVC::viewDidLoad() {
  platform::ViewController::viewDidLoad();
  setTitle(tr("Home"));
  if (platform::NavigationController* navigation = navigationController())
    navigation->setNavigationBarHidden(false);
  setOverrideUserInterfaceStyle(platform::UserInterfaceStyle::Light);
  loadBundledCategories();
  showProgressOverlay(this);
  fetchRemoteConfig();
  setupMenuButton(this);
  setUpCollectionViews();
}

void HomeVC::viewWillAppear(bool animated) {
  platform::ViewController::viewWillAppear(animated);
  fitChipStrips();
  CatalogueStrips::showBarWithoutHairline(this);
}

void HomeVC::leftBtnPressed() { openSettingsMenu(); }

void HomeVC::openSettingsMenu() { openSettingsMenuFrom(this); }

void HomeVC::setUpCollectionViews() {
  CatalogueStrips::attach({parentCatCV, categoriesCV, VerticalCV}, this, this);
}

const ParentCategory* HomeVC::selectedParent() const {
  if (currentParentCatIndex < 0 || std::uint64_t(currentParentCatIndex) >= parentCategores.size())
    return nullptr;
  return &parentCategores[std::size_t(currentParentCatIndex)];
}

// --- The three collection views ---

int HomeVC::numberOfItems(CollectionView* collectionView) {
  if (parentCategores.empty()) return 0;
  if (collectionView == parentCatCV) return int(parentCategores.size());
  const ParentCategory* parent = selectedParent();
  return parent ? int(parent->categories.size()) : 0;
}

int HomeVC::numberOfItems(CollectionView* collectionView, int) { return numberOfItems(collectionView); }

platform::CollectionViewCell* HomeVC::cell(CollectionView* collectionView, const IndexPath& indexPath) {
  const std::size_t r = std::size_t(indexPath.row());
  if (collectionView == parentCatCV) {
    auto* chip =
        static_cast<ParentCatCVCell*>(collectionView->dequeueReusableCell(kParentChipCell, indexPath));
    CatalogueStrips::setUpParentChip(chip, parentCategores[r], std::int64_t(r) == currentParentCatIndex);
    return chip;
  }
  const ParentCategory& parent = *selectedParent();
  if (collectionView == categoriesCV) {
    auto* chip =
        static_cast<CategoriesCVCell*>(collectionView->dequeueReusableCell(kCategoryChipCell, indexPath));
    CatalogueStrips::setUpCategoryChip(chip, parent.categories[r],
                                       CatalogueStrips::kHomeCategoryChipPointSize);
    return chip;
  }
  auto* row = static_cast<VerticalCVCell*>(collectionView->dequeueReusableCell(kRowCell, indexPath));
  const Category& category = parent.categories[r];
  row->setUpCell(QString::fromStdString(category.catTitle));
  CatalogueStrips::handOutRow(this, row, parent, category);
  return row;
}

platform::CollectionViewCell* HomeVC::cellForItem(CollectionView* collectionView,
                                                  const IndexPath& indexPath) {
  return cell(collectionView, indexPath);
}

void HomeVC::reloadRowStrip(VerticalCVCell* cell) { CatalogueStrips::reloadStrip(cell->HorizontalCV); }

QSizeF HomeVC::itemSize(CollectionView* collectionView, const IndexPath& indexPath) {
  const bool pad = platform::DeviceIdiom::isPad();
  if (collectionView == parentCatCV) return parentChipSize();
  const ParentCategory& parent = *selectedParent();
  if (collectionView == categoriesCV)
    return CatalogueStrips::categoryChipSize(
        QString::fromStdString(parent.categories[std::size_t(indexPath.row())].catTitle),
        CatalogueStrips::kHomeCategoryChipPointSize);
  const double height = double(CatalogueStrips::thumbnailSide(parent.thumbnailHeight)) + 45 + (pad ? 85 : 10);
  return QSizeF(VerticalCV->boundsSize().width(), height);
}

std::optional<QSizeF> HomeVC::sizeForItem(CollectionView* collectionView, const IndexPath& indexPath) {
  return itemSize(collectionView, indexPath);
}

void HomeVC::didSelectItem(CollectionView* collectionView, const IndexPath& indexPath) {
  const std::size_t r = std::size_t(indexPath.row());
  if (collectionView == parentCatCV) {
    CatalogueStrips::logTitleEvent(parentCategores[r].categoryTitle);
    currentParentCatIndex = std::int64_t(r);
    CatalogueStrips::showSelectedParent({parentCatCV, categoriesCV, VerticalCV});
    return;
  }
  if (collectionView == categoriesCV) {
    const ParentCategory& parent = *selectedParent();
    CatalogueStrips::rememberSeeAll(this, parent, parent.categories[r]);
    openSeeAll();
  }
  // A row itself does nothing; its thumbnails and see-all button report through editTemplate/seeAll.
}

// --- Row taps ---

void HomeVC::seeAll(const ParentCategory& parentCategory, const Category& subCategory) {
  CatalogueStrips::rememberSeeAll(this, parentCategory, subCategory);
  openSeeAll();
}

void HomeVC::openSeeAll() { CatalogueStrips::openSeeAll(this, parentCatForSeeAll, subCatForSeeAll, this); }

void HomeVC::editTemplate(const QString& parentCatName, const QString& catName, int templateNumb) {
  CatalogueStrips::rememberTemplate(this, parentCatName, catName, templateNumb);
  openTemplate();
}

void HomeVC::openTemplate() { TemplateOpening::openTemplate(this, paretCatName, catName, templateNumb); }

void HomeVC::openEditor() {
  TemplateOpening::openEditor(TemplateOpening::EditorOpener::Direct, this, paretCatName, catName,
                              templateNumb);
}

void HomeVC::openEditor(const QString& parentCatName, const QString& catName, int templateNumb) {
  TemplateOpening::openEditor(TemplateOpening::EditorOpener::Image, this, parentCatName, catName,
                              templateNumb);
}

// --- Popup answers ---

void HomeVC::editDesign(const QString& parentCatName, const QString& catName, int templateNumb) {
  openEditor(parentCatName, catName, templateNumb);
}

void HomeVC::editPNG(const QString& parentCatName, const QString& catName, int templateNumb) {
  openEditor(parentCatName, catName, templateNumb);
}

void HomeVC::saveSVG(const QString& parentCatName, const QString& catName, const QString& fileNumber,
                     const QString& urlString) {
  templateFiles->saveSVG(parentCatName, catName, fileNumber, urlString);
}

void HomeVC::saveThumbnail(const QString& parentCatName, const QString& catName, const QString& fileNumber,
                           const QString& urlString) {
  templateFiles->saveThumbnail(parentCatName, catName, fileNumber, urlString);
}

void HomeVC::savePNG(const QString& parentCatName, const QString& catName, const QString& fileNumber,
                     const QString& urlString) {
  templateFiles->savePNG(parentCatName, catName, fileNumber, urlString);
}

void HomeVC::saveTumberWrap(const QString& parentCatName, const QString& catName, const QString& fileNumber,
                            const QString& urlString) {
  templateFiles->saveTumberWrap(parentCatName, catName, fileNumber, urlString);
}
