// Any bytes: the template document decoder fails or gives a document, never crashes or leaks.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "models/LogoClass.h"

namespace {

std::size_t length(const std::optional<std::string>& text) { return text ? text->size() : 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto logo =
      templatedoc::LogoClass::decode(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!logo || !logo->document || !logo->document->objects || !logo->document->objects->view) return 0;
  // Read what the editor reads, so that a bad value in a decoded record shows up under ASan.
  const templatedoc::View& view = *logo->document->objects->view;
  volatile std::size_t total = view.color ? length(view.color->red) + length(view.color->blue) : 0;
  if (view.subviews && view.subviews->imageView) {
    for (const templatedoc::ImageView& image : *view.subviews->imageView) {
      total = total + length(image.image) + (image.rect ? length(image.rect->height) : 0);
    }
  }
  if (view.subviews && view.subviews->label) {
    for (const templatedoc::Label& label : *view.subviews->label) {
      total = total + length(label.text) + (label.fontDescription ? length(label.fontDescription->name) : 0);
    }
  }
  return 0;
}
