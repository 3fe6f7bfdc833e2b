#pragma once

class QWidget;
namespace platform {
class ImageView;
}

// The first image view at most one point high in `view`'s tree, searched depth first in pre-order
// (a view before its subviews, an earlier subview's whole subtree before a later one); none when
// there is none. Navigation bars draw their bottom hairline with such an image view.
platform::ImageView* findHairline(QWidget* view);
