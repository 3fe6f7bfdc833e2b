#pragma once

#include <QRectF>
#include <QString>
#include <functional>
#include <memory>

#include "platform/ui/Image.h"

class QuorStickerView;

namespace platform::canvas {
class ImageView;
class View;
}  // namespace platform::canvas

// Builds a canvas from a template document among the resources: the root view's colour and a
// full-height image become the background, and every other image entry and then every text entry
// become a sticker on the canvas, in document order. Frames in design units of side S are scaled
// to the canvas side W. Nothing is selected and no undo entry is made.
class TemplateLoader {
 public:
  // The most elements of one kind a document may place on the canvas.
  static constexpr int kMaxElements = 1000;

  TemplateLoader(double designSize, double canvasSide) : designSize_(designSize), canvasSide_(canvasSide) {}

  // Runs for each sticker once it is on the canvas: the owner makes itself its delegate and adds its
  // tap recognizers there.
  std::function<void(const std::shared_ptr<QuorStickerView>&)> adopt;

  // Loads the document `resourceName`.json. True once the document's subviews exist, which is when
  // the content counts as built. A missing or undecodable document changes nothing, an unreadable
  // one prints its error, and one without subviews gives only the root view's colour.
  bool load(const QString& resourceName, platform::canvas::View& canvas,
            platform::canvas::ImageView& background);

  // A sticker at `frame` whose content is a CustomImageView showing `image`, handles hidden.
  static std::shared_ptr<QuorStickerView> makeImageSticker(const QRectF& frame, const platform::Image& image);

 private:
  double designSize_;
  double canvasSide_;
};
