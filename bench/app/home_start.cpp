// Two figures of the home screen:
//  1. cold start: from starting a process to the first frame that shows the bundled catalogue with
//     its thumbnails requested, against a bare Qt Widgets window of the same size started the same
//     way (the same program in another mode), as a ratio;
//  2. applying a downloaded list of 2,000 categories: decode, apply, and the first frame that shows
//     it with its rows' strips;
//  3. a hostile list with a parent of 500,000 categories: loading it, and switching to that parent
//     (the chip's tap to the first frame with its rows' strips), with the longest turn of the event
//     loop from the tap until things settle, which says whether the window froze.
// Start times are taken in the parent from the monotonic clock just before each child starts; each
// child prints the same clock when its frame is done. Prints figures only; asserts nothing.
// With --hostile it runs the hostile list alone.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/AppDelegate.h"
#include "app/TabbarVC.h"
#include "bench/app/FreshHome.h"
#include "catalogue/HomeVC.h"
#include "catalogue/HorizontalCVCell.h"
#include "catalogue/VerticalCVCell.h"
#include "common/AssetBaseURL.h"
#include "editor/EditorScreens.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace {

const QSize kWindowSize(390, 844);
constexpr int kStarts = 7;
constexpr int kApplies = 7;
constexpr int kCategories = 2000;
constexpr int kHostileCategories = 500000;
constexpr int kSwitches = 5;

qint64 nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

HomeVC* homeOf(platform::Window* window) {
  auto* tabbar = window ? dynamic_cast<TabbarVC*>(window->rootViewController()) : nullptr;
  if (!tabbar) return nullptr;
  auto* navigation = dynamic_cast<platform::NavigationController*>(tabbar->viewControllers().value(0));
  return navigation ? dynamic_cast<HomeVC*>(navigation->topViewController()) : nullptr;
}

// Visible rows of the home list, and whether any of their visible thumbnails was asked for.
bool thumbnailsRequested(HomeVC* home, int* rowsWithStrips = nullptr) {
  bool requested = false;
  int strips = 0;
  for (platform::CollectionViewCell* cell : home->VerticalCV->visibleCells()) {
    auto* row = static_cast<VerticalCVCell*>(cell);
    const QList<platform::CollectionViewCell*> thumbnails = row->HorizontalCV->visibleCells();
    if (!thumbnails.isEmpty()) ++strips;
    for (platform::CollectionViewCell* thumbnail : thumbnails) {
      platform::ImageView* image = static_cast<HorizontalCVCell*>(thumbnail)->thumbnailImage;
      if (platform::ImageLoader::shared().isLoading(image) || !image->image().isNull()) requested = true;
    }
  }
  if (rowsWithStrips) *rowsWithStrips = strips;
  return requested;
}

// Prints the clock, with what `describe` says of the frame, once `window` has shown a frame in which
// `ready` holds: the frame its first exposure paints, when `ready` already held then (a window's
// first exposure covers all of it; the clock is read once that paint is done, before any later
// update is painted); otherwise a repaint made on the first turn of the event loop that finds it
// ready.
void printFrameWhen(QWidget* window, std::function<bool()> ready, std::function<QByteArray()> describe = {}) {
  auto print = [describe] {
    std::printf("frame %lld %s\n", static_cast<long long>(nowNs()), describe ? describe().constData() : "");
    std::fflush(stdout);
    QTimer::singleShot(0, qApp, &QApplication::quit);
  };
  struct ExposureWatch : QObject {
    std::function<bool()> ready;
    std::function<void()> print;
    QTimer* poll = nullptr;
    bool exposed = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (!exposed && event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
        exposed = true;
        if (ready()) {
          poll->stop();
          // Queued: run once the exposure's paint is done.
          QMetaObject::invokeMethod(this, print, Qt::QueuedConnection);
        }
      }
      return false;
    }
  };
  auto* poll = new QTimer(window);
  auto* watch = new ExposureWatch;
  watch->setParent(window);
  watch->ready = ready;
  watch->print = print;
  watch->poll = poll;
  if (window->windowHandle()) window->windowHandle()->installEventFilter(watch);
  QObject::connect(poll, &QTimer::timeout, window, [window, ready, poll, print] {
    if (!window->windowHandle() || !window->windowHandle()->isExposed() || !ready()) return;
    poll->stop();
    window->repaint();
    print();
  });
  poll->start(0);
}

int runBare(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName("Tavrin");
  QApplication::setApplicationName("Tavrin");
  platform::Appearance::applyLight();
  QWidget window;
  window.resize(kWindowSize);
  window.show();
  printFrameWhen(&window, [] { return true; });
  return app.exec();
}

int runApp(int argc, char** argv) {
  // As the program entry starts the app.
  AppDelegate::prepareLaunch();
  QApplication app(argc, argv);
  QApplication::setOrganizationName("Tavrin");
  QApplication::setApplicationName("Tavrin");
  platform::Appearance::applyLight();
  AppDelegate delegate;
  delegate.application(QVariantMap());
  printFrameWhen(
      delegate.window(),
      [&delegate] {
        HomeVC* home = homeOf(delegate.window());
        return home && !home->parentCategores.empty() && assetBaseURL() && thumbnailsRequested(home);
      },
      [&delegate] {
        // The downloaded sample list has one category more than the bundled one.
        std::size_t categories = 0;
        for (const ParentCategory& parent : homeOf(delegate.window())->parentCategores)
          categories += parent.categories.size();
        return QByteArray::number(qulonglong(categories));
      });
  return app.exec();
}

// Starts this program in `mode` `count` times; returns the milliseconds from start to frame.
std::vector<double> timeStarts(const QString& program, const QString& mode, int count,
                               QList<QByteArray>* notes = nullptr) {
  std::vector<double> ms;
  for (int i = 0; i < count; ++i) {
    QTemporaryDir home;  // a fresh HOME each time: no landing file, no caches
    QProcess child;
    child.setProcessEnvironment(freshHomeEnvironment(home.path()));
    child.setProcessChannelMode(QProcess::SeparateChannels);
    const qint64 started = nowNs();
    child.start(program, {"--child", mode});
    if (!child.waitForFinished(60000)) {
      std::fprintf(stderr, "%s start %d did not finish\n", qPrintable(mode), i);
      child.kill();
      continue;
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
      if (line.startsWith("frame ")) {
        const QList<QByteArray> parts = line.split(' ');
        ms.push_back(double(parts.value(1).toLongLong() - started) / 1e6);
        if (notes) notes->append(parts.value(2));
      }
  }
  return ms;
}

std::size_t bundledCategoryCount() {
  QFile file(QStringLiteral(TAVRIN_RESOURCES_DIR "/CategoriesV2.json"));
  if (!file.open(QIODevice::ReadOnly)) return 0;
  const QByteArray bytes = file.readAll();
  Decoded<CategoryModal> decoded =
      CategoryModal::decode(std::string_view(bytes.constData(), std::size_t(bytes.size())));
  std::size_t count = 0;
  if (decoded)
    for (const ParentCategory& parent : decoded->parentCategories) count += parent.categories.size();
  return count;
}

QByteArray downloadedList(int parents) {
  QJsonArray home;
  const int perParent = kCategories / parents;
  for (int p = 0; p < parents; ++p) {
    QJsonArray categories;
    for (int c = 0; c < perParent; ++c) {
      const QString name = QStringLiteral("Category %1-%2").arg(p).arg(c);
      categories.append(QJsonObject{{"catName", name},
                                    {"catTitle", name},
                                    {"isNew", c % 3 == 0},
                                    {"count", 12},
                                    {"order", QJsonArray{1, 2, 3}}});
    }
    home.append(
        QJsonObject{{"categoryName", p == 0 ? QStringLiteral("Logos") : QStringLiteral("Parent %1").arg(p)},
                    {"categoryTitle", QStringLiteral("Parent %1").arg(p)},
                    {"ThumbnailWidth", 150},
                    {"ThumbnailHeight", 150},
                    {"categories", categories}});
  }
  return QJsonDocument(QJsonObject{{"parentCategories", home},
                                   {"cutDesigns", QJsonArray()},
                                   {"sublimationBackgrounds", QJsonArray()}})
      .toJson(QJsonDocument::Compact);
}

// A home screen that downloads nothing, so only the lists given here reach it.
class StillHomeVC : public HomeVC {
 public:
  void downloadCategoriesJSON() override {}
};

// Shows a still home screen in `window` and waits until it has its bundled list.
StillHomeVC* showStillHome(platform::Window& window) {
  auto* home = new StillHomeVC;
  window.setRootViewController(new platform::NavigationController(home));
  window.resize(kWindowSize);
  window.makeKeyAndVisible();
  QElapsedTimer wait;
  wait.start();
  while ((!assetBaseURL() || home->parentCategores.empty()) && wait.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return home;
}

// Decode + apply + the first frame with the new rows and their strips, in milliseconds.
std::vector<double> timeApplies(const QByteArray& list, int count) {
  registerEditorScreens();
  platform::Window window;
  StillHomeVC* home = showStillHome(window);

  std::vector<double> ms;
  for (int i = 0; i < count; ++i) {
    home->loadBundledCategories();  // back to the short list between runs
    for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
    window.repaint();

    QElapsedTimer timer;
    timer.start();
    Decoded<CategoryModal> decoded =
        CategoryModal::decode(std::string_view(list.constData(), std::size_t(list.size())));
    if (!decoded) {
      std::fprintf(stderr, "the list does not decode\n");
      return ms;
    }
    home->applyCatalogue(std::move(decoded->parentCategories), std::move(decoded->cutDesigns),
                         std::move(decoded->sublimationBackgrounds));
    int strips = 0;
    do {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
      window.repaint();
      thumbnailsRequested(home, &strips);
    } while (strips < home->VerticalCV->visibleCells().size() && timer.elapsed() < 10000);
    ms.push_back(double(timer.nsecsElapsed()) / 1e6);
  }
  return ms;
}

// Two parents: "Logos" with a few categories and one with kHostileCategories, written directly
// (a JSON document object of that size takes longer to build than the app takes to read it).
QByteArray hostileList() {
  QByteArray json = R"({"parentCategories": [{"categoryName": "Logos", "categoryTitle": "Logos",)"
                    R"( "ThumbnailWidth": 150, "ThumbnailHeight": 150, "categories": [)";
  auto category = [&json](int parent, int c) {
    const QByteArray name = "Category " + QByteArray::number(parent) + "-" + QByteArray::number(c);
    json += R"({"catName": ")" + name + R"(", "catTitle": ")" + name + R"(", "isNew": )" +
            (c % 3 == 0 ? "true" : "false") + R"(, "count": 12, "order": [1, 2, 3]})";
  };
  for (int c = 0; c < 4; ++c) {
    if (c > 0) json += ',';
    category(0, c);
  }
  json += R"(]}, {"categoryName": "Hostile", "categoryTitle": "Hostile", "ThumbnailWidth": 150,)"
          R"( "ThumbnailHeight": 150, "categories": [)";
  for (int c = 0; c < kHostileCategories; ++c) {
    if (c > 0) json += ',';
    category(1, c);
  }
  json += R"(]}], "cutDesigns": [], "sublimationBackgrounds": []})";
  return json;
}

// Runs the event loop and paints until the visible rows all have their strips; returns the
// longest turn (a processEvents and a repaint) in milliseconds.
double frameWithStrips(platform::Window& window, HomeVC* home, const QElapsedTimer& timer) {
  double longest = 0;
  bool shown = false;
  do {
    QElapsedTimer turn;
    turn.start();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    window.repaint();
    int strips = 0;
    thumbnailsRequested(home, &strips);
    shown = strips >= home->VerticalCV->visibleCells().size();
    longest = std::max(longest, double(turn.nsecsElapsed()) / 1e6);
  } while (!shown && timer.elapsed() < 120000);
  return longest;
}

// The longest turn of the event loop over the next `ms` milliseconds, painting after each.
double longestTurnOver(platform::Window& window, int ms) {
  double longest = 0;
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) {
    QElapsedTimer turn;
    turn.start();
    QCoreApplication::processEvents();
    window.repaint();
    longest = std::max(longest, double(turn.nsecsElapsed()) / 1e6);
  }
  return longest;
}

// Loads the hostile list and switches `count` times from the small parent to the big one; prints
// the figures.
bool timeHostileSwitches(int count) {
  const QByteArray list = hostileList();
  platform::Window window;
  StillHomeVC* home = showStillHome(window);

  QElapsedTimer timer;
  timer.start();
  Decoded<CategoryModal> decoded =
      CategoryModal::decode(std::string_view(list.constData(), std::size_t(list.size())));
  if (!decoded) {
    std::fprintf(stderr, "the hostile list does not decode\n");
    return false;
  }
  const double decodeMs = double(timer.nsecsElapsed()) / 1e6;
  home->applyCatalogue(std::move(decoded->parentCategories), std::move(decoded->cutDesigns),
                       std::move(decoded->sublimationBackgrounds));
  const double loadTurn = frameWithStrips(window, home, timer);
  const double loadMs = double(timer.nsecsElapsed()) / 1e6;

  std::vector<double> switches;
  std::vector<double> turns;
  for (int i = 0; i < count; ++i) {
    home->parentCatCV->tapItem(platform::IndexPath::forItem(0));
    QElapsedTimer back;
    back.start();
    frameWithStrips(window, home, back);
    longestTurnOver(window, 200);

    QElapsedTimer switchTimer;
    switchTimer.start();
    home->parentCatCV->tapItem(platform::IndexPath::forItem(1));
    const double tap = double(switchTimer.nsecsElapsed()) / 1e6;
    double longest = std::max(tap, frameWithStrips(window, home, switchTimer));
    switches.push_back(double(switchTimer.nsecsElapsed()) / 1e6);
    longest = std::max(longest, longestTurnOver(window, 300));
    turns.push_back(longest);
    if (home->numberOfItems(home->VerticalCV) != kHostileCategories) {
      std::fprintf(stderr, "the big parent is not shown\n");
      return false;
    }
  }
  // A scroll bar dragged to the end: the rows up to the last are placed in that turn, and the last
  // rows' cells made.
  QElapsedTimer endTimer;
  endTimer.start();
  const double contentHeight = home->VerticalCV->contentSize().height();
  home->VerticalCV->setContentOffset(QPointF(0, contentHeight - home->VerticalCV->height()), false);
  const double endTurn =
      std::max(double(endTimer.nsecsElapsed()) / 1e6, frameWithStrips(window, home, endTimer));
  const double endMs = double(endTimer.nsecsElapsed()) / 1e6;
  if (!home->VerticalCV->cellForItem(platform::IndexPath::forItem(kHostileCategories - 1))) {
    std::fprintf(stderr, "the last row is not shown\n");
    return false;
  }
  std::printf("a parent of %d categories (%.0f KB list):\n", kHostileCategories, list.size() / 1024.0);
  std::printf(
      "  load: decode %.1f ms (off the main thread in the app) + apply + first frame %.1f ms,"
      " longest turn %.1f ms\n",
      decodeMs, loadMs - decodeMs, loadTurn);
  std::printf("  switch to it, tap to first frame (median of %d)   %8.1f ms\n", count, median(switches));
  std::printf("  longest turn of the event loop from the tap on (median of %d) %8.1f ms\n", count,
              median(turns));
  std::printf("  jump to its last row, to first frame %.1f ms, longest turn %.1f ms\n", endMs, endTurn);
  return true;
}

// Points HOME and the XDG folders at `home`.
void setTemporaryHome(const QString& home) {
  qputenv("HOME", home.toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home + "/.local/share").toLocal8Bit());
  qputenv("XDG_CACHE_HOME", (home + "/.cache").toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (home + "/.config").toLocal8Bit());
  qputenv("XDG_DOCUMENTS_DIR", (home + "/Documents").toLocal8Bit());
}

void setUpApplication() {
  QApplication::setOrganizationName("Tavrin");
  QApplication::setApplicationName("Tavrin");
  platform::Appearance::applyLight();
  platform::FontRegistry::registerBundledFonts();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && QByteArray(argv[1]) == "--child") {
    if (QByteArray(argv[2]) == "bare") return runBare(argc, argv);
    if (QByteArray(argv[2]) == "app") return runApp(argc, argv);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QString program = QString::fromLocal8Bit(argv[0]);
  const bool hostileOnly = argc == 2 && QByteArray(argv[1]) == "--hostile";
  std::printf("Home screen, %dx%d window, platform %s\n", kWindowSize.width(), kWindowSize.height(),
              qgetenv("QT_QPA_PLATFORM").constData());
  if (hostileOnly) {
    QTemporaryDir home;
    setTemporaryHome(home.path());
    QApplication application(argc, argv);
    setUpApplication();
    return timeHostileSwitches(kSwitches) ? 0 : 1;
  }

  timeStarts(program, "bare", 1);  // warm the file cache for both
  timeStarts(program, "app", 1);
  // Taken in turns, so that both meet the machine in the same state.
  std::vector<double> bare;
  std::vector<double> app;
  QList<QByteArray> categoriesShown;
  for (int i = 0; i < kStarts; ++i) {
    for (double ms : timeStarts(program, "bare", 1)) bare.push_back(ms);
    for (double ms : timeStarts(program, "app", 1, &categoriesShown)) app.push_back(ms);
  }
  if (bare.empty() || app.empty()) return 1;
  std::printf("cold start to first frame (median of %d):\n", kStarts);
  std::printf("  bare Qt Widgets window                          %8.1f ms\n", median(bare));
  std::printf("  app, bundled catalogue with thumbnails requested %7.1f ms\n", median(app));
  std::printf("  ratio app / bare                                %8.2f\n", median(app) / median(bare));
  std::printf("  categories on screen in that frame, each start: %s (bundled list: %zu)\n",
              categoriesShown.join(' ').constData(), bundledCategoryCount());

  QTemporaryDir home;
  setTemporaryHome(home.path());
  QApplication application(argc, argv);
  setUpApplication();
  std::printf("applying a downloaded list of %d categories: decode + apply + first frame (median of %d):\n",
              kCategories, kApplies);
  for (int parents : {1, 20}) {
    const QByteArray list = downloadedList(parents);
    const std::vector<double> ms = timeApplies(list, kApplies);
    if (ms.empty()) return 1;
    std::printf("  %2d parent(s) of %4d categories, %6.0f KB   %8.1f ms\n", parents, kCategories / parents,
                list.size() / 1024.0, median(ms));
  }
  return timeHostileSwitches(kSwitches) ? 0 : 1;
}
