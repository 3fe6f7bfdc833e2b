/*
 * Presents a share sheet for a list of items: file URLs, web URLs, images and text. loadView()
 * builds a dimming backdrop holding a ShareSheet of the activities the items allow and an arrow
 * widget. layoutSheet() places the sheet as a popover beside sourceView_ on a tablet, or along the
 * bottom edge otherwise. A chosen activity runs through performActivity() and ends in finish(),
 * which records the result once and dismisses the sheet. When the sheet has gone, deliverResult()
 * posts the completion to the main queue. OnScreenList tracks the sheets on screen, so
 * presentedSheet() returns the latest one.
 */
#include "platform/ui/ActivityViewController.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QImageWriter>
#include <QLocale>
#include <QMimeData>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

#include "platform/core/MainQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Palette.h"
#include "platform/ui/PresentedComponent.h"
#include "platform/ui/ShareSheet.h"
#include "platform/ui/ShareSheetLauncher.h"

namespace platform {

namespace {

const QString kDomain = QStringLiteral("ShareSheet");

// A QUrl item is a file when it is a local-file URL; every other QUrl counts as a web URL.
bool isFile(const ActivityItem& item) {
  const auto* url = std::get_if<QUrl>(&item);
  return url && url->isLocalFile();
}
bool isWebUrl(const ActivityItem& item) {
  const auto* url = std::get_if<QUrl>(&item);
  return url && !url->isLocalFile();
}
bool isImage(const ActivityItem& item) { return std::holds_alternative<QImage>(item); }
bool isText(const ActivityItem& item) { return std::holds_alternative<QString>(item); }

// Precondition: the item holds a QUrl; std::get throws for any other alternative.
QString filePath(const ActivityItem& item) { return std::get<QUrl>(item).toLocalFile(); }

// The name a saved copy of `item` gets unless the user chooses another.
QString defaultName(const ActivityItem& item) {
  if (isFile(item)) return QFileInfo(filePath(item)).fileName();
  if (isImage(item)) return QStringLiteral("Image.png");
  // Web URLs would also get this name, but callers that save or write items skip them.
  return QStringLiteral("Text.txt");
}

// `name` in `folder`, numbered ("Image 2.png") when a file of that name is already there.
QString uniquePath(const QString& folder, const QString& name) {
  const QFileInfo info(name);
  // Example: when "Image.png" exists, "Image 2.png" is tried, then "Image 3.png". A name without a
  // suffix, such as "Notes", becomes "Notes 2".
  const QString suffix = info.suffix().isEmpty() ? QString() : "." + info.suffix();
  QString candidate = QDir(folder).filePath(name);
  for (int n = 2; QFileInfo::exists(candidate); ++n)
    candidate = QDir(folder).filePath(QString("%1 %2%3").arg(info.completeBaseName()).arg(n).arg(suffix));
  return candidate;
}

std::optional<Error> copyFile(const QString& source, const QString& target) {
  // Saving a file onto itself is treated as done.
  if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath()) return std::nullopt;
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly))
    return Error(kDomain, 1, QObject::tr("Cannot read %1: %2").arg(source, in.errorString()));
  // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
  // copy leaves an existing target as it was.
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly))
    return Error(kDomain, 2, QObject::tr("Cannot write %1: %2").arg(target, out.errorString()));
  while (!in.atEnd()) {
    // Reads 1 MiB at a time, so large files are never held in memory whole.
    const QByteArray chunk = in.read(1 << 20);
    if (chunk.isEmpty() && in.error() != QFile::NoError) {
      out.cancelWriting();
      return Error(kDomain, 1, QObject::tr("Cannot read %1: %2").arg(source, in.errorString()));
    }
    if (out.write(chunk) != chunk.size()) break;
  }
  if (!out.commit())
    return Error(kDomain, 2, QObject::tr("Cannot write %1: %2").arg(target, out.errorString()));
  return std::nullopt;
}

std::optional<Error> writeImage(const QImage& image, const QString& target) {
  QByteArray format = QFileInfo(target).suffix().toLower().toLatin1();
  // The format follows the chosen suffix when Qt can write it ("photo.jpg" gives JPEG). Otherwise
  // PNG bytes are written under the given name.
  if (!QImageWriter::supportedImageFormats().contains(format)) format = "png";
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly))
    return Error(kDomain, 2, QObject::tr("Cannot write %1: %2").arg(target, out.errorString()));
  QImageWriter writer(&out, format);
  if (!writer.write(image)) {
    out.cancelWriting();
    return Error(kDomain, 3, QObject::tr("Cannot encode the image: %1").arg(writer.errorString()));
  }
  if (!out.commit())
    return Error(kDomain, 2, QObject::tr("Cannot write %1: %2").arg(target, out.errorString()));
  return std::nullopt;
}

std::optional<Error> writeText(const QString& text, const QString& target) {
  QSaveFile out(target);
  const QByteArray bytes = text.toUtf8();
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
    return Error(kDomain, 2, QObject::tr("Cannot write %1: %2").arg(target, out.errorString()));
  return std::nullopt;
}

// Anything that is neither a file nor an image is taken as text. Callers never pass web URLs, for
// which std::get<QString> would throw.
std::optional<Error> writeItem(const ActivityItem& item, const QString& target) {
  if (isFile(item)) return copyFile(filePath(item), target);
  if (isImage(item)) return writeImage(std::get<QImage>(item), target);
  return writeText(std::get<QString>(item), target);
}

QImage previewOf(const ActivityItem& item) {
  if (isImage(item))
    return std::get<QImage>(item).scaled(112, 112, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QString iconName = isText(item) ? "text-x-generic" : "text-html";
  if (isFile(item)) {
    QImageReader reader(filePath(item));
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The image size is read before decoding. Images over 64 Mi pixels, e.g. 10000 × 10000 =
    // 100,000,000, get an icon instead of a thumbnail.
    if (size.isValid() && qint64(size.width()) * size.height() <= 64LL * 1024 * 1024) {
      reader.setScaledSize(size.scaled(112, 112, Qt::KeepAspectRatio));
      const QImage thumbnail = reader.read();
      if (!thumbnail.isNull()) return thumbnail;
    }
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(filePath(item));
    // The type's own icon is used when the theme has it, else its generic one, e.g. a generic text
    // icon for an unknown text format.
    iconName = ShareSheet::themeIcon(mime.iconName()).isNull() ? mime.genericIconName() : mime.iconName();
  }
  QIcon icon = ShareSheet::themeIcon(iconName);
  if (icon.isNull()) icon = ShareSheet::themeIcon("text-x-generic");
  return icon.pixmap(56, 56).toImage();
}

// Where a popover of `size` lies by `anchor`, within `area`: below, above, right or left of it,
// the first side with room, centred on it as far as `area` allows, `gap` away for the arrow.
struct PopoverPlacement {
  QRect frame;
  Qt::Edge arrowEdge = Qt::TopEdge;  // the edge of the frame the arrow stands on
  QPoint arrowTip;
};

PopoverPlacement placePopover(const QSize& size, const QRect& anchor, const QRect& area, int gap) {
  // alongX keeps the popover inside the area horizontally. When the popover is wider than the
  // area, qMax wins and it starts at area.left().
  const auto alongX = [&](int x) {
    return qMax(area.left(), qMin(x, area.left() + area.width() - size.width()));
  };
  const auto alongY = [&](int y) {
    return qMax(area.top(), qMin(y, area.top() + area.height() - size.height()));
  };
  const QPoint centre = anchor.center();
  // One past the right and bottom edges; QRect::right() and bottom() are one less than these.
  const int afterRight = anchor.left() + anchor.width();
  const int afterBottom = anchor.top() + anchor.height();
  // Candidates in order of preference: below the anchor, above it, to its right, to its left. Each
  // carries the arrow's edge and tip.
  const PopoverPlacement sides[] = {
      {QRect(QPoint(alongX(centre.x() - size.width() / 2), afterBottom + gap), size), Qt::TopEdge,
       QPoint(centre.x(), afterBottom)},
      {QRect(QPoint(alongX(centre.x() - size.width() / 2), anchor.top() - gap - size.height()), size),
       Qt::BottomEdge, QPoint(centre.x(), anchor.top())},
      {QRect(QPoint(afterRight + gap, alongY(centre.y() - size.height() / 2)), size), Qt::LeftEdge,
       QPoint(afterRight, centre.y())},
      {QRect(QPoint(anchor.left() - gap - size.width(), alongY(centre.y() - size.height() / 2)), size),
       Qt::RightEdge, QPoint(anchor.left(), centre.y())},
  };
  // contains() requires the whole frame inside, so a side with only partial room is passed over.
  for (const PopoverPlacement& side : sides)
    if (area.contains(side.frame)) return side;
  // No side has room (the anchor fills the screen): the popover points at the anchor's top-left
  // corner, as one given a view and no rectangle in it does.
  const QPoint corner(qMax(anchor.left(), area.left()), qMax(anchor.top(), area.top()));
  return {QRect(QPoint(alongX(corner.x() - size.width() / 2), alongY(corner.y() + gap)), size), Qt::TopEdge,
          corner};
}

// The area of `backdrop` a popover may cover: all of it within `margin`, but for the navigation
// bars along its top.
QRect popoverArea(QWidget* backdrop, int margin) {
  QRect area = backdrop->rect().adjusted(margin, margin, -margin, -margin);
  for (NavigationBar* bar : backdrop->window()->findChildren<NavigationBar*>()) {
    // Hidden bars and bars inside the backdrop itself do not limit the area.
    if (!bar->isVisible() || backdrop->isAncestorOf(bar)) continue;
    const QRect shown(
        bar->mapTo(backdrop->window(), QPoint(0, 0)) - backdrop->mapTo(backdrop->window(), QPoint(0, 0)),
        bar->size());
    // Only bars that reach the area's top push it down. Example: margin 8 and a bar at y 0 that is
    // 44 high move the top from 8 to 52.
    if (shown.top() <= area.top()) area.setTop(qMax(area.top(), shown.top() + shown.height() + margin));
  }
  return area;
}

}  // namespace

// The point of a popover sheet towards its anchor, in the sheet's colour.
class PopoverArrow : public QWidget {
 public:
  explicit PopoverArrow(QWidget* parent) : QWidget(parent) {
    setObjectName("ShareSheetArrow");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }
  // Stands on `edge` of `sheet`, `depth` deep and twice as wide, its tip at `tip` (moved along the
  // edge to stay clear of the sheet's rounded corners).
  void point(const QRect& sheet, Qt::Edge edge, QPoint tip, int depth) {
    edge_ = edge;
    // Example: depth 10 keeps the tip at least 24 px from each end of the edge. qMax keeps the
    // bounds ordered on sheets too short for that.
    const int inset = 14 + depth;
    QRect r;
    if (edge == Qt::TopEdge || edge == Qt::BottomEdge) {
      tip.setX(qBound(sheet.left() + inset, tip.x(), qMax(sheet.left() + inset, sheet.right() - inset)));
      // The arrow's rectangle lies just outside the sheet: depth rows above it for the top edge,
      // starting one past the bottom for the bottom edge.
      r = QRect(tip.x() - depth, edge == Qt::TopEdge ? sheet.top() - depth : sheet.bottom() + 1, 2 * depth,
                depth);
    } else {
      tip.setY(qBound(sheet.top() + inset, tip.y(), qMax(sheet.top() + inset, sheet.bottom() - inset)));
      r = QRect(edge == Qt::LeftEdge ? sheet.left() - depth : sheet.right() + 1, tip.y() - depth, depth,
                2 * depth);
    }
    setGeometry(r);
    show();
    raise();
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPolygonF triangle;
    switch (edge_) {
      case Qt::TopEdge:
        // The base of each triangle lies on the side touching the sheet, and the apex points away
        // from it at the anchor.
        triangle << r.bottomLeft() << QPointF(r.center().x(), r.top()) << r.bottomRight();
        break;
      case Qt::BottomEdge:
        triangle << r.topLeft() << QPointF(r.center().x(), r.bottom()) << r.topRight();
        break;
      case Qt::LeftEdge:
        triangle << r.topRight() << QPointF(r.left(), r.center().y()) << r.bottomRight();
        break;
      case Qt::RightEdge:
        triangle << r.topLeft() << QPointF(r.right(), r.center().y()) << r.bottomLeft();
        break;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(ShareSheet::background());
    painter.drawPolygon(triangle);
  }

 private:
  Qt::Edge edge_ = Qt::TopEdge;
};

// The dimmed layer behind the sheet: a click on it closes the sheet.
class ActivitySheetBackdrop : public QWidget {
 public:
  explicit ActivitySheetBackdrop(ActivityViewController* owner) : owner_(owner) {
    setObjectName("ActivitySheetBackdrop");
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Palette::pickerDim()); }
  void resizeEvent(QResizeEvent*) override {
    // The sheet is placed again on each resize, so it follows window size changes.
    if (owner_) owner_->layoutSheet();
  }
  void mousePressEvent(QMouseEvent* event) override {
    // The arrow ignores the mouse, so a press on it reaches the backdrop and cancels like any
    // press outside the sheet.
    if (owner_ && owner_->sheet_ && !owner_->sheet_->geometry().contains(event->position().toPoint()))
      owner_->cancel();
  }

 private:
  QPointer<ActivityViewController> owner_;
};

ActivityViewController::ActivityViewController(const QList<ActivityItem>& activityItems, QObject* parent)
    : ViewController(parent), items_(activityItems) {
  // The backdrop is shown over the presenter's content rather than replacing it.
  setModalPresentationStyle(ModalPresentationStyle::OverCurrentContext);
  setModalTransitionStyle(ModalTransitionStyle::CoverVertical);
}

// Also removed on destruction, so a sheet deleted without disappearing is not left in the list.
ActivityViewController::~ActivityViewController() { OnScreenList<ActivityViewController>::remove(this); }

ActivityViewController* ActivityViewController::presentedSheet() {
  return OnScreenList<ActivityViewController>::last();
}

QFileDialog* ActivityViewController::saveDialog() const { return saveDialog_.data(); }

QStringList ActivityViewController::availableActivityTypes() const {
  QStringList types;
  if (items_.isEmpty()) return types;
  const auto any = [this](auto test) { return std::any_of(items_.begin(), items_.end(), test); };
  // Save needs an item that is not a web URL, Open needs one that is not text, and Show in Folder
  // needs a file. Copy is offered for any non-empty list.
  if (any([](const ActivityItem& i) { return !isWebUrl(i); })) types << ActivityType::saveCopy;
  types << ActivityType::copyToClipboard;
  if (any([](const ActivityItem& i) { return !isText(i); })) types << ActivityType::openWithDefaultApp;
  if (any(isFile)) types << ActivityType::showInFileManager;
  // Whether a mail handler exists is asked once and cached for later calls.
  if (!mailAvailable_) mailAvailable_ = !ShareSheetLauncher::shared().mailHandler().isEmpty();
  if (*mailAvailable_) types << ActivityType::mail;
  return types;
}

// The row of each activity: its title and its icon.
static const QHash<QString, std::pair<const char*, const char*>>& activityRows() {
  // QT_TR_NOOP only marks the titles for translation; tr() translates them where a row is built.
  static const QHash<QString, std::pair<const char*, const char*>> rows = {
      {ActivityType::saveCopy, {QT_TR_NOOP("Save a Copy…"), "document-save-as-symbolic"}},
      {ActivityType::copyToClipboard, {QT_TR_NOOP("Copy"), "edit-copy-symbolic"}},
      {ActivityType::openWithDefaultApp, {QT_TR_NOOP("Open with Default App"), "document-open-symbolic"}},
      {ActivityType::showInFileManager, {QT_TR_NOOP("Show in Folder"), "folder-open-symbolic"}},
      {ActivityType::mail, {QT_TR_NOOP("Mail"), "mail-message-new-symbolic"}},
  };
  return rows;
}

void ActivityViewController::loadView() {
  auto* backdrop = new ActivitySheetBackdrop(this);
  setView(backdrop);

  const auto& rows = activityRows();
  QList<ShareSheetAction> actions;
  for (const QString& type : availableActivityTypes())
    actions << ShareSheetAction{type, tr(rows.value(type).first),
                                QString::fromLatin1(rows.value(type).second)};

  // %n picks the plural form for the item count, e.g. "3 items".
  QString title = tr("%n item(s)", nullptr, int(items_.size()));
  QString detail;
  if (items_.size() == 1) {
    const ActivityItem& item = items_.first();
    if (isFile(item)) {
      const QFileInfo info(filePath(item));
      title = info.fileName();
      detail =
          QMimeDatabase().mimeTypeForFile(info).comment() + " · " + QLocale().formattedDataSize(info.size());
    } else if (isImage(item)) {
      const QImage& image = std::get<QImage>(item);
      title = tr("Image");
      detail = QString("%1 × %2").arg(image.width()).arg(image.height());
    } else if (isWebUrl(item)) {
      title = std::get<QUrl>(item).host();
      detail = std::get<QUrl>(item).toDisplayString();
    } else {
      // The first line of the text, cut to 60 characters.
      title = std::get<QString>(item).section('\n', 0, 0).left(60);
      detail = tr("Text");
    }
  }
  // The preview always comes from the first item; an empty list gets a null image.
  sheet_ = new ShareSheet(items_.isEmpty() ? QImage() : previewOf(items_.first()), title, detail, actions,
                          backdrop);
  arrow_ = new PopoverArrow(backdrop);
  connect(sheet_, &ShareSheet::activityChosen, this, [this](const QString& type) { performActivity(type); });
  connect(sheet_, &ShareSheet::cancelled, this, &ActivityViewController::cancel);
  layoutSheet();
}

void ActivityViewController::layoutSheet() {
  QWidget* backdrop = viewIfLoaded();
  if (!backdrop || !sheet_) return;
  const int margin = 8;
  // Width is the backdrop's less the margins, capped at 420; height is what the sheet asks for.
  const QSize size(qMin(backdrop->width() - 2 * margin, 420), sheet_->sizeHint().height());
  // On a tablet the sheet stands by its anchor as a popover, pointing at it, clear of the
  // navigation bar; on a phone it rises from the bottom edge.
  if (DeviceIdiom::isPad() && sourceView_ && sourceView_->isVisible() &&
      sourceView_->window() == backdrop->window()) {
    const QRect anchor(sourceView_->mapTo(backdrop->window(), QPoint(0, 0)) -
                           backdrop->mapTo(backdrop->window(), QPoint(0, 0)),
                       sourceView_->size());
    const PopoverPlacement placed = placePopover(size, anchor, popoverArea(backdrop, margin), kArrowDepth);
    sheet_->setGeometry(placed.frame);
    arrow_->point(placed.frame, placed.arrowEdge, placed.arrowTip, kArrowDepth);
    return;
  }
  if (arrow_) arrow_->hide();
  // Centred horizontally, with one margin above the bottom edge.
  sheet_->setGeometry(QRect(
      QPoint((backdrop->width() - size.width()) / 2, backdrop->height() - size.height() - margin), size));
}

void ActivityViewController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  // Added only once visible, so presentedSheet() returns the latest sheet that actually appeared.
  OnScreenList<ActivityViewController>::add(this);
  layoutSheet();
}

void ActivityViewController::viewDidDisappear(bool animated) {
  ViewController::viewDidDisappear(animated);
  OnScreenList<ActivityViewController>::remove(this);
  // Closing an open save dialog first means its choice cannot start a save once the sheet has
  // gone.
  if (saveDialog_) saveDialog_->close();
  // This also reports a sheet dismissed without finish(), for instance by its presenter. reported_
  // keeps the report to one.
  deliverResult();
}

bool ActivityViewController::performActivity(const QString& activityType) {
  // Refuses activities the items do not offer, and any activity after a result is chosen.
  // revealInFileManager() relies on this check.
  if (finishing_ || !availableActivityTypes().contains(activityType)) return false;
  if (activityType == ActivityType::saveCopy)
    startSaveCopy();
  else if (activityType == ActivityType::copyToClipboard)
    copyToClipboard();
  else if (activityType == ActivityType::openWithDefaultApp)
    openWithDefaultApp();
  else if (activityType == ActivityType::showInFileManager)
    revealInFileManager();
  else if (activityType == ActivityType::mail)
    sendMail();
  return true;
}

void ActivityViewController::cancel() { finish(std::nullopt, false); }

void ActivityViewController::startSaveCopy() {
  // Only one save dialog at a time; a second choice of Save while one is open does nothing.
  if (saveDialog_) return;
  const bool single = items_.size() == 1;
  const bool picture = single && isImage(items_.first());
  const QString folder = QStandardPaths::writableLocation(picture ? QStandardPaths::PicturesLocation
                                                                  : QStandardPaths::DocumentsLocation);
  auto* dialog = new QFileDialog(view(), tr("Save a Copy"), folder);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  if (single) {
    const QString name = defaultName(items_.first());
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QFileInfo(name).suffix());
    // One item is saved to a file name the user picks; several items go into a chosen folder under
    // their default names.
    dialog->selectFile(QDir(folder).filePath(name));
  } else {
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
  }
  // Cancelling the dialog returns to the sheet; only a chosen place ends the activity.
  connect(dialog, &QFileDialog::fileSelected, this, &ActivityViewController::saveCopies);
  saveDialog_ = dialog;
  dialog->open();
}

void ActivityViewController::saveCopies(const QString& destination) {
  QList<ActivityItem> saved;
  const bool single = items_.size() == 1;
  for (const ActivityItem& item : items_) {
    if (isWebUrl(item)) continue;
    // With one item the destination is the file path itself; with several it is the folder, and
    // uniquePath() avoids clashes.
    const QString target = single ? destination : uniquePath(destination, defaultName(item));
    if (auto error = writeItem(item, target)) {
      // The first failure ends the activity. Copies already written stay on disk but are not
      // returned as items.
      finish(ActivityType::saveCopy, false, std::nullopt, error);
      return;
    }
    saved << QUrl::fromLocalFile(target);
  }
  finish(ActivityType::saveCopy, true, saved);
}

void ActivityViewController::copyToClipboard() {
  // setMimeData() hands ownership of this object to the clipboard.
  auto* mime = new QMimeData;
  QList<QUrl> urls;
  QStringList texts;
  for (const ActivityItem& item : items_) {
    if (const auto* url = std::get_if<QUrl>(&item)) {
      urls << *url;
      texts << (url->isLocalFile() ? url->toLocalFile() : url->toString());
    } else if (const auto* text = std::get_if<QString>(&item)) {
      texts << *text;
    } else if (!mime->hasImage()) {
      mime->setImageData(std::get<QImage>(item));
    }
  }
  if (!urls.isEmpty()) mime->setUrls(urls);
  // Files add their local paths to the text, so applications that paste only text still receive
  // something.
  if (!texts.isEmpty()) mime->setText(texts.join('\n'));
  QGuiApplication::clipboard()->setMimeData(mime);
  finish(ActivityType::copyToClipboard, true);
}

void ActivityViewController::openWithDefaultApp() {
  for (const ActivityItem& item : items_) {
    // Text items are skipped, web URLs open as they are, and images are first written to the cache
    // by fileFor().
    if (isText(item)) continue;
    std::optional<Error> error;
    QUrl url;
    if (isWebUrl(item)) {
      url = std::get<QUrl>(item);
    } else if (const auto path = fileFor(item, &error)) {
      url = QUrl::fromLocalFile(*path);
    } else {
      finish(ActivityType::openWithDefaultApp, false, std::nullopt, error);
      return;
    }
    // The first item that cannot be opened ends the activity; items already opened stay open.
    if (!ShareSheetLauncher::shared().openUrl(url)) {
      finish(ActivityType::openWithDefaultApp, false, std::nullopt,
             Error(kDomain, 4, tr("No application could open %1.").arg(url.toDisplayString())));
      return;
    }
  }
  finish(ActivityType::openWithDefaultApp, true);
}

void ActivityViewController::revealInFileManager() {
  // A file is always found here: performActivity() allows this activity only when one of the items
  // is a file.
  const auto file = std::find_if(items_.begin(), items_.end(), isFile);
  if (!ShareSheetLauncher::shared().showInFileManager(filePath(*file))) {
    finish(ActivityType::showInFileManager, false, std::nullopt,
           Error(kDomain, 5, tr("The file manager could not be opened.")));
    return;
  }
  finish(ActivityType::showInFileManager, true);
}

void ActivityViewController::sendMail() {
  std::optional<Error> error;
  const auto draft = mailDraft(&error);
  if (!draft) {
    finish(ActivityType::mail, false, std::nullopt, error);
    return;
  }
  if (!ShareSheetLauncher::shared().composeMail(*draft)) {
    finish(ActivityType::mail, false, std::nullopt,
           Error(kDomain, 6, tr("The mail application could not be opened.")));
    return;
  }
  finish(ActivityType::mail, true);
}

std::optional<QString> ActivityViewController::fileFor(const ActivityItem& item,
                                                       std::optional<Error>* error) const {
  if (isFile(item)) return filePath(item);
  // An image in memory goes to other applications as a file in the cache, one folder per share.
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/share/" +
                         QUuid::createUuid().toString(QUuid::WithoutBraces);
  if (!QDir().mkpath(folder)) {
    *error = Error(kDomain, 2, tr("Cannot create %1.").arg(folder));
    return std::nullopt;
  }
  const QString path = QDir(folder).filePath(defaultName(item));
  // The assignment stores the outcome either way, so a success also clears any earlier error.
  if ((*error = writeItem(item, path))) return std::nullopt;
  return path;
}

std::optional<MailDraft> ActivityViewController::mailDraft(std::optional<Error>* error) const {
  MailDraft draft;
  QStringList paragraphs;
  for (const ActivityItem& item : items_) {
    if (isText(item)) {
      paragraphs << std::get<QString>(item);
    } else if (isWebUrl(item)) {
      paragraphs << std::get<QUrl>(item).toString();
    } else if (const auto path = fileFor(item, error)) {
      draft.attachmentPaths << *path;
    } else {
      // fileFor() has already set the error.
      return std::nullopt;
    }
  }
  draft.body = paragraphs.join("\n\n");
  // Only a single file gives the mail a subject: its file name.
  if (items_.size() == 1 && isFile(items_.first()))
    draft.subject = QFileInfo(filePath(items_.first())).fileName();
  return draft;
}

void ActivityViewController::finish(std::optional<QString> activityType, bool completed,
                                    std::optional<QList<ActivityItem>> returned, std::optional<Error> error) {
  // Only the first result counts; a cancel or activity arriving later is ignored.
  if (finishing_) return;
  finishing_ = true;
  resultType_ = std::move(activityType);
  resultCompleted_ = completed;
  resultItems_ = std::move(returned);
  resultError_ = std::move(error);
  // An activity the user chose that failed is told in an alert once the sheet has gone.
  std::function<void()> tellFailure;
  // A cancel has no activity type, so it never produces an alert.
  if (resultError_ && resultType_) {
    // The presenter is captured before dismissal. If it is gone when the dismissal ends, no alert
    // is shown.
    tellFailure = [presenter = QPointer<ViewController>(presentingViewController()),
                   title = tr(activityRows().value(*resultType_).first),
                   message = resultError_->localizedDescription()] {
      if (!presenter) return;
      auto* alert = new AlertController(title, message);
      alert->addAction(AlertAction(tr("OK"), AlertAction::Style::Default));
      presenter->present(alert, true);
    };
  }
  // A sheet that was never presented reports at once, with nothing to dismiss.
  if (presentingViewController())
    dismiss(true, tellFailure);  // the result is delivered once the sheet has gone (viewDidDisappear)
  else
    deliverResult();
}

void ActivityViewController::deliverResult() {
  // Both finish() and viewDidDisappear() come here; reported_ keeps the completion to a single
  // call.
  if (reported_) return;
  reported_ = true;
  // Set here too, so a sheet dismissed without finish() refuses any later activity.
  finishing_ = true;
  // Reported on a later turn, once the dismissal is complete, so the handler may present another
  // screen from the same presenter; the sheet itself may be gone by then.
  auto completion = std::move(completion_);
  // Cleared, so the handler is called once and nothing it captured is kept alive by this
  // controller.
  completion_ = {};
  if (!completion) return;
  // The result is copied into the task, so it still holds after the controller is deleted.
  MainQueue::async([completion, type = resultType_, completed = resultCompleted_, items = resultItems_,
                    error = resultError_] { completion(type, completed, items, error); });
}

}  // namespace platform
