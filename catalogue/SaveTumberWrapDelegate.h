#pragma once

#include <QString>

// The action of the tumbler wrap popup (TumberWrapPopupVC), answered by the screen that presented
// it.
class SaveTumberWrapDelegate {
 public:
  virtual ~SaveTumberWrapDelegate() = default;
  // `fileNumber` is the template number as decimal text; `urlString` the wrap's PNG URL.
  virtual void saveTumberWrap(const QString& parentCatName, const QString& catName, const QString& fileNumber,
                              const QString& urlString) = 0;
};
