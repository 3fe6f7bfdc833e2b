/*
 * Shows one subcategory's designs as a vertical grid of thumbnail cells. The collection view asks
 * this controller for counts, cells, sizes and taps. Each cell is dequeued, reset and sent to load
 * design row+1, and the static thumbnailLoaded routes the image back into that cell. A tap records
 * the design and hands it to TemplateOpening. The popups it may present answer through the
 * delegate overrides, which forward to an editor opener or to templateFiles. parentCategory and
 * subCategory are read on demand; while they are unset the grid is empty.
 */
#include "catalogue/SeeAllVC.h"

#include <QVBoxLayout>
#include <algorithm>

#include "catalogue/CatalogueStrips.h"
#include "catalogue/HorizontalCVCell.h"
#include "catalogue/TemplateFileSharing.h"
#include "catalogue/TemplateOpening.h"
#include "common/BackButton.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

namespace {

const QString kThumbnailCell = QStringLiteral("HorizontalCVCell");
const QString kTumblerWrap = QStringLiteral("Tumbler Wrap");
const QColor kLineColor(232, 232, 232);
constexpr int kGridMargin = 10;
constexpr int kGridSpacing = 10;

}  // namespace

// templateFiles gets a getter for lineView rather than the pointer, because lineView is only
// created later, in loadView.
SeeAllVC::SeeAllVC(QObject* parent)
    : platform::ViewController(parent),
      templateFiles(TemplateFileSharing::make(
          this, [this]() -> QWidget* { return lineView; }, TemplateFileSharing::Completion::None)) {}

SeeAllVC::~SeeAllVC() = default;

void SeeAllVC::loadView() {
  platform::ViewController::loadView();
  QWidget* root = view();
  QVBoxLayout* column = zeroMarginColumn(root);

  lineView = new platform::View(root);
  lineView->setObjectName(QStringLiteral("lineView"));
  lineView->setBackgroundColor(kLineColor);
  // A one-pixel divider above the grid, which also serves as the share sheet's anchor.
  lineView->setFixedHeight(1);
  column->addWidget(lineView);

  collectionView = new platform::CollectionView(root);
  collectionView->setObjectName(QStringLiteral("collectionView"));
  collectionView->setBackgroundColor(Qt::white);
  collectionView->collectionViewLayout().setScrollDirection(platform::FlowLayout::ScrollDirection::Vertical);
  collectionView->collectionViewLayout().setMinimumInteritemSpacing(kGridSpacing);
  collectionView->collectionViewLayout().setMinimumLineSpacing(kGridSpacing);
  // The 10-point top and bottom inset, together with the layout's 10-point side margins, frames
  // the grid evenly.
  collectionView->collectionViewLayout().setSectionInset(QMarginsF(0, kGridMargin, 0, kGridMargin));
  collectionView->registerCell<HorizontalCVCell>(kThumbnailCell);
  auto* grid = new QVBoxLayout;
  grid->setContentsMargins(kGridMargin, 0, kGridMargin, 0);
  grid->addWidget(collectionView);
  column->addLayout(grid, 1);
}

void SeeAllVC::viewDidLoad() {
  platform::ViewController::viewDidLoad();
  setOverrideUserInterfaceStyle(platform::UserInterfaceStyle::Light);
  setUpBackButton(this);
  collectionView->setDelegate(this);
  collectionView->setDataSource(this);
  // The title is set only here, so subCategory must be set before the view loads for the title to
  // show.
  if (subCategory) setTitle(QString::fromStdString(subCategory->catTitle));
}

void SeeAllVC::viewWillAppear(bool animated) {
  platform::ViewController::viewWillAppear(animated);
  // The bar is shown again on every appearance, without animation.
  if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
}

void SeeAllVC::leftBtnPressed() {
  if (auto* navigation = navigationController()) navigation->popViewController(true);
}

// --- Grid ---

int SeeAllVC::numberOfItems(platform::CollectionView*, int) {
  if (!subCategory) return 0;
  // The count is clamped to 0..100000 before narrowing to int. A count of -3 gives an empty grid,
  // and a huge count cannot overflow the int.
  return int(std::clamp<std::int64_t>(subCategory->count, 0, 100000));
}

platform::CollectionViewCell* SeeAllVC::cellForItem(platform::CollectionView*,
                                                    const platform::IndexPath& indexPath) {
  return thumbnailCell(indexPath);
}

HorizontalCVCell* SeeAllVC::thumbnailCell(const platform::IndexPath& indexPath) {
  // The static_cast relies on kThumbnailCell being registered with HorizontalCVCell in loadView.
  auto* cell = static_cast<HorizontalCVCell*>(collectionView->dequeueReusableCell(kThumbnailCell, indexPath));
  // Rows are zero-based but design numbers start at 1, so row 0 loads design 1.
  cell->loadThumbnail(parentCategory, subCategory, indexPath.row() + 1, &SeeAllVC::thumbnailLoaded);
  return cell;
}

void SeeAllVC::thumbnailLoaded(const platform::Image& image, const std::optional<platform::Error>& error,
                               HorizontalCVCell* cell) {
  // The cell's QPointer guard calls this only while the cell exists, so cell is non-null here.
  cell->showThumbnail(image, error);
}

std::optional<QSizeF> SeeAllVC::sizeForItem(platform::CollectionView* collectionView,
                                            const platform::IndexPath&) {
  return itemSize(collectionView);
}

QSizeF SeeAllVC::itemSize(platform::CollectionView* collectionView) const {
  const double width = collectionView->width();
  const bool wrap = parentCategory && QString::fromStdString(parentCategory->categoryName) == kTumblerWrap;
  // A tablet lays out three columns and a phone two. Tumbler Wrap is the one parent with its own
  // sizes.
  if (platform::DeviceIdiom::isPad()) {
    if (wrap) {
      // A Tumbler Wrap on a tablet takes a square a third of the bounds width, with no gap
      // deducted.
      const double side = collectionView->boundsSize().width() / 3.0;
      return QSizeF(side, side);
    }
    // Three columns less two 10-point gaps: a 768-wide grid gives (768-20)/3 ≈ 249.3 per side.
    const double side = (width - 20) / 3.0;
    return QSizeF(side, side);
  }
  if (wrap)
    return QSizeF((width - 10) * 0.5,
                  double(CatalogueStrips::thumbnailSide(parentCategory->thumbnailHeight)) * 1.21);
  // Two columns less one 10-point gap: a 375-wide grid gives (375-10)*0.5 = 182.5 per side.
  const double side = (width - 10) * 0.5;
  return QSizeF(side, side);
}

void SeeAllVC::didSelectItem(platform::CollectionView*, const platform::IndexPath& indexPath) {
  didSelect(indexPath.row());
}

void SeeAllVC::didSelect(int row) {
  // Taps made before both categories are set are ignored.
  if (!subCategory || !parentCategory) return;
  openTemplate(QString::fromStdString(subCategory->catName),
               QString::fromStdString(parentCategory->categoryName), row + 1);
}

// --- Opening ---

void SeeAllVC::openTemplate(const QString& catName, const QString& parentCatName, int templateNumb) {
  // The design is recorded before opening so that the no-argument openEditor() can reopen it
  // later.
  openedParentCatName_ = parentCatName;
  openedCatName_ = catName;
  openedTemplateNumb_ = templateNumb;
  TemplateOpening::openTemplate(this, parentCatName, catName, templateNumb);
}

void SeeAllVC::openEditor() {
  // Uses the design stored by openTemplate rather than any arguments.
  TemplateOpening::openEditor(TemplateOpening::EditorOpener::Direct, this, openedParentCatName_,
                              openedCatName_, openedTemplateNumb_);
}

void SeeAllVC::openEditor(const QString& parentCatName, const QString& catName, int templateNumb) {
  // The three openers differ only in the EditorOpener value they pass.
  TemplateOpening::openEditor(TemplateOpening::EditorOpener::Image, this, parentCatName, catName,
                              templateNumb);
}

void SeeAllVC::openEditorForPopup(const QString& parentCatName, const QString& catName, int templateNumb) {
  TemplateOpening::openEditor(TemplateOpening::EditorOpener::SeeAllPNGPopup, this, parentCatName, catName,
                              templateNumb);
}

// --- Popup answers ---

void SeeAllVC::editDesign(const QString& parentCatName, const QString& catName, int templateNumb) {
  openEditor(parentCatName, catName, templateNumb);
}

void SeeAllVC::editPNG(const QString& parentCatName, const QString& catName, int templateNumb) {
  openEditorForPopup(parentCatName, catName, templateNumb);
}

void SeeAllVC::saveSVG(const QString& parentCatName, const QString& catName, const QString& fileNumber,
                       const QString& urlString) {
  // Each save answer forwards unchanged to templateFiles, whose share sheet is anchored to
  // lineView.
  templateFiles->saveSVG(parentCatName, catName, fileNumber, urlString);
}

void SeeAllVC::saveThumbnail(const QString& parentCatName, const QString& catName, const QString& fileNumber,
                             const QString& urlString) {
  templateFiles->saveThumbnail(parentCatName, catName, fileNumber, urlString);
}

void SeeAllVC::savePNG(const QString& parentCatName, const QString& catName, const QString& fileNumber,
                       const QString& urlString) {
  templateFiles->savePNG(parentCatName, catName, fileNumber, urlString);
}

void SeeAllVC::saveTumberWrap(const QString& parentCatName, const QString& catName, const QString& fileNumber,
                              const QString& urlString) {
  templateFiles->saveTumberWrap(parentCatName, catName, fileNumber, urlString);
}
