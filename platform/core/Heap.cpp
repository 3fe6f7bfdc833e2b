#include "platform/core/Heap.h"

#include <array>
#include <cstdint>
#include <cstdio>  // also names the C library, which the rest depends on
#include <string_view>

// glibc's heap on Linux (2.33 or later, for mallinfo2); not under the address sanitizer, whose
// allocator serves every request.
#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#if __GLIBC_PREREQ(2, 33)
#if !defined(__has_feature)
#define TAVRIN_GLIBC_HEAP 1
#elif !__has_feature(address_sanitizer)
#define TAVRIN_GLIBC_HEAP 1
#endif
#endif
#endif

#if defined(TAVRIN_GLIBC_HEAP)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace platform {

#if defined(TAVRIN_GLIBC_HEAP)
namespace {

// The size of the huge pages the kernel backs memory with on request, or 0 when it does not.
std::uintptr_t hugePageSize() {
  std::array<char, 64> mode{};
  if (FILE* file = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r")) {
    const std::size_t read = std::fread(mode.data(), 1, mode.size() - 1, file);
    std::fclose(file);
    mode[read] = '\0';
  }
  // "always [madvise] never": the bracketed mode is the one in force.
  const std::string_view modes(mode.data());
  if (modes.empty() || modes.find("[never]") != std::string_view::npos) return 0;
  unsigned long long size = 0;
  if (FILE* file = std::fopen("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size", "r")) {
    if (std::fscanf(file, "%llu", &size) != 1) size = 0;
    std::fclose(file);
  }
  return static_cast<std::uintptr_t>(size);
}

}  // namespace
#endif

void Heap::prepareForStartUp() {
#if defined(TAVRIN_GLIBC_HEAP)
  const std::uintptr_t hugePage = hugePageSize();
  // A power of two the heap can spare a few of.
  if (hugePage == 0 || (hugePage & (hugePage - 1)) != 0 || hugePage > (std::uintptr_t{16} << 20)) return;
  const std::size_t step = 4 * hugePage;
  // A volatile pointer, as an allocation nobody reads may be left out.
  static void* volatile block = nullptr;

  // glibc maps a block of its own for anything larger than a threshold, which starts at 128 KB and
  // rises to the size of the largest such block given back (up to 32 MB). Settings would fix it
  // instead, and the pictures the editor draws would then all be mapped afresh; so it is raised
  // the way it rises anyway, by a block of a little more than the step, given back untouched.
  block = malloc(step + 64 * 1024);
  free(block);
  block = nullptr;

  // Now a block of the step comes from the heap: it grows the heap by the block and its small pad,
  // and given back it joins the free top, which is kept (the heap is trimmed only when its top
  // passes twice the threshold). malloc writes headers at both ends of the block only.
  block = malloc(step);
  if (block == nullptr) return;
  const auto blockEnd = reinterpret_cast<std::uintptr_t>(block) + step;
  free(block);
  block = nullptr;
  const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const std::uintptr_t topStart = end - mallinfo2().keepcost;
  // Only the step's range, as it was given back, if it lies at the top.
  if (blockEnd > end || blockEnd < topStart + step) return;

  // The whole huge pages of the top below anything written: a huge page is taken on the first
  // touch of a range that has no small page yet.
  const std::uintptr_t from = (topStart + 64 + hugePage - 1) & ~(hugePage - 1);
  const std::uintptr_t to = (blockEnd - 64) & ~(hugePage - 1);
  if (to <= from || madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) != 0) return;
  // The heap hands out its top from the bottom up, so what lies below the first huge page would be
  // taken in small pages first. A block that spans it, held for good and never written beyond its
  // header, moves the top to the huge pages.
  block = malloc(from - topStart - sizeof(std::size_t));
#endif
}

}  // namespace platform
