/*
 * Shows a horizontal strip of font categories above a grid of that category's fonts, both fed from
 * one list of categories held in fontData, with parentCatIndex choosing the category whose fonts
 * the grid shows. The list comes from the server when there is a network and a configured base
 * URL; it is downloaded beside its local copy in the documents folder, decoded, and applied on the
 * main queue, and the list bundled with the app is used when the device is offline, when no server
 * is configured or when the download fails. Tapping a category changes the index and reloads both
 * views. Tapping a font records the category folder, title and file name that downloadSelectedFont
 * reads. Asynchronous callbacks hold only a weak screen and check that it is still alive before
 * touching it.
 */
#include "fonts/FontCatalogueVC.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QtMath>

#include "catalogue/CatalogueStrips.h"
#include "catalogue/CategoriesCVCell.h"
#include "catalogue/ListLanding.h"
#include "catalogue/NetworkReachability.h"
#include "catalogue/TemplateFileSharing.h"
#include "catalogue/TemplateOpening.h"
#include "common/AppFonts.h"
#include "common/AssetBaseURL.h"
#include "common/ProgressOverlayHelpers.h"
#include "common/SettingsMenu.h"
#include "fonts/FontsVCCVCell.h"
#include "models/AssetPaths.h"
#include "platform/core/Bundle.h"
#include "platform/core/Console.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/InterfaceFont.h"
#include "platform/ui/Palette.h"

namespace {

const QString kChipCell = QStringLiteral("CategoriesCVCell");
constexpr double kChipHeight = 35;
// With the 35-point chips the strip is 35 + 2 × 8 = 51 points tall.
constexpr double kChipStripInset = 8;

// Yields nothing when the bytes do not decode, and otherwise only the categories, without the rest
// of the decoded value.
std::optional<std::vector<FontsCateegory>> decodeFontList(const QByteArray& bytes) {
  auto decoded = FontListMapper::decode(std::string_view(bytes.constData(), std::size_t(bytes.size())));
  if (!decoded) return std::nullopt;
  return std::move(decoded->fontsCateegories);
}

}  // namespace

// kind_ supplies every path the screen uses: the remote, local and bundled list names, the server
// folder and the local font folder.
FontCatalogueVC::FontCatalogueVC(FontCatalogueKind kind, QObject* parent)
    : platform::ViewController(parent), kind_(std::move(kind)) {}

QColor FontCatalogueVC::accentColor() { return platform::Palette::accent(); }

// parentCV and collectionView are created here, and viewDidLoad dereferences both, so this must
// run first.
void FontCatalogueVC::loadView() {
  platform::ViewController::loadView();
  QWidget* root = view();
  auto* column = new QVBoxLayout(root);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* chips = new platform::CollectionView(root);
  chips->setBackgroundColor(QColor(Qt::white));
  chips->setShowsScrollIndicators(false);
  chips->collectionViewLayout().setScrollDirection(platform::FlowLayout::ScrollDirection::Horizontal);
  chips->collectionViewLayout().setMinimumLineSpacing(10);
  chips->collectionViewLayout().setSectionInset(QMarginsF(16, kChipStripInset, 16, kChipStripInset));
  chips->registerCell<CategoriesCVCell>(kChipCell);
  chips->setFixedHeight(int(kChipHeight + 2 * kChipStripInset));
  column->addWidget(chips);
  // The strip is fixed at chip height plus both insets, and the font list below takes all the
  // remaining height through its stretch of 1.
  parentCV = chips;

  auto* fonts = new platform::CollectionView(root);
  fonts->setBackgroundColor(QColor(Qt::white));
  fonts->collectionViewLayout().setMinimumLineSpacing(10);
  fonts->collectionViewLayout().setMinimumInteritemSpacing(10);
  fonts->collectionViewLayout().setSectionInset(QMarginsF(0, 4, 0, 16));
  fonts->registerCell<FontsVCCVCell>(FontsVCCVCell::reuseIdentifier);
  // The list's own width sets the font cells' size; the margins keep them off the window's edges.
  auto* listRow = new QHBoxLayout;
  listRow->setContentsMargins(12, 0, 12, 0);
  listRow->addWidget(fonts);
  column->addLayout(listRow, 1);
  collectionView = fonts;
}

// This one object is the data source and delegate of both views; each callback tells them apart by
// comparing the view with parentCV.
void FontCatalogueVC::viewDidLoad() {
  platform::ViewController::viewDidLoad();
  collectionView->setDelegate(this);
  collectionView->setDataSource(this);
  parentCV->setDelegate(this);
  parentCV->setDataSource(this);
  setupMenuButton(this);
  downloadFontListOnMain();
}

void FontCatalogueVC::viewWillAppear(bool animated) {
  platform::ViewController::viewWillAppear(animated);
  // Font cells follow the list's width, and the idiom is known only once the window is shown.
  if (collectionView) collectionView->reloadData();
}

void FontCatalogueVC::leftBtnPressed() { openSettingsMenuFrom(this); }

// --- Font list ---

void FontCatalogueVC::downloadFontListOnMain() {
  const QPointer<FontCatalogueVC> screen(this);
  platform::MainQueue::async([screen] {
    if (screen) screen->downloadFontList();
  });
}

// Offline, the bundled list is loaded straight away and nothing is fetched.
void FontCatalogueVC::downloadFontList() {
  if (!isConnectedToNetwork()) {
    loadBundledFontList();
    return;
  }
  const std::optional<QString> base = assetBaseURL();
  if (!base) {
    // The remote configuration has not named the server yet: the list among the app's resources
    // stands in, and its thumbnails come once the screen appears again with a server known.
    loadBundledFontList();
    return;
  }
  const std::optional<QUrl> remoteURL = assetURL(*base + kind_.remoteList);
  // A base URL that does not form a valid URL, or a missing documents folder, ends here with no
  // list at all, not even the bundled one.
  if (!remoteURL) return;
  const std::optional<QString> documents = platform::DocumentsFolder::path();
  if (!documents) return;
  const QUrl destination = QUrl::fromLocalFile(QDir(*documents).filePath(kind_.localList));
  const WeakScreen screen(this);
  // The bundled name is copied into the completion so that the fallback does not have to reach
  // kind_ through the screen.
  const QString bundledList = kind_.bundledList;
  downloadFile(*remoteURL, destination,
               [screen, bundledList](std::optional<std::vector<FontsCateegory>> list) {
                 fontListDownloaded(screen, bundledList, std::move(list));
               });
}

void FontCatalogueVC::downloadFile(const QUrl& remoteURL, const QUrl& destination,
                                   FontListCompletion completion) {
  showProgressOverlay(this);
  // The earlier list stays until a complete one that decodes takes its place.
  if (QFileInfo::exists(destination.toLocalFile())) {
    platform::Console::print(QStringLiteral("File already exists in local directory."));
    hideProgressOverlay(this);
  }
  const WeakScreen screen(this);
  platform::URLSession::shared()
      // Landing beside the destination, the finished list replaces the old one in one rename.
      .downloadTask(remoteURL, platform::TransferKind::List,
                    QFileInfo(destination.toLocalFile()).absolutePath(),
                    [screen, completion, destination](std::optional<QUrl> tempURL,
                                                      std::optional<platform::URLResponse> response,
                                                      std::optional<platform::Error> error) {
                      fontListDownloadCompletion(tempURL, response, error, screen, completion, destination);
                    })
      ->resume();
}

// land decodes the downloaded file with FontListMapper::decode; an empty model covers a transport
// error, a bad response and bytes that do not decode.
void FontCatalogueVC::fontListDownloadCompletion(const std::optional<QUrl>& tempURL,
                                                 const std::optional<platform::URLResponse>& response,
                                                 const std::optional<platform::Error>& error,
                                                 const WeakScreen& screen,
                                                 const FontListCompletion& completion,
                                                 const QUrl& destination) {
  ListLanding::Landed<FontListMapper> landed = ListLanding::land<FontListMapper>(
      tempURL, response, error, destination.toLocalFile(), &FontListMapper::decode);
  if (!landed.model) {
    // Anything but a whole font list is a failed download: the bundled list stands in.
    landed.reportFailure([&] {
      hideProgressOverlay(screen);
      completion(std::nullopt);
    });
    return;
  }
  hideProgressOverlay(screen);
  completion(std::move(landed.model->fontsCateegories));
}

// A closed screen drops the result, and an empty result switches to the bundled list; otherwise
// the list is applied on the main queue.
void FontCatalogueVC::fontListDownloaded(const WeakScreen& screen, const QString& bundledList,
                                         std::optional<std::vector<FontsCateegory>> list) {
  if (!screen) return;
  if (!list) {
    loadBundledFontList(screen, bundledList);
    return;
  }
  platform::MainQueue::async([screen, list = std::move(*list)]() mutable {
    if (FontCatalogueVC* catalogue = alive(screen)) catalogue->applyFontList(std::move(list));
  });
}

void FontCatalogueVC::loadBundledFontList() { loadBundledFontList(this, kind_.bundledList); }

// A missing resource or a list that does not decode ends silently; only a file that will not open
// is logged.
void FontCatalogueVC::loadBundledFontList(const WeakScreen& screen, const QString& bundledList) {
  const std::optional<QString> path = platform::Bundle::pathForResource(bundledList, QStringLiteral("json"));
  if (!path) return;
  QFile file(*path);
  if (!file.open(QIODevice::ReadOnly)) {
    platform::Console::print(
        platform::Error(QStringLiteral("FileError"), int(file.error()), file.errorString())
            .debugDescription());
    return;
  }
  std::optional<std::vector<FontsCateegory>> list = decodeFontList(file.readAll());
  if (!list) return;
  platform::MainQueue::async([screen, list = std::move(*list)]() mutable {
    if (FontCatalogueVC* catalogue = alive(screen)) catalogue->applyFontList(std::move(list));
  });
}

// Null both when the screen has been destroyed and when the pointer is not a FontCatalogueVC.
FontCatalogueVC* FontCatalogueVC::alive(const WeakScreen& screen) {
  return qobject_cast<FontCatalogueVC*>(screen.data());
}

// parentCatIndex is kept, so if it falls past the new list selectedCategory returns null and the
// grid shows no fonts.
void FontCatalogueVC::applyFontList(std::vector<FontsCateegory> list) {
  fontData = std::move(list);
  parentCV->reloadData();
  collectionView->reloadData();
}

// --- URLs ---

std::optional<QString> FontCatalogueVC::serverURL(const QString& categoryFolder, const QString& file) const {
  // The relative part is the server folder, then the category folder, then the file path that
  // starts with a slash.
  const std::optional<QString> base = assetBaseURL();
  if (!base) return std::nullopt;
  // Only the relative part gets "+" for its blanks; the base URL is used as configured.
  return *base + TemplateOpening::plusForm(kind_.serverFolder + categoryFolder + file);
}

std::optional<QString> FontCatalogueVC::thumbnailURL(const QString& categoryFolder,
                                                     const QString& fontName) const {
  // The thumbnail path is "<category>/<thumbnail folder>/<font>.png" under the server folder.
  return serverURL(categoryFolder, QLatin1Char('/') + QLatin1String(AssetPaths::kThumbnails) +
                                       QLatin1Char('/') + fontName + QStringLiteral(".png"));
}

std::optional<QString> FontCatalogueVC::fontFileURL(const QString& categoryFolder,
                                                    const QString& fontName) const {
  return serverURL(categoryFolder, QLatin1Char('/') + QLatin1String(AssetPaths::kFontFiles) +
                                       QLatin1Char('/') + fontName + QStringLiteral(".ttf"));
}

// Both separators are refused before staysInFolder is asked, so a name such as "a/b" fails even if
// staysInFolder would accept it.
bool FontCatalogueVC::isSafeFileName(const QString& name) {
  return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
         TemplateFileSharing::staysInFolder(name);
}

// --- Collection views ---

const FontsCateegory* FontCatalogueVC::selectedCategory() const {
  // A negative index, or one at or past the end of the list, gives null, and every caller treats
  // null as having no fonts.
  if (parentCatIndex < 0 || std::size_t(parentCatIndex) >= fontData.size()) return nullptr;
  return &fontData[std::size_t(parentCatIndex)];
}

// The section is ignored; the chip count is the number of categories, and the grid count is the
// selected category's number of fonts.
int FontCatalogueVC::numberOfItems(platform::CollectionView* view, int) {
  if (view == parentCV) return int(fontData.size());
  const FontsCateegory* category = selectedCategory();
  return category ? int(category->fontList.size()) : 0;
}

platform::CollectionViewCell* FontCatalogueVC::cellForItem(platform::CollectionView* view,
                                                           const platform::IndexPath& indexPath) {
  const std::size_t row = std::size_t(indexPath.row());
  if (view == parentCV) {
    // The cast relies on loadView registering kChipCell with CategoriesCVCell.
    auto* cell = static_cast<CategoriesCVCell*>(view->dequeueReusableCell(kChipCell, indexPath));
    // The chip at parentCatIndex is drawn in the accent colour with white text; every other chip
    // is white with black text.
    const bool selected = indexPath.row() == parentCatIndex;
    if (cell->catNameLbl) {
      cell->catNameLbl->setText(QString::fromStdString(fontData.at(row).fontTitle));
      cell->catNameLbl->setFont(chipFont());
      cell->catNameLbl->setTextColor(selected ? QColor(Qt::white) : QColor(Qt::black));
    }
    cell->layer().setCornerRadius(10);
    cell->layer().setBackgroundColor(selected ? accentColor() : QColor(Qt::white));
    cell->layer().setBorderColor(selected ? accentColor() : QColor(Qt::white));
    return cell;
  }

  auto* cell =
      static_cast<FontsVCCVCell*>(view->dequeueReusableCell(FontsVCCVCell::reuseIdentifier, indexPath));
  const FontsCateegory* category = selectedCategory();
  // font is null when there is no selected category or the row lies past its fonts, and the cell
  // then gets no thumbnail and an empty title.
  const FontList* font = category && row < category->fontList.size() ? &category->fontList[row] : nullptr;
  if (cell->loaderIcon) cell->loaderIcon->setHidden(false);
  const std::optional<QString> url =
      font ? thumbnailURL(QString::fromStdString(category->fontName), QString::fromStdString(font->fontName))
           : std::nullopt;
  if (!url && cell->thunbnailImage) {
    // A reused cell must not keep its former font's thumbnail.
    platform::ImageLoader::shared().cancel(cell->thunbnailImage);
    cell->thunbnailImage->setImage(platform::Image());
  } else if (cell->thunbnailImage) {
    // The cell may be reused or destroyed before the thumbnail arrives, so the loader callback
    // gets only a guarded pointer to it.
    const QPointer<FontsVCCVCell> weakCell(cell);
    platform::ImageLoader::shared().setImage(
        cell->thunbnailImage, assetURL(*url).value_or(QUrl()), false,
        [weakCell](const platform::Image& image, const std::optional<platform::Error>& error, const QUrl&) {
          FontsVCCVCell::thumbnailLoaded(weakCell, image, error);
        });
  }
  if (cell->fontTitleLbl)
    cell->fontTitleLbl->setText(font ? QString::fromStdString(font->fontTitle) : QString());
  cell->layer().setBackgroundColor(QColor(Qt::white));
  cell->layer().setCornerRadius(10);
  return cell;
}

// For example, 15 points on a tablet and 14 elsewhere.
QFont FontCatalogueVC::chipFont() { return poppinsRegular(platform::DeviceIdiom::isPad() ? 15 : 14); }

QSizeF FontCatalogueVC::chipSize(const QString& title) {
  // The title's width plus 20 points of padding: a title 60 points wide gives a chip of 80 × 35.
  return QSizeF(platform::InterfaceFont::textWidth(title, chipFont()) + 20, kChipHeight);
}

std::optional<QSizeF> FontCatalogueVC::sizeForItem(platform::CollectionView* view,
                                                   const platform::IndexPath& indexPath) {
  if (view == parentCV) {
    const std::size_t row = std::size_t(indexPath.row());
    return chipSize(row < fontData.size() ? QString::fromStdString(fontData[row].fontTitle) : QString());
  }
  // The font cell size depends on the list's current width, which is why viewWillAppear reloads
  // it.
  return fontCellSize(view->boundsSize().width());
}

void FontCatalogueVC::didSelectItem(platform::CollectionView* view, const platform::IndexPath& indexPath) {
  if (view == parentCV) {
    const QPointer<FontCatalogueVC> screen(this);
    const int row = indexPath.row();
    // The new index is applied on the main queue; both views are reloaded so that the chip colours
    // and the grid change together, and the grid scrolls back to its first font.
    platform::MainQueue::async([screen, row] {
      if (!screen) return;
      screen->parentCatIndex = row;
      screen->parentCV->reloadData();
      screen->collectionView->reloadData();
      CatalogueStrips::scrollToFirstItem(screen->collectionView,
                                         platform::CollectionView::ScrollPosition::CenteredVertically);
    });
    return;
  }
  const FontsCateegory* category = selectedCategory();
  const std::size_t row = std::size_t(indexPath.row());
  // A tap outside the selected category's fonts is ignored.
  if (!category || row >= category->fontList.size()) return;
  // The three names are stored before downloadSelectedFont, which reads them and refuses names
  // that would leave their folder.
  fontParentCatName = QString::fromStdString(category->fontName);
  fontTitle = QString::fromStdString(category->fontList[row].fontTitle);
  fontNameToDownload = QString::fromStdString(category->fontList[row].fontName);
  downloadSelectedFont();
}
