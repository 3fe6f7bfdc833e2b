/*
 * Tests of the print controller. Two tests need no printer: with the client pointed where nothing
 * answers, printing is unavailable and no dialog opens; and print() on its own returns an error
 * naming the reason for items it cannot print. The fixture starts one private CUPS scheduler for
 * the whole suite and skips its tests if it failed to start. printThroughDialog sets job info and
 * item on the shared controller, presents the dialog, accepts it and waits for the completion
 * handler; the PDF the scheduler produces is then read back with pdfinfo, pdfimages and pdftotext.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "platform/ui/PrintController.h"
#include "tests/platform/ui/ShareSheetTestSupport.h"
#include "tests/support/CupsPrinter.h"
#include "tests/support/Wait.h"

using namespace platform;
using sharing_test::HostWindow;

namespace {

// What the completion handler was last given, and how many times it ran.
struct Finished {
  int calls = 0;
  bool completed = false;
  std::optional<Error> error;
};

// The closure shares ownership of the record, so the record stays valid for as long as the
// controller keeps the handler.
PrintController::CompletionHandler recordInto(std::shared_ptr<Finished> finished) {
  return [finished](PrintController*, bool completed, std::optional<Error> error) {
    ++finished->calls;
    finished->completed = completed;
    finished->error = error;
  };
}

// Blocks for at most 30 seconds and returns standard output only; a program that cannot start
// yields an empty string.
QString run(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// A white page with one filled rectangle; the image test expects it to arrive as exactly one
// embedded image.
QImage designImage() {
  QImage image(600, 400, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter(&image).fillRect(100, 100, 400, 200, QColor(1, 178, 124));
  return image;
}

// One private scheduler for the printing tests of this file.
class PrintControllerWithCups : public testing::Test {
 protected:
  // Created once and shared by every test of the fixture.
  static void SetUpTestSuite() { printer_ = new testenv::CupsPrinter; }
  static void TearDownTestSuite() {
    delete printer_;
    printer_ = nullptr;
  }
  void SetUp() override {
    if (!printer_->isRunning())
      GTEST_SKIP() << "private cupsd could not start: " << printer_->errorString().toStdString();
  }
  // Opens the print dialog for `item` and presses Print.
  std::shared_ptr<Finished> printThroughDialog(const PrintController::PrintingItem& item,
                                               PrintInfo::OutputType type, const QString& jobName) {
    auto finished = std::make_shared<Finished>();
    PrintController* controller = PrintController::sharedPrintController();
    PrintInfo info = PrintInfo::printInfo();
    info.setOutputType(type);
    info.setJobName(jobName);
    controller->setPrintInfo(info);
    // An empty item is skipped, since setPrintingItem takes only the other alternatives; each of
    // those is passed on as its own type.
    std::visit(
        [controller](const auto& value) {
          if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, std::monostate>)
            controller->setPrintingItem(value);
        },
        item);
    // true means the dialog opened; the handler runs later, once the dialog closes.
    EXPECT_TRUE(controller->present(true, recordInto(finished)));
    QPrintDialog* dialog = controller->printDialog();
    EXPECT_NE(dialog, nullptr);
    // Returns early so that a missing dialog is not dereferenced.
    if (!dialog) return finished;
    // The dialog must default to the private scheduler's printer, or the job would go elsewhere.
    EXPECT_EQ(dialog->printer()->printerName(), printer_->printerName());
    dialog->accept();
    EXPECT_TRUE(testenv::waitUntil([&] { return finished->calls > 0; }));
    return finished;
  }
  static testenv::CupsPrinter* printer_;
  HostWindow host_;
};
testenv::CupsPrinter* PrintControllerWithCups::printer_ = nullptr;

}  // namespace

TEST(PrintController, WithoutAKnownPrinterPrintingIsUnavailableAndNoDialogOpens) {
  // Pointed at a port with no listener, no printer can be found.
  testenv::CupsPrinter::pointClientsAt("127.0.0.1:9");  // nothing listens there
  auto finished = std::make_shared<Finished>();
  PrintController* controller = PrintController::sharedPrintController();
  controller->setPrintingItem(designImage());
  EXPECT_FALSE(PrintController::isPrintingAvailable());
  EXPECT_FALSE(controller->present(true, recordInto(finished)));
  EXPECT_EQ(controller->printDialog(), nullptr);
  EXPECT_EQ(finished->calls, 0);
  // An empty address restores the default for the tests that follow.
  testenv::CupsPrinter::pointClientsAt({});
}

TEST(PrintController, ItemsThatCannotBePrintedFailWithAReason) {
  QTemporaryDir dir;
  QFile text(dir.filePath("notes.png"));
  // The file is named like an image but holds text, so it must be rejected as neither an image nor
  // a PDF.
  text.open(QIODevice::WriteOnly);
  text.write("not an image at all");
  text.close();
  const QList<std::pair<PrintController::PrintingItem, QString>> cases = {
      {std::monostate{}, "nothing to print"},
      {QImage(), "empty"},
      {PrintController::FilePath{dir.filePath("missing.pdf")}, "does not exist"},
      {PrintController::FilePath{text.fileName()}, "neither an image nor a PDF"},
  };
  for (const auto& [item, reason] : cases) {
    // Each case prints to a PDF file, so no scheduler is involved.
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("out.pdf"));
    const auto error = PrintController::print(item, printer, PrintInfo::printInfo());
    ASSERT_TRUE(error.has_value()) << reason.toStdString();
    EXPECT_TRUE(error->localizedDescription().contains(reason))
        << error->localizedDescription().toStdString();
  }
}

TEST_F(PrintControllerWithCups, AnImageJobReachesThePrinterAsAOnePagePdfWithItsJobName) {
  EXPECT_TRUE(PrintController::isPrintingAvailable());
  const auto finished = printThroughDialog(designImage(), PrintInfo::OutputType::Photo, "Tavrin design");
  EXPECT_TRUE(finished->completed);
  EXPECT_FALSE(finished->error.has_value()) << finished->error->localizedDescription().toStdString();
  // Returns an empty path if no PDF arrives in time.
  const QString pdf = printer_->waitForPdf();
  ASSERT_FALSE(pdf.isEmpty()) << "no PDF from the printer; scheduler log:\n"
                              << printer_->errorLog().right(3000).toStdString();
  const QString info = run("pdfinfo", {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Tavrin design\\n"))) << info.toStdString();
  // Counts the entries in the listing of embedded images.
  EXPECT_EQ(run("pdfimages", {"-list", pdf}).count("image "), 1) << "the design is printed as one image";
}

TEST_F(PrintControllerWithCups, APdfFileIsPrintedWithItsTextKept) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Logo.pdf");
  {
    QPdfWriter writer(path);
    QPainter painter(&writer);
    QFont font = painter.font();
    font.setPointSize(24);
    painter.setFont(font);
    painter.drawText(QPointF(500, 1000), "Double Tap To Edit");
  }
  const auto finished =
      printThroughDialog(PrintController::FilePath{path}, PrintInfo::OutputType::General, "Logo");
  EXPECT_TRUE(finished->completed);
  EXPECT_FALSE(finished->error.has_value()) << finished->error->localizedDescription().toStdString();
  const QString pdf = printer_->waitForPdf();
  ASSERT_FALSE(pdf.isEmpty()) << printer_->errorLog().right(3000).toStdString();
  // The text can be extracted only if the file reached the printer as text rather than as a
  // picture.
  EXPECT_TRUE(run("pdftotext", {pdf, "-"}).contains("Double Tap To Edit"));
}

TEST_F(PrintControllerWithCups, CancellingTheDialogPrintsNothing) {
  auto finished = std::make_shared<Finished>();
  PrintController* controller = PrintController::sharedPrintController();
  controller->setPrintingItem(designImage());
  ASSERT_TRUE(controller->present(true, recordInto(finished)));
  // The refused call must never run its handler; the single call counted below is the rejected
  // dialog's.
  EXPECT_FALSE(controller->present(true, recordInto(finished))) << "one dialog at a time";
  controller->printDialog()->reject();
  ASSERT_TRUE(testenv::waitUntil([&] { return finished->calls > 0; }));
  EXPECT_FALSE(finished->completed);
  EXPECT_FALSE(finished->error.has_value());
  EXPECT_EQ(finished->calls, 1);
  // Waits 1.5 seconds and expects no PDF at all.
  EXPECT_TRUE(printer_->waitForPdf(1500).isEmpty());
}
