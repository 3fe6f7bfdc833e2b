/*
 * Prints one item, either by painting it on a QPrinter or, for a PDF file, by running the CUPS
 * command lp. present creates a printer and a non-modal print dialog. Accepting the dialog runs
 * the static print with the stored item and info, and either button ends in finish, which clears
 * the dialog and printer pointers and runs the completion. The printer is deleted when the dialog
 * is destroyed. Errors use codes in one domain: 0 no item, 1 missing file, 2 empty or unreadable
 * image, 3 and 4 painting, 5 and 6 lp.
 */
#include "platform/ui/PrintController.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>

#include "platform/ui/Window.h"

namespace platform {

namespace {

const QString kDomain = QStringLiteral("PrintController");

Error printError(int code, const QString& description) { return Error(kDomain, code, description); }

// Only the first five bytes decide. A file that cannot be opened counts as not a PDF and goes on
// to the image reader.
bool isPdfFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

std::optional<Error> paintImage(const QImage& image, QPrinter& printer) {
  if (image.isNull()) return printError(2, QObject::tr("The image to print is empty."));
  QPainter painter;
  if (!painter.begin(&printer)) return printError(3, QObject::tr("The printer could not be started."));
  // The printable area is measured in device pixels at the printer's resolution, so a
  // HighResolution printer gives a larger rectangle.
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  QSizeF size = image.size();
  // Scales up or down to fit. For a 1000×500 image on an 800×1000 page, size becomes 800×400 and
  // the offset is (0, 300), which centres it vertically.
  size.scale(page.size(), Qt::KeepAspectRatio);
  const QRectF target(QPointF(page.width() - size.width(), page.height() - size.height()) / 2, size);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, image);
  if (!painter.end()) return printError(4, QObject::tr("The print job could not be finished."));
  return std::nullopt;
}

// QPrinter draws but cannot pass a finished PDF on, so a PDF goes to CUPS as it is, keeping its
// vectors and text; the dialog's printer, copies and colour choice come along as lp options.
std::optional<Error> sendPdf(const QString& path, QPrinter& printer, const PrintInfo& info) {
  const QString lp = QStandardPaths::findExecutable("lp");
  if (lp.isEmpty()) return printError(5, QObject::tr("Printing PDF files needs the CUPS command lp."));
  // The copy count is raised to at least 1 before it is passed to -n.
  QStringList args{"-d", printer.printerName(), "-n", QString::number(qMax(1, printer.copyCount()))};
  if (!printer.docName().isEmpty()) args << "-t" << printer.docName();
  // Either the dialog's colour choice or the print info can ask for monochrome.
  const bool gray = printer.colorMode() == QPrinter::GrayScale ||
                    info.outputType() == PrintInfo::OutputType::Grayscale ||
                    info.outputType() == PrintInfo::OutputType::PhotoGrayscale;
  if (gray)
    args << "-o"
         << "print-color-mode=monochrome";
  // "--" ends the options, so a file name starting with a dash is read as a file.
  args << "--" << QFileInfo(path).absoluteFilePath();
  QProcess process;
  process.start(lp, args);
  // Blocks for up to 30 seconds. A timeout, a crash or a non-zero exit all fail, and lp's own
  // error text is used when it wrote any.
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    const QString why = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return printError(6, why.isEmpty() ? QObject::tr("The PDF file could not be sent to the printer.") : why);
  }
  return std::nullopt;
}

}  // namespace

PrintController::PrintController(QObject* parent) : QObject(parent) {}

bool PrintController::isPrintingAvailable() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

PrintController* PrintController::sharedPrintController() {
  // Created on first use and parented to the application object, so it lives until the application
  // goes away.
  static PrintController* shared = new PrintController(qApp);
  return shared;
}

std::optional<Error> PrintController::print(const PrintingItem& item, QPrinter& printer,
                                            const PrintInfo& info) {
  // Applied before the branches, so both the painting path and lp see the job name and grayscale
  // choice.
  if (!info.jobName().isEmpty()) printer.setDocName(info.jobName());
  const bool gray = info.outputType() == PrintInfo::OutputType::Grayscale ||
                    info.outputType() == PrintInfo::OutputType::PhotoGrayscale;
  if (gray) printer.setColorMode(QPrinter::GrayScale);

  // An empty item (monostate) matches neither branch and ends in error 0.
  if (const auto* image = std::get_if<QImage>(&item)) return paintImage(*image, printer);
  if (const auto* file = std::get_if<FilePath>(&item)) {
    if (!QFileInfo(file->path).isFile())
      return printError(1, QObject::tr("The file to print does not exist: %1").arg(file->path));
    if (isPdfFile(file->path)) return sendPdf(file->path, printer, info);
    QImageReader reader(file->path);
    // Applies the orientation stored in the image file before painting.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
      return printError(2,
                        QObject::tr("The file to print is neither an image nor a PDF: %1").arg(file->path));
    return paintImage(image, printer);
  }
  return printError(0, QObject::tr("There is nothing to print."));
}

QPrintDialog* PrintController::printDialog() const { return dialog_.data(); }

bool PrintController::present(bool animated, CompletionHandler completion) {
  Q_UNUSED(animated);
  // Returns false with nothing changed, so a completion from an earlier call stays in place.
  if (dialog_ || std::holds_alternative<std::monostate>(item_) || !isPrintingAvailable()) return false;
  completion_ = std::move(completion);
  // A photo asks the printer for its full resolution; everything else may use the screen's.
  const bool photo = printInfo_.outputType() == PrintInfo::OutputType::Photo ||
                     printInfo_.outputType() == PrintInfo::OutputType::PhotoGrayscale;
  printer_ = new QPrinter(photo ? QPrinter::HighResolution : QPrinter::ScreenResolution);
  if (!printInfo_.jobName().isEmpty()) printer_->setDocName(printInfo_.jobName());
  QWidget* window = Window::keyWindow();
  dialog_ = new QPrintDialog(printer_, window ? window : QApplication::activeWindow());
  dialog_->setAttribute(Qt::WA_DeleteOnClose);
  // The dialog keeps using the printer until it is gone.
  connect(dialog_, &QObject::destroyed, [printer = printer_] { delete printer; });
  dialog_->setOption(QAbstractPrintDialog::PrintToFile, false);
  // Printing runs synchronously inside the accepted handler, so a PDF can hold the event loop for
  // as long as lp takes.
  connect(dialog_, &QDialog::accepted, this, [this] { finish(true, print(item_, *printer_, printInfo_)); });
  connect(dialog_, &QDialog::rejected, this, [this] { finish(false, std::nullopt); });
  dialog_->open();
  return true;
}

void PrintController::dismiss(bool animated) {
  Q_UNUSED(animated);
  // Rejecting emits rejected, which ends in finish(false) and the completion.
  if (dialog_) dialog_->reject();
}

void PrintController::finish(bool completed, std::optional<Error> error) {
  // A failed job is never reported as completed.
  if (error) completed = false;
  printer_ = nullptr;
  dialog_ = nullptr;
  // The handler is moved out and cleared, and dialog_ is already null. A completion that calls
  // present again can therefore install a new handler without this call wiping it.
  auto completion = std::move(completion_);
  completion_ = {};
  if (completion) completion(this, completed, error);
}

}  // namespace platform
