/*
 * Sets up a temporary home with its XDG folders, reads back and compares what windows show, builds
 * PNG bytes, reads peak memory from /proc, and opens files whose writes go to a device. The home
 * that pointHomeAt stores is the one home() returns, so pointHomeAt must run first. Screen checks
 * build on each other: shownWhole calls showsItsContent, which compares shownImage with the
 * widget's own rendering. saveScreen names its files with screenNameSuffix.
 */
#include "tests/support/TestEnvironment.h"

#include <zlib.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <QtEndian>
#include <atomic>

namespace testenv {

namespace {
// A function-local static, built on first use rather than during static initialisation; it stays
// empty until pointHomeAt runs.
QString& homePath() {
  static QString path;
  return path;
}
}  // namespace

void pointHomeAt(const QString& home) {
  homePath() = home;
  const QByteArray h = home.toUtf8();
  qputenv("HOME", h);
  qputenv("XDG_CONFIG_HOME", h + "/.config");
  qputenv("XDG_DATA_HOME", h + "/.local/share");
  qputenv("XDG_CACHE_HOME", h + "/.cache");
  qputenv("XDG_STATE_HOME", h + "/.local/state");
  qputenv("XDG_RUNTIME_DIR", h + "/.runtime");
  for (const char* sub :
       {".config", ".local/share", ".cache", ".local/state", ".runtime", "Documents", "Pictures"})
    QDir(home).mkpath(sub);
  // Only the owner may read, write or enter the runtime folder.
  QFile::setPermissions(home + "/.runtime",
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // Qt reads the documents and pictures folders from user-dirs.dirs.
  QFile dirs(home + "/.config/user-dirs.dirs");
  if (dirs.open(QIODevice::WriteOnly))
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
}

QString home() { return homePath(); }

QString screenNameSuffix() {
  // Headless runs get no suffix. On xcb the ratio is added only above 1: ratio 2 gives "-xcb@2x",
  // and ratio 1 gives "-xcb". Without an application object the ratio counts as 1.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return {};
  const qreal ratio = qApp ? static_cast<QGuiApplication*>(qApp)->devicePixelRatio() : 1.0;
  return ratio > 1 ? QStringLiteral("-xcb@%1x").arg(ratio) : QStringLiteral("-xcb");
}

QString saveScreen(const QImage& image, const QString& name) {
  // TAVRIN_SCREENS_DIR, when set, replaces the build folder's screens directory.
  QString dir = qEnvironmentVariable("TAVRIN_SCREENS_DIR");
  if (dir.isEmpty()) dir = QStringLiteral(TAVRIN_BUILD_DIR "/screens");
  QDir().mkpath(dir);
  const QString path = dir + "/" + name + screenNameSuffix() + ".png";
  image.save(path);
  return path;
}

QString saveScreen(QWidget* widget, const QString& name) {
  // A hidden widget cannot be read back from its window, so it paints itself instead.
  return saveScreen(widget->isVisible() ? shownImage(widget) : widget->grab().toImage(), name);
}

QImage shownImage(QWidget* widget) {
  QWidget* window = widget->window();
  // Other test windows may lie at the same place on the X server.
  if (QGuiApplication::platformName() == QLatin1String("xcb")) window->raise();
  // If the window is not exposed within 5 seconds, the widget's own painting is returned instead.
  if (!QTest::qWaitForWindowExposed(window, 5000)) return widget->grab().toImage();
  // Posted layouts, then the paints they cause, then the server's answer to a raise.
  for (int turn = 0; turn < 3; ++turn) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  // A round trip to the window system: the raise is done and its exposures have come back.
  QGuiApplication::sync();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  // The widget's offset inside its top-level window, so that grabWindow reads only the widget's
  // rectangle.
  const QPoint origin = widget->mapTo(window, QPoint(0, 0));
  QScreen* screen = window->screen();
  const QPixmap shown =
      screen ? screen->grabWindow(window->winId(), origin.x(), origin.y(), widget->width(), widget->height())
             : QPixmap();
  // With no screen, or a failed grab, the result falls back to the widget's own painting.
  return shown.isNull() ? widget->grab().toImage() : shown.toImage();
}

::testing::AssertionResult showsItsContent(QWidget* widget) {
  // Both images are converted to ARGB32 so that their rows can be read as QRgb arrays.
  const QImage shown = shownImage(widget).convertToFormat(QImage::Format_ARGB32);
  // The widget and its subviews as they draw themselves, over nothing.
  const qreal ratio = widget->devicePixelRatioF();
  // The size is in device pixels: a 100x50 widget at ratio 2 gives 200x100, the same as the window
  // grab at that ratio.
  QImage ownRendering((QSizeF(widget->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  ownRendering.setDevicePixelRatio(ratio);
  ownRendering.fill(Qt::transparent);
  widget->render(&ownRendering, QPoint(), QRegion(), QWidget::DrawChildren);
  const QImage own = ownRendering.convertToFormat(QImage::Format_ARGB32);
  // Pixels are compared position by position, so the sizes must match first.
  if (shown.size() != own.size())
    return ::testing::AssertionFailure()
           << "the window shows " << shown.width() << "x" << shown.height()
           << " pixels of a widget that paints " << own.width() << "x" << own.height();
  qint64 opaque = 0;
  qint64 differing = 0;
  for (int y = 0; y < own.height(); ++y) {
    const auto* ownRow = reinterpret_cast<const QRgb*>(own.constScanLine(y));
    const auto* shownRow = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
    for (int x = 0; x < own.width(); ++x) {
      // Only pixels the widget paints fully opaque are compared, because translucent ones depend
      // on what lies beneath them in the window.
      if (qAlpha(ownRow[x]) != 255) continue;
      ++opaque;
      const QRgb a = ownRow[x], b = shownRow[x];
      // Each channel may differ by up to 8 levels before the pixel counts as differing.
      if (std::abs(qRed(a) - qRed(b)) > 8 || std::abs(qGreen(a) - qGreen(b)) > 8 ||
          std::abs(qBlue(a) - qBlue(b)) > 8)
        ++differing;
    }
  }
  // With no opaque pixel there is nothing to compare. Otherwise up to one differing pixel in 500
  // passes: 20 of 10000 passes, 21 fails.
  if (opaque == 0) return ::testing::AssertionFailure() << "the widget paints nothing opaque";
  // A few pixels may differ where a sibling or the text cursor lies over the widget.
  if (differing * 500 > opaque)
    return ::testing::AssertionFailure()
           << differing << " of the " << opaque << " pixels the widget paints look different in the window";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult shownWhole(QWidget* view) {
  // The view's rectangle in window coordinates. Any part outside the window's rect fails before
  // pixels are compared.
  const QRect inWindow(view->mapTo(view->window(), QPoint(0, 0)), view->size());
  if (!view->window()->rect().contains(inWindow))
    return ::testing::AssertionFailure()
           << "the view reaches beyond its window: " << inWindow.x() << "," << inWindow.y() << " "
           << inWindow.width() << "x" << inWindow.height();
  return showsItsContent(view);
}

QByteArray pngBytes(const QColor& color, QSize size) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QByteArray largePngBytes(const QColor& color, QSize size) {
  // Builds one PNG chunk: the big-endian length of the data, then the type and the data, then a
  // CRC-32 over the type and the data.
  const auto chunk = [](const QByteArray& type, const QByteArray& data) {
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), out.data());
    const QByteArray body = type + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(
        quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))), crc.data());
    return out + body + crc;
  };
  // The 13-byte IHDR holds the width and height, the bit depth and colour type, and zeros for
  // compression, filter and interlace.
  QByteArray header(13, '\0');
  qToBigEndian<quint32>(quint32(size.width()), header.data());
  qToBigEndian<quint32>(quint32(size.height()), header.data() + 4);
  header[8] = 1;  // bits per pixel
  header[9] = 3;  // palette
  const QByteArray palette = QByteArray(1, char(color.red())) + char(color.green()) + char(color.blue());
  // Every row: filter "none", then zero bits (the palette's one colour).
  const QByteArray rows(qsizetype(size.height()) * (1 + (size.width() + 7) / 8), '\0');
  // The zero rows compress to very little, so a huge picture stays a small file. At a width of
  // 10000, each row takes 1 + 1250 = 1251 bytes before compression.
  const QByteArray pixels = qCompress(rows).mid(4);  // the zlib stream without Qt's length prefix
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("PLTE", palette) +
         chunk("IDAT", pixels) + chunk("IEND", QByteArray());
}

// VmHWM is given in kB, so 204800 kB gives 200.0 MiB. The result is -1 when the file cannot be
// opened or the line is missing.
double peakMemoryMiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return -1;
}

bool resetPeakMemory() {
  // Unbuffered, so that a write the kernel refuses shows here rather than in the destructor.
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  // Succeeds only if the file opens and the one-byte write is accepted in full.
  return clear.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && clear.write("5") == 1;
}

std::function<std::unique_ptr<QFile>(const QString& folder)> deviceFileOpener(const QString& device) {
  return [device](const QString& folder) {
    // The counter is shared by every opener this function makes, so each link gets a distinct
    // numbered name within the process.
    static std::atomic<int> count{0};
    const QString link = folder + QStringLiteral("/.tavrin-download-device-%1").arg(++count);
    // Writes through the link reach the device it points at.
    QFile::link(device, link);
    auto file = std::make_unique<QFile>(link);
    file->open(QIODevice::WriteOnly);
    return file;
  };
}

}  // namespace testenv
