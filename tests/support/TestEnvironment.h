#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace testenv {

// Points HOME and every XDG folder at `home`, before the application object exists.
void pointHomeAt(const QString& home);

// The temporary HOME of this test process.
QString home();

// Writes a screenshot to <build>/screens/<name><suffix>.png and returns its path. The suffix names
// the run: empty headless, "-xcb" in real X11 windows, "-xcb@2x" there at a pixel ratio of 2. A
// shown widget is taken as its window shows it (shownImage), any other one as it paints itself.
QString saveScreen(const QImage& image, const QString& name);
QString saveScreen(QWidget* widget, const QString& name);
QString screenNameSuffix();

// What the window shows of `widget` once pending layouts and paints have run, raised above any
// other window: read back from the X server in real windows, from the window's backing store
// headless. Unlike QWidget::grab(), which paints the widget anew, this shows faults of the real
// painting (a widget the window never paints, a stale area).
QImage shownImage(QWidget* widget);

// Whether the window shows what `widget` draws: the pixels that the widget's own rendering covers
// opaquely appear the same in the window. Fails for a widget left out of the window's painting.
::testing::AssertionResult showsItsContent(QWidget* widget);

// Whether the window shows the whole of `view`: it lies inside the window, and the window's pixels
// are those the view draws (showsItsContent).
::testing::AssertionResult shownWhole(QWidget* view);

// A PNG file of `size` filled with `color`, as a server would send a thumbnail.
QByteArray pngBytes(const QColor& color, QSize size = QSize(40, 40));
// The same for a size of any magnitude, made at once: a small file (one bit per pixel with a
// palette of one opaque colour) that decodes to the whole picture.
QByteArray largePngBytes(const QColor& color, QSize size);

// The peak resident memory of this process (VmHWM) in MiB, or -1 when it cannot be read.
double peakMemoryMiB();
// Starts the peak afresh from what the process holds now; false when the system does not allow it.
bool resetPeakMemory();

// Opens, in a folder, a new file whose writes go to `device` (a link to it): "/dev/full" plays a
// full disk, "/dev/null" a file that forgets what it is given.
std::function<std::unique_ptr<QFile>(const QString& folder)> deviceFileOpener(const QString& device);

}  // namespace testenv
