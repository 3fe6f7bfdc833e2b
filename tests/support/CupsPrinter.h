#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testenv {

// A private CUPS scheduler for printing tests: its own configuration, spool and log folders in a
// temporary folder, listening on 127.0.0.1 on a free port, with one PDF printer (the cups-pdf
// driver's PPD) whose jobs are written as PDF files into an output folder. While it runs, CUPS
// clients in this process (Qt's print support, lp) talk to it and to nothing else.
//
// It may fail to start (cupsd or the driver missing, no permission): check isRunning() and skip
// with errorString().
class CupsPrinter {
 public:
  static constexpr const char* kPrinterName = "TavrinPDF";

  CupsPrinter();
  ~CupsPrinter();
  CupsPrinter(const CupsPrinter&) = delete;
  CupsPrinter& operator=(const CupsPrinter&) = delete;

  bool isRunning() const { return running_; }
  QString errorString() const { return error_; }
  QString printerName() const { return kPrinterName; }
  // "127.0.0.1:<port>", as CUPS_SERVER holds it while the scheduler runs.
  QString server() const;
  QString outputFolder() const;

  // Waits, processing events, until the next job has been written completely; moves it to
  // <outputFolder>/job-<n>.pdf and returns that path, or an empty text after `timeoutMs`.
  QString waitForPdf(int timeoutMs = 30000);
  // The scheduler's error log, for failure messages.
  QString errorLog() const;

  // Points this process's CUPS clients at `server` ("host:port"); an empty text restores the
  // default. Tests use it to make sure no printer is known.
  static void pointClientsAt(const QString& server);

 private:
  bool start();
  bool writeConfiguration();

  std::unique_ptr<QTemporaryDir> dir_;
  QProcess cupsd_;
  quint16 port_ = 0;
  bool running_ = false;
  QString error_;
  QByteArray previousServer_;
  bool hadPreviousServer_ = false;
  int jobs_ = 0;
};

}  // namespace testenv
