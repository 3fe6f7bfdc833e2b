#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

class QWidget;

namespace testenv {

// Points HOME and every XDG folder at `home`, before the application object exists.
void pointHomeAt(const QString& home);

// The temporary HOME of this test process.
QString home();

// Writes a screenshot to <build>/screens/<name>.png and returns its path.
QString saveScreen(const QImage& image, const QString& name);
QString saveScreen(QWidget* widget, const QString& name);

// A PNG file of `size` filled with `color`, as a server would send a thumbnail.
QByteArray pngBytes(const QColor& color, QSize size = QSize(40, 40));

}  // namespace testenv
