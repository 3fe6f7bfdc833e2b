#pragma once

#include <QStringList>

#include "platform/ui/View.h"

namespace platform {

// A row of equally wide segments of which at most one is selected. A click on a segment selects
// it and emits valueChanged(), also when it was selected already, so every click is reported;
// setting the index in code emits nothing.
class SegmentedControl : public View {
  Q_OBJECT
 public:
  static constexpr int kNoSegment = -1;

  explicit SegmentedControl(const QStringList& titles = {}, QWidget* parent = nullptr);

  int numberOfSegments() const { return int(titles_.size()); }
  void setTitles(const QStringList& titles);

  int selectedSegmentIndex() const { return selected_; }
  // An index outside the segments selects none.
  void setSelectedSegmentIndex(int index);

  // Selects `segment` and emits valueChanged() as a click on it would.
  void tapSegment(int segment);
  // The segment under `x` (in the control's coordinates), or kNoSegment.
  int segmentAt(double x) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void valueChanged();

 protected:
  void paintContent(QPainter& painter) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QRectF segmentRect(int segment) const;

  QStringList titles_;
  int selected_ = kNoSegment;
};

}  // namespace platform
