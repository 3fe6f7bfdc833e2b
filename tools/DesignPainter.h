#pragma once

#include <QColor>
#include <QPainter>
#include <QSizeF>
#include <QString>

// Paints one catalogue design (parent category, category, template number) into a painter of any
// device: a raster image for thumbnails and PNG files, an SVG generator for cut files.
class DesignPainter {
 public:
  enum class Output {
    Artwork,   // the PNG file: transparent where the design has no ground of its own
    CutLines,  // the SVG file: solid single-colour shapes, nothing but filled paths
  };

  // True for parents whose designs are cut on a machine and so also come as SVG files.
  static bool isCutParent(const QString& parentName);

  static void paint(QPainter& p, QSizeF size, const QString& parentName, const QString& categoryName,
                    int number, Output output);

  // The ground the design's thumbnail lays under its artwork: transparent for designs whose artwork
  // paints a ground of its own, so that their thumbnail and artwork are the same picture.
  static QColor thumbnailGround(const QString& parentName, int number);

 private:
  static void paintWrap(QPainter& p, QSizeF size, const QString& category, int n, Output output);
  static void paintCut(QPainter& p, QSizeF size, const QString& category, int n, Output output);
  static void paintMonogram(QPainter& p, QSizeF size, const QString& category, int n, Output output);
  static void paintPost(QPainter& p, QSizeF size, const QString& category, int n, Output output);
  static void paintShirt(QPainter& p, QSizeF size, const QString& category, int n, Output output);
  static void paintBackground(QPainter& p, QSizeF size, const QString& category, int n, Output output);
};
