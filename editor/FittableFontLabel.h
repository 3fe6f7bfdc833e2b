#pragma once

#include <QSizeF>
#include <limits>
#include <optional>

#include "platform/ui/Label.h"

// A screen label whose font size follows its text and frame: a bisection between
// maxFontSize x minFontScale and maxFontSize finds the largest size (to a tenth of a point) at
// which the text fits. The text is drawn inside the bounds shrunk by the insets. Every field can be
// set by name, as a storyboard would.
class FittableFontLabel : public platform::Label {
  Q_OBJECT
  Q_PROPERTY(bool autoAdjustFontSize MEMBER autoAdjustFontSize)
  Q_PROPERTY(double maxFontSize MEMBER maxFontSize)
  Q_PROPERTY(double minFontScale MEMBER minFontScale)
  Q_PROPERTY(double leftInset MEMBER leftInset)
  Q_PROPERTY(double rightInset MEMBER rightInset)
  Q_PROPERTY(double topInset MEMBER topInset)
  Q_PROPERTY(double bottomInset MEMBER bottomInset)

 public:
  explicit FittableFontLabel(QWidget* parent = nullptr);

  // Refit the font size on text and frame changes and at layout.
  bool autoAdjustFontSize = true;
  // Largest size tried; NaN means 100.
  double maxFontSize = std::numeric_limits<double>::quiet_NaN();
  // Smallest size tried, as a fraction of maxFontSize; NaN means 0.1.
  double minFontScale = std::numeric_limits<double>::quiet_NaN();
  double leftInset = 0;
  double rightInset = 0;
  double topInset = 0;
  double bottomInset = 0;
  // Set while the label is being set up from the storyboard, to skip one refit at the next layout.
  bool isUpdatingFromIB = false;

  // The base label's text setter, then the refit.
  void setText(std::optional<QString> text);
  // Sets the geometry, then the refit.
  void setFrame(const QRect& frame);
  // After the fields were set from the storyboard: refit now and skip the next layout's refit.
  void awakeFromNib();
  void prepareForInterfaceBuilder();
  // Only with autoAdjustFontSize and a text: the font takes the fitting size.
  void adjustFontSize();

  // The label fit operation, for any label: the size (a multiple of 0.1 at or below the one found)
  // at which `text` fits `rectSize`, or the label's bounds with `useBounds`.
  static double fittingFontSize(const platform::Label& label, const QString& text, double maxFontSize,
                                double minFontScale, std::optional<QSizeF> rectSize, bool useBounds);
  // Bisects [low, high] down to a tenth of a point, measuring within `constraint`.
  static double searchFittingFontSize(const platform::Label& label, const QString& text, double low,
                                      double high, const QSizeF& targetSize, const QSizeF& constraint);
  // Every attribute of the label's attributed text, merged in order (a later run wins).
  static platform::AttributedString::Attributes currentTextAttributes(const platform::Label& label);
  // Too big (true) when the text is taller or wider than the target.
  static bool compareMultiLineFit(const QSizeF& rect, double targetWidth, double targetHeight);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void drawTextInRect(QPainter& painter, const QRectF& rect) override;
};
