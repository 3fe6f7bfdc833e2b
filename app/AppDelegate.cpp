#include "app/AppDelegate.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QThreadPool>

#include "app/AppScreens.h"
#include "app/TabbarVC.h"
#include "common/AppFonts.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Bundle.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/core/Heap.h"
#include "platform/services/Services.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PhotoLibrary.h"
#include "platform/ui/Storyboard.h"

namespace {
const QString kAppScheme = QStringLiteral("KR.ios.app");
constexpr QSize kPhoneSize(390, 844);
constexpr QSize kPadSize(820, 1180);
// The smallest window every screen is laid out for.
constexpr QSize kMinimumSize(360, 640);
}  // namespace

AppDelegate::AppDelegate(QObject* parent) : QObject(parent) {}

AppDelegate::~AppDelegate() { delete window_.data(); }

void AppDelegate::prepareLaunch() {
  platform::Heap::prepareForStartUp();
  platform::FontRegistry::beginStartUp();
}

bool AppDelegate::application(const QVariantMap& launchOptions) {
  Q_UNUSED(launchOptions);
  return launch();
}

bool AppDelegate::application(const QUrl& url, const QVariantMap& options) {
  Q_UNUSED(options);
  return handleOpenURL(url);
}

bool AppDelegate::launch() {
  // Template texts name their fonts by PostScript name, so the bundled faces must be known before
  // the first editor opens; only Poppins is read before the first screen, on the loading thread
  // while the screen is built.
  platform::FontRegistry::beginLoading();
  removeStaleTemporaryFiles();
  platform::Services::configure();
  platform::NavigationBar::setTitleFont([] { return screenTitleFont(17); });
  setupRootWindow();
  return true;
}

void AppDelegate::removeStaleTemporaryFiles() {
  // A younger one may belong to a transfer that another copy of the app is still writing.
  // Looked for on a worker thread: walking the folders is no part of the first frame.
  constexpr std::chrono::hours kAge(1);
  const QStringList folders{platform::DocumentsFolder::path().value_or(QString()),
                            platform::PhotoLibrary::albumPath()};
  QThreadPool::globalInstance()->start([folders, kAge] {
    for (const QString& folder : folders) platform::AtomicFile::removeStaleTemporaryFiles(folder, kAge);
  });
}

void AppDelegate::setWindow(platform::Window* window) {
  if (window_ == window) return;
  delete window_.data();
  window_ = window;
}

QSize AppDelegate::windowSize() {
  QSize size = platform::DeviceIdiom::forced() == platform::UserInterfaceIdiom::Pad ? kPadSize : kPhoneSize;
  if (QScreen* screen = QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size());
  return size;
}

void AppDelegate::setupRootWindow() {
  auto* window = new platform::Window;
  window->setWindowTitle(platform::Bundle::infoValue("CFBundleName").value_or("Tavrin"));
  window->resize(windowSize());
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    window->setMinimumSize(kMinimumSize.boundedTo(screen->availableGeometry().size()));
    QRect frame(QPoint(), window->size());
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
  }
  // The window reopens at the size and place it had when the app last closed.
  window->setFrameAutosaveName(QStringLiteral("Main"));
  // Ctrl+Q quits as closing the window does, from wherever the keyboard is.
  auto* quit = new QAction(window);
  quit->setShortcut(QKeySequence::Quit);
  quit->setShortcutContext(Qt::ApplicationShortcut);
  QObject::connect(quit, &QAction::triggered, window, &QWidget::close);
  window->addAction(quit);
  setWindow(window);
  registerAllScreens();
  auto* root = platform::Storyboard::main().instantiate<TabbarVC>("TabbarVC");
  window->setRootViewController(root);
  window->makeKeyAndVisible();
}

bool AppDelegate::handleOpenURL(const QUrl& url) {
  // No link opens anything yet; the items are read and dropped.
  (void)linkQueryItems(url);
  return true;
}

std::optional<QMap<QString, QString>> AppDelegate::linkQueryItems(const QUrl& url) {
  if (url.scheme().compare(kAppScheme, Qt::CaseInsensitive) != 0 || url.host().isEmpty()) return std::nullopt;
  QMap<QString, QString> items;
  if (!url.hasQuery()) return items;
  const QByteArray query = url.query(QUrl::FullyEncoded).toUtf8();
  for (const QByteArray& piece : query.split('&')) {
    const int equals = piece.indexOf('=');
    if (equals < 0) {
      items.remove(QUrl::fromPercentEncoding(piece));
    } else {
      items.insert(QUrl::fromPercentEncoding(piece.left(equals)),
                   QUrl::fromPercentEncoding(piece.mid(equals + 1)));
    }
  }
  return items;
}
