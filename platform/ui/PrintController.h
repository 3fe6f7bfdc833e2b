#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <variant>

#include "platform/core/Error.h"

class QPrintDialog;
class QPrinter;

namespace platform {

// How a print job is to be printed: its kind of content and the name it carries in the queue.
class PrintInfo {
 public:
  enum class OutputType { General, Photo, Grayscale, PhotoGrayscale };

  static PrintInfo printInfo() { return PrintInfo(); }

  OutputType outputType() const { return outputType_; }
  void setOutputType(OutputType type) { outputType_ = type; }
  QString jobName() const { return jobName_; }
  void setJobName(const QString& name) { jobName_ = name; }

 private:
  OutputType outputType_ = OutputType::General;
  QString jobName_;
};

// The print panel: takes one item (an image, or the path of an image or PDF file) and prints it
// on the printer the user chooses in a non-modal print dialog. Printing is available when CUPS
// knows at least one printer.
class PrintController : public QObject {
  Q_OBJECT

 public:
  struct FilePath {
    QString path;
  };
  using PrintingItem = std::variant<std::monostate, QImage, FilePath>;
  // Runs when the panel closes: whether a job was sent, and why not when sending failed.
  using CompletionHandler = std::function<void(PrintController*, bool completed, std::optional<Error>)>;

  static bool isPrintingAvailable();
  static PrintController* sharedPrintController();

  PrintInfo printInfo() const { return printInfo_; }
  void setPrintInfo(const PrintInfo& info) { printInfo_ = info; }
  const PrintingItem& printingItem() const { return item_; }
  void setPrintingItem(const QImage& image) { item_ = image; }
  void setPrintingItem(const FilePath& file) { item_ = file; }

  // Opens the print dialog over the active window and returns at once; false (and no dialog) when
  // there is no item, no printer, or a dialog is already open.
  bool present(bool animated, CompletionHandler completion = {});
  // Closes an open dialog as its Cancel button would.
  void dismiss(bool animated);
  // The open print dialog, or nullptr (for tests and tools).
  QPrintDialog* printDialog() const;

  // Prints `item` on `printer` as `info` says: an image is scaled to fit the printable area,
  // centred, keeping its proportions; a PDF file is handed to CUPS unchanged.
  static std::optional<Error> print(const PrintingItem& item, QPrinter& printer, const PrintInfo& info);

 private:
  explicit PrintController(QObject* parent = nullptr);
  void finish(bool completed, std::optional<Error> error);

  PrintInfo printInfo_;
  PrintingItem item_;
  QPointer<QPrintDialog> dialog_;
  QPrinter* printer_ = nullptr;
  CompletionHandler completion_;
};

}  // namespace platform
