#pragma once

#include <QImage>
#include <QPainter>
#include <QString>
#include <optional>
#include <string>

namespace templatedoc {
struct LogoClass;
}

// Paints a logo template document the way the editor lays it out: the view colour, the full-height
// image as the ground, every other image as a sticker (its content inset by 10 points) and every
// text centred in its frame at the largest whole size that fits. Used for the catalogue thumbnails
// of template designs and for checking the documents by eye.
class TemplateRenderer {
 public:
  // The editor's number rule: the whole text must convert, with no leading white space; else 0.
  static double number(const std::optional<std::string>& text);

  // Paints into a square of `canvasPoints` points (the editor canvas' width) scaled onto `target`.
  static void render(const templatedoc::LogoClass& document, QPainter& painter, const QRectF& target,
                     double designSize, const QString& imagesDir, double canvasPoints = 390);
  static QImage render(const templatedoc::LogoClass& document, int pixels, double designSize,
                       const QString& imagesDir);
  // The whole-number font size the text fits at in `box`, words wrapped, from the box's smaller side down.
  static int fittingSize(const QString& text, QFont font, const QSizeF& box);
};
