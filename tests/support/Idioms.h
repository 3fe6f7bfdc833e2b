#pragma once

#include <QSize>
#include <optional>

#include "platform/ui/DeviceIdiom.h"

namespace testenv {

// Forces the device idiom while it lives and puts the earlier one back.
class ForcedIdiom {
 public:
  explicit ForcedIdiom(platform::UserInterfaceIdiom idiom) : before_(platform::DeviceIdiom::forced()) {
    platform::DeviceIdiom::setForced(idiom);
  }
  ~ForcedIdiom() { platform::DeviceIdiom::setForced(before_); }
  ForcedIdiom(const ForcedIdiom&) = delete;
  ForcedIdiom& operator=(const ForcedIdiom&) = delete;

 private:
  std::optional<platform::UserInterfaceIdiom> before_;
};

// A device idiom with the window a test gives it, named for screenshots and failure messages.
struct IdiomWindow {
  platform::UserInterfaceIdiom idiom;
  QSize window;
  const char* name;
};

// The two layouts of the screens: a phone and a tablet, each in a window of its usual size.
inline const IdiomWindow kPhoneAndTablet[] = {{platform::UserInterfaceIdiom::Phone, {390, 844}, "phone"},
                                              {platform::UserInterfaceIdiom::Pad, {820, 1180}, "tablet"}};

}  // namespace testenv
