#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <memory>

#include "export/ExportVC.h"
#include "platform/canvas/Label.h"
#include "platform/canvas/Render.h"
#include "platform/canvas/View.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhotoLibrary.h"
#include "platform/ui/PrintController.h"
#include "platform/ui/ReviewPrompt.h"
#include "platform/ui/ShareSheet.h"
#include "platform/ui/ShareSheetLauncher.h"
#include "platform/ui/Window.h"

namespace export_test {

inline bool waitFor(const std::function<bool()>& condition, int ms = 5000) {
  return QTest::qWaitFor(condition, ms);
}

// A small design: an untouched corner (transparent unless `background`), a rotated red square and
// the text sticker the editor adds, in a canvas that is wider than high so swapped sides show.
inline std::shared_ptr<platform::canvas::View> makeCanvas(QSizeF size = QSizeF(320, 180),
                                                          std::optional<QColor> background = std::nullopt) {
  auto canvas = std::make_shared<platform::canvas::View>(QRectF(QPointF(0, 0), size));
  if (background) canvas->setBackgroundColor(*background);
  auto square = std::make_shared<platform::canvas::View>(QRectF(40, 40, 60, 60));
  square->setBackgroundColor(QColor(220, 30, 30));
  square->setTransform(QTransform().rotate(30));
  canvas->addSubview(square);
  auto label = std::make_shared<platform::canvas::Label>(QRectF(90, 60, 210, 55));
  label->setText(QStringLiteral("Double Tap To Edit"));
  QFont font(QStringLiteral("Helvetica"));
  font.setPointSizeF(20);
  label->setFont(font);
  label->setNumberOfLines(0);
  label->setTextAlignment(platform::canvas::TextAlignment::Center);
  canvas->addSubview(label);
  return canvas;
}

// Opens nothing outside the test: the share sheet's desktop hand-overs are only recorded.
class SilentLauncher : public platform::ShareSheetLauncher {
 public:
  bool openUrl(const QUrl&) override { return true; }
  bool showInFileManager(const QString&) override { return true; }
  bool composeMail(const platform::MailDraft&) override { return true; }
  QString mailHandler() override { return {}; }
};

// The export screen pushed over a root screen in a shown phone-sized window, as the editor pushes
// it. A rating prompt that its load brings up is closed, so it covers nothing.
struct ExportScreen {
  platform::Window window;
  platform::NavigationController* navigation = nullptr;
  QPointer<ExportVC> vc;
  int requestsBefore = platform::ReviewPrompt::requestCount();

  explicit ExportScreen(std::shared_ptr<platform::canvas::View> canvas = makeCanvas(),
                        QSize size = QSize(390, 760)) {
    platform::ShareSheetLauncher::setShared(std::make_shared<SilentLauncher>());
    navigation = new platform::NavigationController(new platform::ViewController);
    window.resize(size);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    vc = new ExportVC;
    vc->exportView = canvas;
    vc->exportImage = platform::Image(platform::canvas::snapshot(*canvas, 2), 2);
    navigation->pushViewController(vc, false);
    waitFor([this] { return vc->isAppeared(); });
    if (auto* prompt = platform::ReviewPrompt::presentedPrompt()) prompt->notNow();
  }
  // Rating requests since the screen was made, shown or not.
  int reviewRequests() const { return platform::ReviewPrompt::requestCount() - requestsBefore; }
  ~ExportScreen() {
    closePresented();
    if (auto* dialog = platform::PrintController::sharedPrintController()->printDialog()) dialog->reject();
    platform::ShareSheetLauncher::setShared(nullptr);
    QCoreApplication::processEvents();
  }

  // Whatever the screen presents (a share sheet, an alert) is closed and gone.
  void closePresented() {
    if (!vc || !vc->presentedViewController()) return;
    vc->dismiss(false);
    waitFor([this] { return !vc->presentedViewController(); });
  }
  platform::ActivityViewController* sheet() const {
    return vc ? qobject_cast<platform::ActivityViewController*>(vc->presentedViewController()) : nullptr;
  }
  platform::AlertController* alert() const {
    return vc ? qobject_cast<platform::AlertController*>(vc->presentedViewController()) : nullptr;
  }
};

// The pictures saved to the album, oldest name first.
inline QStringList albumFiles() {
  return QDir(platform::PhotoLibrary::albumPath()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

inline void emptyAlbum() {
  QFileInfo info(platform::PhotoLibrary::albumPath());
  if (info.isDir())
    QDir(info.filePath()).removeRecursively();
  else if (info.exists())
    QFile::remove(info.filePath());
}

inline QString logoPdfPath() { return *platform::DocumentsFolder::path() + "/Logo.pdf"; }

// Runs a poppler tool on `pdf` and returns its standard output.
inline QString poppler(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(20000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The first page of the PDF at `path` as poppler's pdftoppm draws it at `dpi`; null when it fails.
inline QImage pdfPageImage(const QString& path, int dpi) {
  const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
  if (pdftoppm.isEmpty()) return {};
  const QString prefix = path + QStringLiteral("-page");
  QProcess process;
  process.start(pdftoppm, {"-r", QString::number(dpi), "-png", "-singlefile", path, prefix});
  if (!process.waitForFinished(20000) || process.exitCode() != 0) return {};
  return QImage(prefix + QStringLiteral(".png"));
}

}  // namespace export_test
