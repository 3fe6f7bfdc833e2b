#include "catalogue/HomeVC.h"

#include <QFile>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtMath>
#include <algorithm>

#include "catalogue/TemplateOpening.h"
#include "common/AssetBaseURL.h"
#include "common/ProgressOverlayHelpers.h"
#include "platform/core/Bundle.h"
#include "platform/core/Console.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

const QString kThumbnailCell = QStringLiteral("HorizontalCVCell");
const QString kLogosParent = QStringLiteral("Logos");
constexpr double kStripInset = 5;

// One design thumbnail of a strip, with a thin grey rounded edge.
class ThumbnailCell : public platform::CollectionViewCell {
 public:
  ThumbnailCell() {
    thumbnailImage = new platform::ImageView(contentView());
    thumbnailImage->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
    auto* layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(thumbnailImage);
    layer().setCornerRadius(8);
    layer().setBorderWidth(1);
    layer().setBorderColor(QColor::fromRgbF(0.869853f, 0.894474f, 0.903473f, 1.0f));
    layer().setBackgroundColor(Qt::white);
  }

  platform::ImageView* thumbnailImage;
};

platform::Label* makeLabel(const QString& text, qreal pointSize, QFont::Weight weight, QWidget* parent) {
  auto* label = new platform::Label(text, parent);
  QFont font = label->font();
  font.setPointSizeF(pointSize);
  font.setWeight(weight);
  label->setFont(font);
  return label;
}

}  // namespace

HomeVC::HomeVC(QObject* parent) : platform::ViewController(parent) {}

void HomeVC::loadView() {
  platform::ViewController::loadView();
  QWidget* root = view();
  loadBundledLogos();

  auto* column = new QVBoxLayout(root);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* heading = new QVBoxLayout;
  heading->setContentsMargins(16, 16, 16, 8);
  heading->setSpacing(4);
  heading->addWidget(makeLabel(tr("Logo designs"), 22, QFont::Bold, root));
  auto* hint = makeLabel(tr("Tap a design to open it in the editor."), 13, QFont::Normal, root);
  hint->setTextColor(QColor(110, 110, 115));
  heading->addWidget(hint);
  column->addLayout(heading);

  auto* scroll = new QScrollArea(root);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* body = new QWidget;
  body->setAutoFillBackground(false);
  auto* rows = new QVBoxLayout(body);
  rows->setContentsMargins(0, 0, 0, 16);
  rows->setSpacing(6);
  if (logos) {
    for (const Category& category : logos->categories) {
      auto* title = makeLabel(QString::fromStdString(category.catTitle), 17, QFont::DemiBold, body);
      auto* titleRow = new QHBoxLayout;
      titleRow->setContentsMargins(16, 10, 16, 0);
      titleRow->addWidget(title);
      rows->addLayout(titleRow);

      auto* strip = new platform::CollectionView(body);
      strip->setBackgroundColor(Qt::white);
      strip->setShowsScrollIndicators(false);
      strip->collectionViewLayout().setScrollDirection(platform::FlowLayout::ScrollDirection::Horizontal);
      strip->collectionViewLayout().setMinimumLineSpacing(10);
      strip->collectionViewLayout().setSectionInset(QMarginsF(16, kStripInset, 16, kStripInset));
      strip->registerCell(kThumbnailCell, [] { return new ThumbnailCell; });
      rows->addWidget(strip);
      logoStrips.append(strip);
    }
  }
  rows->addStretch(1);
  scroll->setWidget(body);
  column->addWidget(scroll, 1);
}

void HomeVC::viewDidLoad() {
  platform::ViewController::viewDidLoad();
  setTitle(tr("Home"));
  setOverrideUserInterfaceStyle(platform::UserInterfaceStyle::Light);
  for (const auto& strip : logoStrips) {
    strip->setDelegate(this);
    strip->setDataSource(this);
  }
  // The bundled designs are on screen before the configuration is asked for.
  showProgressOverlay(this);
  fetchRemoteConfig();
}

void HomeVC::viewWillAppear(bool animated) {
  platform::ViewController::viewWillAppear(animated);
  // The idiom follows the window width, known only once the screen is shown.
  const int height = qCeil(thumbnailSize().height() + 2 * kStripInset);
  for (const auto& strip : logoStrips)
    if (strip) strip->setFixedHeight(height);
}

void HomeVC::loadBundledLogos() {
  const std::optional<QString> path =
      platform::Bundle::pathForResource(QStringLiteral("CategoriesV2"), QStringLiteral("json"));
  QFile file(path.value_or(QString()));
  if (!path || !file.open(QIODevice::ReadOnly)) {
    platform::Console::print(QStringLiteral("Bundled catalogue list not found."));
    return;
  }
  const QByteArray bytes = file.readAll();
  auto decoded = CategoryModal::decode(std::string_view(bytes.constData(), std::size_t(bytes.size())));
  if (!decoded) {
    platform::Console::print(QStringLiteral("Error: ") + QString::fromStdString(decoded.error().description));
    return;
  }
  for (const ParentCategory& parent : decoded->parentCategories) {
    if (QString::fromStdString(parent.categoryName) == kLogosParent) {
      logos = parent;
      return;
    }
  }
}

// --- Remote configuration ---

void HomeVC::fetchRemoteConfig() {
  platform::RemoteConfig& client = platform::RemoteConfig::shared();
  platform::RemoteConfigSettings settings;
  settings.minimumFetchInterval = 0;
  client.setConfigSettings(settings);
  const QPointer<HomeVC> screen(this);
  client.fetch([screen](platform::RemoteConfigFetchStatus status, std::optional<platform::Error> error) {
    remoteConfigFetched(screen, status, error);
  });
}

void HomeVC::remoteConfigFetched(const QPointer<HomeVC>& screen, platform::RemoteConfigFetchStatus status,
                                 const std::optional<platform::Error>& error) {
  if (status == platform::RemoteConfigFetchStatus::Success) {
    platform::Console::print(QStringLiteral("Config fetched!"));
    platform::RemoteConfig::shared().activate(
        [screen](bool, std::optional<platform::Error>) { remoteConfigActivated(screen); });
    return;
  }
  platform::MainQueue::async([screen] {
    if (screen) screen->showNoInternetAlert();
  });
  platform::Console::print(QStringLiteral("Config not fetched"));
  platform::Console::print(QStringLiteral("Error: ") +
                           (error ? error->localizedDescription() : QStringLiteral("No error available.")));
}

void HomeVC::remoteConfigActivated(const QPointer<HomeVC>& screen) {
  platform::MainQueue::async([screen] {
    setAssetBaseURL(platform::RemoteConfig::shared().configValue(QStringLiteral("loadUrl")).stringValue());
    if (screen) screen->continueAfterRemoteConfig();
  });
}

void HomeVC::continueAfterRemoteConfig() {
  hideProgressOverlay(this);
  reloadLogoStrips();
  downloadCategoriesOnMain();
}

void HomeVC::showNoInternetAlert() {
  hideProgressOverlay(this);
  auto* alert = new platform::AlertController(QStringLiteral("No Internet"),
                                              QStringLiteral("No Internet Connection Available."),
                                              platform::AlertController::Style::Alert);
  alert->addAction(platform::AlertAction(QStringLiteral("OK"), platform::AlertAction::Style::Default));
  present(alert, true);
}

void HomeVC::downloadCategoriesOnMain() {
  const QPointer<HomeVC> screen(this);
  platform::MainQueue::async([screen] {
    if (screen) screen->downloadCategoriesJSON();
  });
}

void HomeVC::downloadCategoriesJSON() {}

// --- Opening a design ---

void HomeVC::editTemplate(const QString& parentCatName, const QString& catName, int templateNumb) {
  paretCatName = parentCatName;
  this->catName = catName;
  this->templateNumb = templateNumb;
  openTemplate();
}

void HomeVC::openTemplate() {
  // The screen lists logo designs only; the other parents open popups, which are still to come.
  if (paretCatName == kLogosParent) openEditor();
}

void HomeVC::openEditor() {
  TemplateOpening::openEditor(TemplateOpening::EditorOpener::Direct, this, paretCatName, catName, templateNumb);
}

// --- Body ---

void HomeVC::reloadLogoStrips() {
  for (const auto& strip : logoStrips)
    if (strip) strip->reloadData();
}

const Category* HomeVC::categoryOf(platform::CollectionView* strip) const {
  const qsizetype row = logoStrips.indexOf(strip);
  if (!logos || row < 0 || std::size_t(row) >= logos->categories.size()) return nullptr;
  return &logos->categories[std::size_t(row)];
}

QSizeF HomeVC::thumbnailSize() const {
  const double width = logos ? double(logos->thumbnailWidth + 20) : 120;
  const double height = logos ? double(logos->thumbnailHeight + 20) : 120;
  if (platform::DeviceIdiom::isPad()) return QSizeF(width + 60, height + 60);
  return QSizeF(width, height);
}

int HomeVC::numberOfItems(platform::CollectionView* collectionView, int) {
  const Category* category = categoryOf(collectionView);
  return category ? int(std::clamp<std::int64_t>(category->count, 0, 10000)) : 0;
}

platform::CollectionViewCell* HomeVC::cellForItem(platform::CollectionView* collectionView,
                                                  const platform::IndexPath& indexPath) {
  auto* cell = static_cast<ThumbnailCell*>(collectionView->dequeueReusableCell(kThumbnailCell, indexPath));
  const Category* category = categoryOf(collectionView);
  const std::optional<QString> url =
      category && logos
          ? TemplateOpening::thumbnailURL(QString::fromStdString(logos->categoryName),
                                         QString::fromStdString(category->catName), indexPath.row() + 1)
          : std::nullopt;
  if (url) {
    platform::ImageLoader::shared().setImage(cell->thumbnailImage, QUrl(*url), true);
  } else {
    platform::ImageLoader::shared().cancel(cell->thumbnailImage);
    cell->thumbnailImage->setImage(platform::Image());
  }
  return cell;
}

std::optional<QSizeF> HomeVC::sizeForItem(platform::CollectionView*, const platform::IndexPath&) {
  return thumbnailSize();
}

void HomeVC::didSelectItem(platform::CollectionView* collectionView, const platform::IndexPath& indexPath) {
  const Category* category = categoryOf(collectionView);
  if (!category || !logos) return;
  editTemplate(QString::fromStdString(logos->categoryName), QString::fromStdString(category->catName),
               indexPath.row() + 1);
}
