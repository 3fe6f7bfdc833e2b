#pragma once

#include <QImage>

class QPainter;

namespace platform::canvas {

class View;

// Paints `view` and its subtree into `painter`, in the view's own bounds coordinates (points):
// the view's own position and transform are not applied, its alpha is. Subviews are placed by
// their centre and transform. Every picture of the canvas is made by this routine: the host
// widget, snapshots, image export, PDF pages and printing. Text is drawn as text, so it stays
// vector text in a PDF.
void render(const View& view, QPainter& painter);

// The view's bounds rendered into a transparent image of bounds size x `scale` pixels, whose
// device pixel ratio is `scale`.
QImage snapshot(const View& view, qreal scale);

}  // namespace platform::canvas
