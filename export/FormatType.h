#pragma once

#include <QString>

// The file formats the export screen offers, in the order of its list.
enum class FormatType { JPG, PNG, PDF };

// The image qualities the export screen offers, in the order of its list.
enum class QualityType { Low, Medium, High };

// The names the option list shows and compares rows with ("JPG", "PNG", "PDF").
QString text(FormatType format);
// "Low", "Medium", "High".
QString text(QualityType quality);
