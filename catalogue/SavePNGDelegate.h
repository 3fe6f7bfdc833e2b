#pragma once

#include <QString>

// The actions of the PNG design popup (SavePNGPopupVC), answered by the screen that presented it.
class SavePNGDelegate {
 public:
  virtual ~SavePNGDelegate() = default;
  virtual void editPNG(const QString& parentCatName, const QString& catName, int templateNumb) = 0;
  // `fileNumber` is the template number as decimal text; `urlString` the design's PNG URL.
  virtual void savePNG(const QString& parentCatName, const QString& catName, const QString& fileNumber,
                       const QString& urlString) = 0;
};
