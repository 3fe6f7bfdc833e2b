/*
 * Lets the user pick an image file from the pictures folder and, when editing is allowed, crop it
 * to a square, then reports the result to a delegate. The view stacks two pages: page 0 holds an
 * embedded file dialog, and page 1 holds the crop view. A file the dialog selects goes through
 * fileChosen, which refuses what cannot or should not be decoded and then either opens the crop
 * page or reports at once; choose reports the crop. done_ lets only one of report and cancel ever
 * reach the delegate, and OnScreenList tracks pickers between appearing and disappearing for
 * presentedPicker.
 */
#include "platform/ui/ImagePicker.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/ui/ImagePickerCropView.h"
#include "platform/ui/Palette.h"

namespace platform {

namespace {

// One "*.<format>" pattern for each format QImageReader supports, then an "All files" filter.
QStringList imageNameFilters() {
  QStringList patterns;
  for (const QByteArray& format : QImageReader::supportedImageFormats())
    patterns << "*." + QString::fromLatin1(format);
  return {QObject::tr("Images (%1)").arg(patterns.join(' ')), QObject::tr("All files (*)")};
}

// A title bar with optional buttons on either side. A missing button is replaced by 80 of spacing,
// the buttons' minimum width, so the title stays about centred.
QWidget* bar(QWidget* parent, QPushButton* left, const QString& title, QPushButton* right, bool dark) {
  auto* widget = new QWidget(parent);
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, dark ? Palette::darkBarBackground() : Palette::alternateBackground());
  palette.setColor(QPalette::WindowText, dark ? Qt::white : Qt::black);
  widget->setPalette(palette);
  auto* label = new QLabel(title, widget);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  label->setAlignment(Qt::AlignCenter);
  // Disabled buttons use the placeholder colour on both the light and the dark bar.
  const QString style = QString(
                            "QPushButton { border: none; padding: 6px 10px; color: %1; }"
                            "QPushButton:disabled { color: %2; }")
                            .arg(dark ? QColor(Qt::white).name() : Palette::dialogButtonText().name(),
                                 Palette::placeholderText().name());
  auto* layout = new QHBoxLayout(widget);
  layout->setContentsMargins(8, 6, 8, 6);
  for (QPushButton* button : {left, right}) {
    if (!button) continue;
    button->setFlat(true);
    button->setStyleSheet(style);
    button->setMinimumWidth(80);
  }
  if (left)
    layout->addWidget(left);
  else
    layout->addSpacing(80);
  layout->addWidget(label, 1);
  if (right)
    layout->addWidget(right);
  else
    layout->addSpacing(80);
  return widget;
}

}  // namespace

// With no override, cancelling just dismisses the picker.
void ImagePickerDelegate::imagePickerControllerDidCancel(ImagePicker* picker) { picker->dismiss(true); }

ImagePicker::ImagePicker(QObject* parent) : ViewController(parent) {}

// Removed on destruction as well, so presentedPicker cannot return a picker that is gone.
ImagePicker::~ImagePicker() { OnScreenList<ImagePicker>::remove(this); }

QString ImagePicker::picturesFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

bool ImagePicker::isSourceTypeAvailable(SourceType type) {
  // The camera is never offered. The library is offered only when a pictures folder is known and
  // can be made, or already exists.
  if (type == SourceType::Camera) return false;
  const QString folder = picturesFolder();
  return !folder.isEmpty() && QDir().mkpath(folder);
}

ImagePickerDelegate* ImagePicker::delegate() const { return delegate_.get(); }

void ImagePicker::setDelegate(ImagePickerDelegate* delegate) { delegate_.set(delegate); }

ImagePicker* ImagePicker::presentedPicker() { return OnScreenList<ImagePicker>::last(); }

QFileDialog* ImagePicker::fileDialog() const { return dialog_.data(); }

// Page 1 is the crop page; false before the view is loaded.
bool ImagePicker::isCropping() const { return pages_ && pages_->currentIndex() == 1; }

// Empty when no error is showing.
QString ImagePicker::errorMessage() const {
  return error_ && !error_->isHidden() ? error_->text() : QString();
}

void ImagePicker::loadView() {
  auto* root = new QWidget;
  root->setObjectName("ImagePicker");
  root->setAutoFillBackground(true);
  pages_ = new QStackedLayout(root);

  // Page 1: the pictures folder.
  auto* library = new QWidget(root);
  auto* cancelButton = new QPushButton(tr("Cancel"), library);
  connect(cancelButton, &QPushButton::clicked, this, &ImagePicker::cancel);
  // Opens in the pictures folder, as a child of page 0.
  dialog_ = new QFileDialog(library, QString(), picturesFolder());
  dialog_->setWindowFlags(Qt::Widget);  // embedded in the picker instead of a window of its own
  dialog_->setOption(QFileDialog::DontUseNativeDialog);
  // One file, which must already exist.
  dialog_->setFileMode(QFileDialog::ExistingFile);
  dialog_->setAcceptMode(QFileDialog::AcceptOpen);
  dialog_->setNameFilters(imageNameFilters());
  dialog_->setViewMode(QFileDialog::Detail);
  dialog_->setLabelText(QFileDialog::Accept, tr("Choose"));
  connect(dialog_, &QFileDialog::fileSelected, this, &ImagePicker::fileChosen);
  // The dialog's own cancel (rejected) cancels the whole picker.
  connect(dialog_, &QFileDialog::rejected, this, &ImagePicker::cancel);
  // A dialog hides itself when it is done; here it stays the page behind the crop step and the
  // page a failed pick returns to.
  connect(dialog_, &QDialog::finished, dialog_, &QWidget::show);
  error_ = new QLabel(library);
  error_->setObjectName("ImagePickerError");
  error_->setStyleSheet(QStringLiteral("color: %1; padding: 4px 12px;").arg(Palette::errorText().name()));
  error_->setWordWrap(true);
  // Hidden until showError; a successful pick hides it again.
  error_->hide();
  auto* libraryLayout = new QVBoxLayout(library);
  libraryLayout->setContentsMargins(0, 0, 0, 0);
  libraryLayout->setSpacing(0);
  libraryLayout->addWidget(bar(library, cancelButton, tr("Photos"), nullptr, false));
  libraryLayout->addWidget(error_);
  libraryLayout->addWidget(dialog_, 1);
  pages_->addWidget(library);

  // Page 2: the square crop.
  auto* crop = new QWidget(root);
  crop->setAutoFillBackground(true);
  QPalette dark = crop->palette();
  dark.setColor(QPalette::Window, Qt::black);
  crop->setPalette(dark);
  auto* backButton = new QPushButton(tr("Back"), crop);
  backButton->setObjectName("ImagePickerBack");
  auto* chooseButton = new QPushButton(tr("Choose"), crop);
  chooseButton->setObjectName("ImagePickerChoose");
  connect(backButton, &QPushButton::clicked, this, &ImagePicker::back);
  connect(chooseButton, &QPushButton::clicked, this, &ImagePicker::choose);
  cropView_ = new ImagePickerCropView(crop);
  auto* hint = new QLabel(tr("Drag to move the square, scroll to resize it."), crop);
  hint->setAlignment(Qt::AlignCenter);
  hint->setStyleSheet(QStringLiteral("color: %1; padding: 6px;").arg(Palette::disabledText().name()));
  auto* cropLayout = new QVBoxLayout(crop);
  cropLayout->setContentsMargins(0, 0, 0, 0);
  cropLayout->setSpacing(0);
  cropLayout->addWidget(bar(crop, backButton, tr("Move and Scale"), chooseButton, true));
  cropLayout->addWidget(cropView_, 1);
  cropLayout->addWidget(hint);
  pages_->addWidget(crop);

  // Watched for resizes, so that eventFilter can hide the dialog's sidebar on narrow windows.
  root->installEventFilter(this);
  setView(root);
}

bool ImagePicker::eventFilter(QObject* watched, QEvent* event) {
  // On a phone-sized window the list of places would squeeze the file list; the path box still
  // leads anywhere.
  if (event->type() == QEvent::Resize && watched == viewIfLoaded() && dialog_)
    if (QWidget* sidebar = dialog_->findChild<QWidget*>("sidebar"))
      sidebar->setVisible(viewIfLoaded()->width() >= 560);
  return ViewController::eventFilter(watched, event);
}

void ImagePicker::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  // Added only while on screen, so presentedPicker gives the most recently appeared picker still
  // showing.
  OnScreenList<ImagePicker>::add(this);
}

void ImagePicker::viewDidDisappear(bool animated) {
  ViewController::viewDidDisappear(animated);
  OnScreenList<ImagePicker>::remove(this);
}

void ImagePicker::pickFile(const QString& path) {
  // The dialog exists only once the view is loaded.
  if (!dialog_) view();
  // By folder and name, as typed: the file list may not show a file that was just written.
  const QFileInfo file(path);
  dialog_->setDirectory(file.absolutePath());
  // The dialog leaves a name being typed alone, so the name field must not hold the focus.
  if (QWidget* focused = dialog_->focusWidget()) focused->clearFocus();
  dialog_->selectFile(file.fileName());
  // Through QDialog, accept is reached by virtual dispatch; the dialog then emits fileSelected,
  // which runs fileChosen.
  static_cast<QDialog*>(dialog_.data())->accept();  // QFileDialog::accept, as the Choose button runs it
}

void ImagePicker::fileChosen(const QString& path) {
  QImageReader reader(path);
  // Applies the file's orientation metadata; the pixel count checked below is the same either way.
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  // Checked before decoding so that a huge photo is refused without allocating it.
  const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
  if (size.isValid() && limitBytes > 0 && qint64(size.width()) * size.height() * 4 > limitBytes) {
    showError(tr("“%1” is too large to open (%2 × %3 pixels).")
                  .arg(QFileInfo(path).fileName())
                  .arg(size.width())
                  .arg(size.height()));
    return;
  }
  // read() can still fail, for example on a corrupt file.
  const QImage image = reader.read();
  if (image.isNull()) {
    showError(tr("“%1” cannot be opened as an image.").arg(QFileInfo(path).fileName()));
    return;
  }
  error_->hide();
  // Kept for choose, which reports the original beside the crop.
  original_ = image;
  path_ = path;
  // With editing, the crop page opens and nothing is reported until Choose. Without it, the
  // original and its URL are reported at once.
  if (allowsEditing_) {
    cropView_->setImage(image);
    pages_->setCurrentIndex(1);
    return;
  }
  report({{ImagePickerInfoKey::originalImage, image},
          {ImagePickerInfoKey::imageURL, QUrl::fromLocalFile(path)}});
}

void ImagePicker::choose() {
  // Choose is honoured only on the crop page.
  if (!isCropping()) return;
  report({{ImagePickerInfoKey::originalImage, original_},
          {ImagePickerInfoKey::editedImage, cropView_->croppedImage()},
          {ImagePickerInfoKey::cropRect, cropView_->cropRect()},
          {ImagePickerInfoKey::imageURL, QUrl::fromLocalFile(path_)}});
}

void ImagePicker::back() {
  // Back to the file list; the next pick replaces the kept original.
  if (pages_) pages_->setCurrentIndex(0);
}

void ImagePicker::showError(const QString& message) {
  error_->setText(message);
  error_->show();
}

void ImagePicker::report(const ImagePickerMediaInfo& info) {
  // Reports at most once, and never after a cancel. Without a delegate, the picker dismisses
  // itself.
  if (done_) return;
  done_ = true;
  if (ImagePickerDelegate* d = delegate())
    d->imagePickerController(this, info);
  else
    dismiss(true);
}

void ImagePicker::cancel() {
  // Cancels at most once, and never after a report.
  if (done_) return;
  done_ = true;
  if (ImagePickerDelegate* d = delegate())
    d->imagePickerControllerDidCancel(this);
  else
    dismiss(true);
}

}  // namespace platform
