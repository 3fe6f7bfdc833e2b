#include <gtest/gtest.h>

#include <QFile>
#include <QList>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/Heap.h"
#include "tests/support/Sanitizer.h"

#if defined(__linux__) && defined(__GLIBC__)
#if __GLIBC_PREREQ(2, 33)
#define TAVRIN_GLIBC_HEAP 1
#include <malloc.h>
#include <unistd.h>
#endif
#endif

namespace {

// The size of the huge pages the kernel backs memory with on request, or 0 when it does not.
std::uintptr_t hugePageSize() {
  QFile enabled("/sys/kernel/mm/transparent_hugepage/enabled");
  QFile size("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size");
  if (!enabled.open(QIODevice::ReadOnly) || enabled.readAll().contains("[never]")) return 0;
  return size.open(QIODevice::ReadOnly) ? size.readAll().trimmed().toULongLong() : 0;
}

struct Mapping {
  std::uintptr_t from = 0, to = 0;
  bool asksForHugePages = false;
};

// The heap's mappings, as the kernel lists them.
QList<Mapping> heapMappings() {
  QFile file("/proc/self/smaps");
  if (!file.open(QIODevice::ReadOnly)) return {};
  QList<Mapping> mappings;
  bool inHeap = false;
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (line.isEmpty()) continue;
    // A mapping's first line starts with its address range, each detail line with a name and ':'.
    const QByteArray first = line.split(' ').first();
    if (!first.endsWith(':')) {
      inHeap = line.endsWith("[heap]");
      const QList<QByteArray> range = first.split('-');
      if (inHeap) mappings.append({range[0].toULongLong(nullptr, 16), range[1].toULongLong(nullptr, 16)});
    } else if (inHeap && first == "VmFlags:") {
      mappings.last().asksForHugePages = line.split(' ').contains("hg");
    }
  }
  return mappings;
}

}  // namespace

TEST(Heap, PreparedForTheStartItsNextAllocationsAskForHugePages) {
  if (kAddressSanitized) GTEST_SKIP() << "the address sanitizer's allocator takes the heap's place";
#if defined(TAVRIN_GLIBC_HEAP)
  const std::uintptr_t hugePage = hugePageSize();
  if (hugePage == 0) GTEST_SKIP() << "this system gives no huge pages";

  platform::Heap::prepareForStartUp();

  // The heap hands out its free top from the bottom up: that top starts on a huge page, in a range
  // that asks for them.
  const std::uintptr_t topStart = reinterpret_cast<std::uintptr_t>(sbrk(0)) - mallinfo2().keepcost;
  EXPECT_EQ(topStart % hugePage, 0u);
  const QList<Mapping> mappings = heapMappings();
  EXPECT_TRUE(std::any_of(mappings.begin(), mappings.end(), [&](const Mapping& m) {
    return m.asksForHugePages && m.from <= topStart && topStart + hugePage <= m.to;
  })) << "the heap's next allocations do not ask for huge pages";

  // It still serves what is asked of it: many small blocks, written and read back.
  std::vector<std::unique_ptr<char[]>> blocks;
  for (int i = 0; i < 4096; ++i) {
    blocks.emplace_back(new char[1024]);
    std::memset(blocks.back().get(), i % 251, 1024);
  }
  for (int i = 0; i < 4096; ++i) ASSERT_EQ(blocks[i][1023], char(i % 251));
#else
  GTEST_SKIP() << "huge pages are asked for with glibc 2.33 or later on Linux only";
#endif
}
