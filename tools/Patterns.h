#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

// Raster backgrounds of the sample tree: the editor's textures and gradients, the basic shapes, and
// the sublimation backgrounds (watercolour, glitter, animal print, marble, ombre).
namespace patterns {

// The editor's textures, 1 to 10.
QImage texture(int number, QSize size);
// The editor's gradients, 1 to 14.
QImage gradient(int number, QSize size);
// The basic shapes, 1 to 15: one flat colour on transparency, so a tint recolours them.
QImage shape(int number, QSize size);

QImage watercolor(quint32 seed, QSize size);
QImage glitter(quint32 seed, QSize size);
QImage leopard(quint32 seed, QSize size);
QImage marble(quint32 seed, QSize size);
QImage ombre(quint32 seed, QSize size);

// Smooth value noise in [0, 1], tiling-free, for grain and veins.
double noise(double x, double y, quint32 seed);
double fractalNoise(double x, double y, quint32 seed, int octaves);

}  // namespace patterns
