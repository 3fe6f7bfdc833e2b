#pragma once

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

}  // namespace testenv
