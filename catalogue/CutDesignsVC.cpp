#include "catalogue/CutDesignsVC.h"

#include "catalogue/CatalogueStrips.h"
#include "catalogue/CategoriesCVCell.h"
#include "catalogue/CutDesignsVerticalCVCel.h"
#include "catalogue/DataManager.h"
#include "catalogue/ParentCatCVCell.h"
#include "catalogue/SavePNGPopupVC.h"
#include "catalogue/TemplateFileSharing.h"
#include "catalogue/TemplateOpening.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/NavigationController.h"

using platform::CollectionView;
using platform::IndexPath;

namespace {

const QString kRowCell = QStringLiteral("CutDesignsVerticalCVCel");
const QString kParentChipCell = QStringLiteral("ParentCatCVCell");
const QString kCategoryChipCell = QStringLiteral("CategoriesCVCell");
constexpr double kCategoryChipPointSize = 12;

QSizeF parentChipSize() { return QSizeF(platform::DeviceIdiom::isPad() ? 120 : 80, 72); }

}  // namespace

CutDesignsVC::CutDesignsVC(QObject* parent)
    : platform::ViewController(parent),
      templateFiles(TemplateFileSharing::make(
          this, [this]() -> QWidget* { return categoriesCV; },
          TemplateFileSharing::Completion::ShareCompletionHandler)) {}

CutDesignsVC::~CutDesignsVC() = default;

void CutDesignsVC::loadView() {
  platform::ViewController::loadView();
  const CatalogueStrips::Views views =
      CatalogueStrips::addCatalogueViews(view(), kRowCell, [] { return new CutDesignsVerticalCVCel; });
  parentCatCV = views.parentCatCV;
  categoriesCV = views.categoriesCV;
  VerticalCV = views.VerticalCV;
  fitChipStrips();
}

void CutDesignsVC::fitChipStrips() {
  CatalogueStrips::fitChipStrips(
      {parentCatCV, categoriesCV, VerticalCV}, parentChipSize().height(),
      CatalogueStrips::categoryChipSize(QString(), kCategoryChipPointSize).height());
}

void CutDesignsVC::viewDidLoad() {
  platform::ViewController::viewDidLoad();
  setTitle(tr("Cut Designs"));
  if (platform::NavigationController* navigation = navigationController())
    navigation->setNavigationBarHidden(false);
  setOverrideUserInterfaceStyle(platform::UserInterfaceStyle::Light);
  setupMenuButton(this);
  setupCollectionViews();
}

void CutDesignsVC::setupCollectionViews() {
  CatalogueStrips::attach({parentCatCV, categoriesCV, VerticalCV}, this, this);
}

void CutDesignsVC::viewWillAppear(bool animated) {
  platform::ViewController::viewWillAppear(animated);
  fitChipStrips();
  // Each appearance shows the store's list as it is now: a catalogue downloaded meanwhile arrives
  // here, and nowhere else but on a parent chip tap.
  parentCatCV->reloadData();
  VerticalCV->reloadData();
  categoriesCV->reloadData();
  CatalogueStrips::showBarWithoutHairline(this);
}

void CutDesignsVC::leftBtnPressed() { openSettingsMenuFrom(this); }

const std::vector<ParentCategory>& CutDesignsVC::cutDesigns() { return DataManager::shared().cutDesigns; }

const ParentCategory* CutDesignsVC::selectedParent() {
  const std::vector<ParentCategory>& list = cutDesigns();
  if (list.empty()) return nullptr;
  if (currentParentCatIndex < 0 || std::uint64_t(currentParentCatIndex) >= list.size())
    currentParentCatIndex = 0;
  return &list[std::size_t(currentParentCatIndex)];
}

// --- The three collection views ---

int CutDesignsVC::numberOfItems(CollectionView* collectionView, int) {
  const ParentCategory* parent = selectedParent();
  if (!parent) return 0;
  if (collectionView == parentCatCV) return int(cutDesigns().size());
  return int(parent->categories.size());
}

platform::CollectionViewCell* CutDesignsVC::cellForItem(CollectionView* collectionView,
                                                        const IndexPath& indexPath) {
  const std::size_t r = std::size_t(indexPath.row());
  const ParentCategory* parent = selectedParent();
  if (collectionView == parentCatCV) {
    if (r >= cutDesigns().size())
      return CatalogueStrips::emptyItem(collectionView, kParentChipCell, indexPath);
    auto* chip =
        static_cast<ParentCatCVCell*>(collectionView->dequeueReusableCell(kParentChipCell, indexPath));
    CatalogueStrips::setUpParentChip(chip, cutDesigns()[r], std::int64_t(r) == currentParentCatIndex);
    return chip;
  }
  const QString& identifier = collectionView == categoriesCV ? kCategoryChipCell : kRowCell;
  if (!parent || r >= parent->categories.size())
    return CatalogueStrips::emptyItem(collectionView, identifier, indexPath);
  const Category& category = parent->categories[r];
  if (collectionView == categoriesCV) {
    auto* chip = static_cast<CategoriesCVCell*>(collectionView->dequeueReusableCell(identifier, indexPath));
    CatalogueStrips::setUpCategoryChip(chip, category, kCategoryChipPointSize);
    return chip;
  }
  auto* row =
      static_cast<CutDesignsVerticalCVCel*>(collectionView->dequeueReusableCell(identifier, indexPath));
  row->configure(QString::fromStdString(category.catTitle));
  CatalogueStrips::handOutRow(this, row, *parent, category);
  return row;
}

void CutDesignsVC::reloadRowStrip(CutDesignsVerticalCVCel* cell) {
  CatalogueStrips::reloadStrip(cell->HorizontalCV);
}

std::optional<QSizeF> CutDesignsVC::sizeForItem(CollectionView* collectionView, const IndexPath& indexPath) {
  const std::size_t r = std::size_t(indexPath.row());
  const bool pad = platform::DeviceIdiom::isPad();
  if (collectionView == parentCatCV) return parentChipSize();
  const ParentCategory* parent = selectedParent();
  if (!parent || r >= parent->categories.size()) return std::nullopt;
  if (collectionView == categoriesCV)
    return CatalogueStrips::categoryChipSize(QString::fromStdString(parent->categories[r].catTitle),
                                             kCategoryChipPointSize);
  const double height = double(CatalogueStrips::thumbnailSide(parent->thumbnailHeight)) + 50 + (pad ? 85 : 0);
  return QSizeF(VerticalCV->boundsSize().width(), height);
}

void CutDesignsVC::didSelectItem(CollectionView* collectionView, const IndexPath& indexPath) {
  const std::size_t r = std::size_t(indexPath.row());
  if (collectionView == parentCatCV) {
    if (r >= cutDesigns().size()) return;
    CatalogueStrips::logTitleEvent(cutDesigns()[r].categoryTitle);
    currentParentCatIndex = std::int64_t(r);
    CatalogueStrips::showSelectedParent({parentCatCV, categoriesCV, VerticalCV});
    return;
  }
  if (collectionView == categoriesCV) {
    const ParentCategory* parent = selectedParent();
    if (!parent || r >= parent->categories.size()) return;
    CatalogueStrips::rememberSeeAll(this, *parent, parent->categories[r]);
    openSeeAll();
  }
  // A row itself does nothing; its thumbnails and see-all button report through editTemplate/seeAll.
}

void CutDesignsVC::openSeeAll() {
  CatalogueStrips::openSeeAll(this, parentCatForSeeAll, subCatForSeeAll, this);
}

// --- Row taps ---

void CutDesignsVC::editTemplate(const QString& parentCatName, const QString& catName, int templateNumb) {
  CatalogueStrips::rememberTemplate(this, parentCatName, catName, templateNumb);
  openSavePNGPopup();
}

void CutDesignsVC::seeAll(const ParentCategory& parentCategory, const Category& subCategory) {
  CatalogueStrips::rememberSeeAll(this, parentCategory, subCategory);
  openSeeAll();
}

// Every cut design opens the PNG popup; the parent's name plays no part here.
void CutDesignsVC::openSavePNGPopup() {
  TemplateOpening::presentSavePNGPopup(this, this, paretCatName, catName, templateNumb);
}

// --- PNG popup answers ---

void CutDesignsVC::editPNG(const QString& parentCatName, const QString& catName, int templateNumb) {
  openEditor(parentCatName, catName, templateNumb);
}

void CutDesignsVC::openEditor(const QString& parentCatName, const QString& catName, int templateNumb) {
  TemplateOpening::openEditor(TemplateOpening::EditorOpener::Image, this, parentCatName, catName,
                              templateNumb);
}

void CutDesignsVC::savePNG(const QString& parentCatName, const QString& catName, const QString& fileNumber,
                           const QString& urlString) {
  templateFiles->savePNG(parentCatName, catName, fileNumber, urlString);
}
