/*
 * Gives the home tab its Look and its own list, and maps the home screen's names for
 * collection-view calls, taps and popup answers onto the base screen's methods. Rows are
 * VerticalCVCell, thumbnailHeight + 55 high on a phone and + 130 on a tablet. The list is
 * parentCategores, which appearance does not reload. Taps open through TemplateOpening, and saves
 * go to templateFiles.
 */
#include "catalogue/HomeVC.h"

#include "catalogue/CatalogueStrips.h"
#include "catalogue/TemplateFileSharing.h"
#include "catalogue/TemplateOpening.h"
#include "catalogue/VerticalCVCell.h"
#include "common/ProgressOverlayHelpers.h"

using platform::CollectionView;
using platform::IndexPath;

HomeVC::HomeVC(QObject* parent)
    : CatalogueTabVC(
          {
              .title = tr("Home"),
              .rowIdentifier = QStringLiteral("VerticalCVCell"),
              .rowFactory = [] { return new VerticalCVCell; },
              .phoneParentChip = QSizeF(85, 72),
              .padParentChip = QSizeF(120, 76),
              .categoryChipPointSize = CatalogueStrips::kHomeCategoryChipPointSize,
              .categoryChipColor = CatalogueStrips::accent(),
              .phoneRowExtra = 45 + 10,
              .padRowExtra = 45 + 85,
              // The home screen's own list changes only through applyCatalogue(), which reloads.
              .reloadsOnAppearance = false,
          },
          parent) {}

HomeVC::~HomeVC() = default;

const std::vector<ParentCategory>& HomeVC::parents() const { return parentCategores; }

// The bundled list is applied first, so the screen has rows while the configuration loads. The
// overlay is hidden later by the configuration's completions.
void HomeVC::loadContent() {
  loadBundledCategories();
  showProgressOverlay(this);
  fetchRemoteConfig();
}

void HomeVC::leftBtnPressed() { openSettingsMenu(); }

void HomeVC::openSettingsMenu() { openSettingsMenuFrom(this); }

void HomeVC::setUpCollectionViews() { setupCollectionViews(); }

// --- The three collection views ---

int HomeVC::numberOfItems(CollectionView* collectionView) { return numberOfItems(collectionView, 0); }

// Forwards to the base class's cellForItem, which tells the three views apart by identity.
platform::CollectionViewCell* HomeVC::cell(CollectionView* collectionView, const IndexPath& indexPath) {
  return cellForItem(collectionView, indexPath);
}

// When the base gives no size, an invalid QSizeF (width and height -1) comes back.
QSizeF HomeVC::itemSize(CollectionView* collectionView, const IndexPath& indexPath) {
  return sizeForItem(collectionView, indexPath).value_or(QSizeF());
}

// --- Row taps ---

void HomeVC::openTemplate() { TemplateOpening::openTemplate(this, paretCatName, catName, templateNumb); }

// Takes no arguments: it opens the last tapped design's stored names and number.
void HomeVC::openEditor() {
  TemplateOpening::openEditor(TemplateOpening::EditorOpener::Direct, this, paretCatName, catName,
                              templateNumb);
}

// --- Popup answers ---

void HomeVC::editDesign(const QString& parentCatName, const QString& catName, int templateNumb) {
  // Calls the inherited three-argument openEditor with the popup's names, not the direct opener
  // above.
  openEditor(parentCatName, catName, templateNumb);
}

void HomeVC::saveSVG(const QString& parentCatName, const QString& catName, const QString& fileNumber,
                     const QString& urlString) {
  // Each save answer goes to templateFiles with its arguments unchanged.
  templateFiles->saveSVG(parentCatName, catName, fileNumber, urlString);
}

void HomeVC::saveThumbnail(const QString& parentCatName, const QString& catName, const QString& fileNumber,
                           const QString& urlString) {
  templateFiles->saveThumbnail(parentCatName, catName, fileNumber, urlString);
}

void HomeVC::saveTumberWrap(const QString& parentCatName, const QString& catName, const QString& fileNumber,
                            const QString& urlString) {
  templateFiles->saveTumberWrap(parentCatName, catName, fileNumber, urlString);
}
