#pragma once

#include <QString>

// The actions of the cut-file and monogram popup (PopupVC), answered by the screen that presented
// it. `fileNumber` is the template number as decimal text.
class SaveDelegate {
 public:
  virtual ~SaveDelegate() = default;
  virtual void editDesign(const QString& parentCatName, const QString& catName, int templateNumb) = 0;
  // `urlString` is the design's SVG URL.
  virtual void saveSVG(const QString& parentCatName, const QString& catName, const QString& fileNumber,
                       const QString& urlString) = 0;
  // `urlString` is the design's thumbnail URL.
  virtual void saveThumbnail(const QString& parentCatName, const QString& catName, const QString& fileNumber,
                             const QString& urlString) = 0;
};
