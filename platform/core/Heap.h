#pragma once

namespace platform {

// The process's heap.
class Heap {
 public:
  // Readies the heap for a start that fills a few megabytes of it with small allocations (widgets,
  // layouts, font engines, glyphs). Where the kernel backs memory with huge pages on request, the
  // heap's free top is grown by a few of them and asks for them, so the start takes it in a few
  // page faults instead of one per 4 KB page. The heap then maps blocks of its own only for
  // allocations of more than those few huge pages, as it comes to anyway once a block that large
  // has been given back. Elsewhere, and under the address sanitizer, it does nothing. Called once,
  // first in `main`.
  static void prepareForStartUp();
};

}  // namespace platform
