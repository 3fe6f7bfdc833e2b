#pragma once

#include <QDebug>
#include <QHashFunctions>

namespace platform {

// The position of an item (or a table row) in a collection: its section and its index there.
struct IndexPath {
  int section = 0;
  int item = 0;

  int row() const { return item; }
  static IndexPath forItem(int item, int section = 0) { return {section, item}; }
  static IndexPath forRow(int row, int section = 0) { return {section, row}; }
  bool operator==(const IndexPath& o) const { return section == o.section && item == o.item; }
  bool operator!=(const IndexPath& o) const { return !(*this == o); }
  bool operator<(const IndexPath& o) const {
    return section != o.section ? section < o.section : item < o.item;
  }
};

inline size_t qHash(const IndexPath& p, size_t seed = 0) { return qHashMulti(seed, p.section, p.item); }

inline QDebug operator<<(QDebug d, const IndexPath& p) {
  return d.nospace() << "[" << p.section << ", " << p.item << "]";
}

}  // namespace platform
