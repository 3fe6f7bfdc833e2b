#pragma once

#include <QString>
#include <QStringList>

// Writes the sample asset server tree: the catalogue and font lists, every design's thumbnail, PNG
// and (for cut files and monograms) SVG file, the editor's shapes, textures and gradients, the font
// files with their thumbnails, and RemoteConfig.json pointing "loadUrl" at the tree by a file URL.
// Blanks in names become "+" in the tree's paths, as the app's URLs have them.
class AssetTree {
 public:
  AssetTree(const QString& resourcesDir, const QString& outDir);

  // Generates the whole tree with `threads` workers; returns false (with the reasons in errors())
  // when an input is missing or a file cannot be written.
  bool generate(int threads);
  const QStringList& errors() const { return errors_; }

  // The category the downloaded catalogue carries beyond the bundled copy, under "Tumbler Wrap".
  static QString extraCategoryName() { return QStringLiteral("Pumpkin Spice"); }

 private:
  QString resourcesDir_;
  QString outDir_;
  QStringList errors_;
};
