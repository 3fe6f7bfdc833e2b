/*
 * Shows the sublimation background catalogue: a strip of category chips above a vertical list of
 * rows, each row holding a horizontal strip of thumbnails. Both collection views share this
 * controller as data source and delegate, so every callback branches on which view asked. Both
 * read, through shownParent, the categories of the parent at currentParentCatIndex in
 * DataManager's sublimationBackgrounds list. A chip tap or a row's see-all remembers the category
 * and opens the see-all grid. A thumbnail tap remembers the design and presents the PNG popup,
 * whose answers open the editor or save the PNG through templateFiles.
 */
#include "catalogue/SublimationBackgroundsVC.h"

#include "catalogue/CatalogueStrips.h"
#include "catalogue/CategoriesCVCell.h"
#include "catalogue/DataManager.h"
#include "catalogue/SavePNGPopupVC.h"
#include "catalogue/SublimationBackgroundsVerticalCVCell.h"
#include "catalogue/TemplateFileSharing.h"
#include "catalogue/TemplateOpening.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Palette.h"

using platform::CollectionView;
using platform::IndexPath;

namespace {

const QString kRowCell = QStringLiteral("SublimationBackgroundsVerticalCVCell");
const QString kCategoryChipCell = QStringLiteral("CategoriesCVCell");
constexpr double kCategoryChipPointSize = 12;

}  // namespace

// The share anchor is fetched through a getter because categoriesCV only exists after loadView.
// Share sheets end in the shared completion handler.
SublimationBackgroundsVC::SublimationBackgroundsVC(QObject* parent)
    : platform::ViewController(parent),
      templateFiles(TemplateFileSharing::make(
          this, [this]() -> QWidget* { return categoriesCV; },
          TemplateFileSharing::Completion::ShareCompletionHandler)) {}

SublimationBackgroundsVC::~SublimationBackgroundsVC() {
  // The leading nullptr stands for the parent strip this screen does not have, matching
  // ParentStrip::None in loadView.
  CatalogueStrips::detach({nullptr, categoriesCV, VerticalCV});
}

QColor SublimationBackgroundsVC::backgroundAccent() { return platform::Palette::accent(); }

void SublimationBackgroundsVC::loadView() {
  platform::ViewController::loadView();
  const CatalogueStrips::Views views = CatalogueStrips::addCatalogueViews(
      view(), kRowCell, [] { return new SublimationBackgroundsVerticalCVCell; },
      CatalogueStrips::ParentStrip::None);
  categoriesCV = views.categoriesCV;
  VerticalCV = views.VerticalCV;
  // The strips are sized once here and again on every appearance.
  fitChipStrips();
}

void SublimationBackgroundsVC::fitChipStrips() {
  CatalogueStrips::fitChipStrips(
      {nullptr, categoriesCV, VerticalCV}, 0,
      CatalogueStrips::categoryChipSize(QString(), kCategoryChipPointSize).height());
}

void SublimationBackgroundsVC::viewDidLoad() {
  platform::ViewController::viewDidLoad();
  setTitle(tr("Backgrounds"));
  if (platform::NavigationController* navigation = navigationController())
    navigation->setNavigationBarHidden(false);
  setOverrideUserInterfaceStyle(platform::UserInterfaceStyle::Light);
  setupMenuButton(this);
  setupCollectionViews();
}

void SublimationBackgroundsVC::setupCollectionViews() {
  CatalogueStrips::attach({nullptr, categoriesCV, VerticalCV}, this, this);
}

void SublimationBackgroundsVC::viewWillAppear(bool animated) {
  platform::ViewController::viewWillAppear(animated);
  fitChipStrips();
  // Each appearance shows the store's list as it is now: a catalogue downloaded meanwhile arrives
  // here.
  VerticalCV->reloadData();
  categoriesCV->reloadData();
  CatalogueStrips::showBarWithoutHairline(this);
}

void SublimationBackgroundsVC::leftBtnPressed() { openSettingsMenuFrom(this); }

const ParentCategory* SublimationBackgroundsVC::shownParent() const {
  const std::vector<ParentCategory>& list = DataManager::shared().sublimationBackgrounds;
  // A negative or past-the-end index yields nullptr, for example index 2 of a two-entry list, or
  // any index while the list is empty.
  if (currentParentCatIndex < 0 || std::uint64_t(currentParentCatIndex) >= list.size()) return nullptr;
  return &list[std::size_t(currentParentCatIndex)];
}

// --- The two collection views ---

int SublimationBackgroundsVC::numberOfItems(CollectionView*, int) {
  const ParentCategory* parent = shownParent();
  // Both views show the same count: one chip and one row per category.
  return parent ? int(parent->categories.size()) : 0;
}

platform::CollectionViewCell* SublimationBackgroundsVC::cellForItem(CollectionView* collectionView,
                                                                    const IndexPath& indexPath) {
  const std::size_t r = std::size_t(indexPath.row());
  const ParentCategory* parent = shownParent();
  const QString& identifier = collectionView == categoriesCV ? kCategoryChipCell : kRowCell;
  // An index past the current list still gets a dequeued empty cell of the right kind, with no
  // out-of-range access.
  if (!parent || r >= parent->categories.size())
    return CatalogueStrips::emptyItem(collectionView, identifier, indexPath);
  const Category& category = parent->categories[r];
  if (collectionView == categoriesCV) {
    auto* chip = static_cast<CategoriesCVCell*>(collectionView->dequeueReusableCell(identifier, indexPath));
    CatalogueStrips::setUpCategoryChip(chip, category, kCategoryChipPointSize, backgroundAccent());
    return chip;
  }
  auto* row = static_cast<SublimationBackgroundsVerticalCVCell*>(
      collectionView->dequeueReusableCell(identifier, indexPath));
  row->configure(QString::fromStdString(category.catTitle));
  // Passes the row this controller together with the parent and category it shows.
  CatalogueStrips::handOutRow(this, row, *parent, category);
  return row;
}

void SublimationBackgroundsVC::reloadRowStrip(SublimationBackgroundsVerticalCVCell* cell) {
  // Only the row's own thumbnail strip is reloaded, not the whole list.
  CatalogueStrips::reloadStrip(cell->HorizontalCV);
}

std::optional<QSizeF> SublimationBackgroundsVC::sizeForItem(CollectionView* collectionView,
                                                            const IndexPath& indexPath) {
  const std::size_t r = std::size_t(indexPath.row());
  const ParentCategory* parent = shownParent();
  // Rows past the current list get no explicit size.
  if (!parent || r >= parent->categories.size()) return std::nullopt;
  if (collectionView == categoriesCV)
    return CatalogueStrips::categoryChipSize(QString::fromStdString(parent->categories[r].catTitle),
                                             kCategoryChipPointSize);
  // Row height is the thumbnail side plus 70, plus another 70 on a tablet. A side of 150 gives 220
  // on a phone and 290 on a tablet.
  const double height = double(CatalogueStrips::thumbnailSide(parent->thumbnailHeight)) + 70 +
                        (platform::DeviceIdiom::isPad() ? 70 : 0);
  // Each row spans the list's full bounds width.
  return QSizeF(VerticalCV->boundsSize().width(), height);
}

void SublimationBackgroundsVC::didSelectItem(CollectionView* collectionView, const IndexPath& indexPath) {
  const std::size_t r = std::size_t(indexPath.row());
  if (collectionView == categoriesCV) {
    const ParentCategory* parent = shownParent();
    if (!parent || r >= parent->categories.size()) return;
    // The category is remembered first, because openSeeAll reads the remembered values.
    CatalogueStrips::rememberSeeAll(this, *parent, parent->categories[r]);
    openSeeAll();  // no analytics event here
  }
  // A row itself does nothing; its thumbnails and see-all button report through editTemplate/seeAll.
}

void SublimationBackgroundsVC::openSeeAll() {
  CatalogueStrips::openSeeAll(this, parentCatForSeeAll, subCatForSeeAll, this);
}

// --- Row taps ---

void SublimationBackgroundsVC::editTemplate(const QString& parentCatName, const QString& catName,
                                            int templateNumb) {
  // The remembered design is what openSavePNGPopup reads, so remembering must come first.
  CatalogueStrips::rememberTemplate(this, parentCatName, catName, templateNumb);
  openSavePNGPopup();
}

void SublimationBackgroundsVC::seeAll(const ParentCategory& parentCategory, const Category& subCategory) {
  CatalogueStrips::rememberSeeAll(this, parentCategory, subCategory);
  openSeeAll();
}

void SublimationBackgroundsVC::openSavePNGPopup() {
  // This controller is the popup's delegate, so its Edit and Save answers arrive at editPNG and
  // savePNG below.
  TemplateOpening::presentSavePNGPopup(this, this, paretCatName, catName, templateNumb);
}

// --- PNG popup answers ---

void SublimationBackgroundsVC::editPNG(const QString& parentCatName, const QString& catName,
                                       int templateNumb) {
  openEditor(parentCatName, catName, templateNumb);
}

void SublimationBackgroundsVC::openEditor(const QString& parentCatName, const QString& catName,
                                          int templateNumb) {
  // Opens the editor with the Backgrounds opener for the design the popup named.
  TemplateOpening::openEditor(TemplateOpening::EditorOpener::Backgrounds, this, parentCatName, catName,
                              templateNumb);
}

void SublimationBackgroundsVC::savePNG(const QString& parentCatName, const QString& catName,
                                       const QString& fileNumber, const QString& urlString) {
  // Forwards unchanged to templateFiles, whose share sheet is anchored to categoriesCV.
  templateFiles->savePNG(parentCatName, catName, fileNumber, urlString);
}
