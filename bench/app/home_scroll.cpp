// Frame time of the home screen while its catalogue list scrolls, in a 1440x900 desktop window:
// in a real X11 window (Qt's xcb platform, in a private Xvfb server started by
// scripts/xvfb-test.sh) next to the same run on Qt's offscreen platform.
//
// Each run starts the app as the program entry does (tablet idiom, as on a desktop screen), waits
// for the sample catalogue, lengthens the parent category with the most rows to 60 rows (its own
// categories again and again, so every thumbnail is a real one of the sample tree), then moves the
// list by a step and paints the window, step after step, down and up again. A frame is
// the step, the paint and, in the real window, the X server's answer to a request sent after it
// (so the pixels have reached the server). Prints the figures and their ratio; asserts nothing.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/AppDelegate.h"
#include "app/TabbarVC.h"
#include "bench/app/FreshHome.h"
#include "catalogue/HomeVC.h"
#include "catalogue/HorizontalCVCell.h"
#include "common/AssetBaseURL.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace {

const QSize kWindowSize(1440, 900);
constexpr int kStep = 24;     // points per frame, a quick wheel
constexpr int kFrames = 240;  // after a warm-up pass
constexpr std::size_t kRows = 60;

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

bool waitFor(const std::function<bool()>& condition, int ms = 15000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

bool thumbnailsShown(HomeVC* home) {
  for (HorizontalCVCell* cell : home->view()->findChildren<HorizontalCVCell*>())
    if (cell->isVisible() && cell->thumbnailImage && cell->thumbnailImage->image().isNull()) return false;
  return true;
}

// The child: one run on the platform it was started on; prints "frame <ms>" per frame.
int runChild(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName("Tavrin");
  QApplication::setApplicationName("Tavrin");
  platform::Appearance::applyLight();
  platform::DeviceIdiom::chooseAtStart(platform::UserInterfaceIdiom::Pad);
  AppDelegate delegate;
  delegate.application(QVariantMap());
  platform::Window* window = delegate.window();
  window->setGeometry(QRect(window->screen()->availableGeometry().topLeft(), kWindowSize));

  auto* tabbar = dynamic_cast<TabbarVC*>(window->rootViewController());
  auto* navigation = tabbar ? dynamic_cast<platform::NavigationController*>(tabbar->viewControllers().value(0))
                            : nullptr;
  HomeVC* home = navigation ? dynamic_cast<HomeVC*>(navigation->topViewController()) : nullptr;
  if (!home || !waitFor([&] { return assetBaseURL() && !home->parentCategores.empty(); })) {
    std::fprintf(stderr, "the home screen did not load its catalogue\n");
    return 1;
  }
  // The downloaded catalogue replaces the bundled one once it has landed; lengthen that one.
  const std::optional<QUrl> landing = HomeVC::catalogueLandingFile();
  if (!landing || !waitFor([&] { return QFileInfo::exists(landing->toLocalFile()); })) {
    std::fprintf(stderr, "the catalogue did not download\n");
    return 1;
  }
  waitFor([] { return false; }, 1000);  // its decoding and the apply queued on the main queue
  std::vector<ParentCategory> parents = home->parentCategores;
  std::size_t most = 0;
  for (std::size_t i = 0; i < parents.size(); ++i)
    if (parents[i].categories.size() > parents[most].categories.size()) most = i;
  const std::vector<Category> own = parents[most].categories;
  while (!own.empty() && parents[most].categories.size() < kRows)
    parents[most].categories.push_back(own[parents[most].categories.size() % own.size()]);
  home->applyCatalogue(parents, {}, {});
  home->parentCatCV->tapItem(platform::IndexPath::forItem(int(most)));
  platform::CollectionView* list = home->VerticalCV;
  waitFor([&] { return thumbnailsShown(home); }, 5000);

  const bool realWindow = QGuiApplication::platformName() == QLatin1String("xcb");
  const int range = int(list->contentSize().height()) - list->boundsSize().height();
  std::printf("rows %d, %d points to scroll\n", list->numberOfItems(0), range);
  if (range <= 0) return 1;
  int offset = 0;
  int direction = 1;
  for (int frame = -40; frame < kFrames; ++frame) {
    QElapsedTimer timer;
    timer.start();
    offset += direction * kStep;
    if (offset >= range || offset <= 0) {
      offset = std::clamp(offset, 0, range);
      direction = -direction;
    }
    list->setContentOffset(QPointF(0, offset));
    QCoreApplication::sendPostedEvents();
    window->repaint();
    // A one-pixel read from the server returns once it has drawn everything sent before.
    if (realWindow) window->screen()->grabWindow(window->winId(), 0, 0, 1, 1);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (frame >= 0) std::printf("frame %.4f\n", ms);
    // Thumbnails that scrolled in load between frames, as they would while a user scrolls.
    QCoreApplication::processEvents();
  }
  std::fflush(stdout);
  return 0;
}

// Runs the child on `platform` and returns its frame times in milliseconds.
std::vector<double> run(const QString& program, const QString& platform) {
  QTemporaryDir home;
  QProcessEnvironment env = freshHomeEnvironment(home.path());
  env.insert("QT_QPA_PLATFORM", platform);
  QProcess child;
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  if (platform == QLatin1String("xcb"))
    child.start(QStringLiteral(TAVRIN_RESOURCES_DIR "/../scripts/xvfb-test.sh"), {program, "--child"});
  else
    child.start(program, {"--child"});
  std::vector<double> frames;
  if (!child.waitForFinished(300000)) {
    child.kill();
    return frames;
  }
  for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
    if (line.startsWith("frame ")) frames.push_back(line.mid(6).toDouble());
    if (line.startsWith("rows ") && platform == QLatin1String("offscreen"))
      std::printf("home list: %s\n", line.mid(5).constData());
  }
  return frames;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && QByteArray(argv[1]) == "--child") return runChild(argc, argv);
  QCoreApplication app(argc, argv);
  const QString program = QCoreApplication::applicationFilePath();
  std::printf("Home screen scrolling, %dx%d window, %d frames of %d points\n", kWindowSize.width(),
              kWindowSize.height(), kFrames, kStep);
  const std::vector<double> offscreen = run(program, QStringLiteral("offscreen"));
  const std::vector<double> real = run(program, QStringLiteral("xcb"));
  if (offscreen.empty() || real.empty()) {
    std::fprintf(stderr, "a run gave no frames (offscreen %zu, real window %zu)\n", offscreen.size(),
                 real.size());
    return 1;
  }
  auto report = [](const char* name, const std::vector<double>& frames) {
    std::printf("%-22s median %7.2f ms  p90 %7.2f ms  max %7.2f ms  (%zu frames)\n", name,
                percentile(frames, 0.5), percentile(frames, 0.9), percentile(frames, 1.0), frames.size());
  };
  report("offscreen:", offscreen);
  report("real window (xcb):", real);
  std::printf("real window / offscreen: median %.2fx, p90 %.2fx\n",
              percentile(real, 0.5) / percentile(offscreen, 0.5), percentile(real, 0.9) / percentile(offscreen, 0.9));
  return 0;
}
