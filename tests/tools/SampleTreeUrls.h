/*
 * Builds, from the lists, the URLs of every file in the generated tree, each beginning with
 * loadUrl(), which reads RemoteConfig.json again on every call. designsOf expands the catalogue
 * into one Design per numbered design, and templateUrl turns a Design, a kind folder and an
 * extension into that design's file URL. fontUrls and editorAssetUrls do the same for font files,
 * font thumbnails and editor pictures. In every segment after loadUrl, blanks become "+" through
 * plus().
 */
#pragma once

#include <QStringList>
#include <utility>
#include <vector>

#include "tests/tools/SampleFiles.h"

// The URLs the app builds for the designs, fonts and editor pictures of the generated asset tree.
namespace samples {

// One numbered design of a category; number runs from 1 to the category's count.
struct Design {
  ParentCategory parent;
  QString category;  // as the app builds the URL: extended for the Insta Post / Real Estate pair
  int number;
};

// Walks the three groups in order. The Insta Post / Real Estate pair yields its designs twice,
// once under "Real Estate" and once under "Real Estate Insta Posts", so a count of 3 gives six
// Designs. A count of zero or less gives none.
inline std::vector<Design> designsOf(const CategoryModal& list) {
  std::vector<Design> designs;
  for (const auto* group : {&list.parentCategories, &list.cutDesigns, &list.sublimationBackgrounds}) {
    for (const ParentCategory& parent : *group) {
      for (const Category& category : parent.categories) {
        QStringList names = {q(category.catName)};
        if (parent.categoryName == "Insta Post" && category.catName == "Real Estate")
          names.append(q(category.catName) + QStringLiteral(" Insta Posts"));
        for (const QString& name : names)
          for (int n = 1; n <= category.count; ++n) designs.push_back({parent, name, n});
      }
    }
  }
  return designs;
}

// Example: for parent "Insta Post", category "Real Estate", number 2, kind "Thumbnails" and
// extension ".png", the result is loadUrl() +
// "TemplatesForAllAssets/Templates/Insta+Post/Real+Estate/Thumbnails/2.png".
inline QString templateUrl(const Design& d, const char* kind, const char* extension) {
  return loadUrl() + QStringLiteral("TemplatesForAllAssets/Templates/") + plus(q(d.parent.categoryName)) +
         QLatin1Char('/') + plus(d.category) + QLatin1Char('/') + QLatin1String(kind) + QLatin1Char('/') +
         QString::number(d.number) + QLatin1String(extension);
}

struct FontUrl {
  QString thumbnail, file;
};

inline std::vector<FontUrl> fontUrls() {
  std::vector<FontUrl> urls;
  const std::pair<const char*, const char*> lists[] = {{"FontList-V1.json", "FontsApp/Fonts/"},
                                                       {"MongramFonts.json", "FontsApp/MonogramFonts/"}};
  for (const auto& [list, folder] : lists) {
    for (const FontsCateegory& category : fontList(resource(list)).fontsCateegories) {
      for (const FontList& font : category.fontList) {
        const QString base = QLatin1String(folder) + q(category.fontName);
        urls.push_back({loadUrl() + plus(base + QStringLiteral("/Thumbnails/") + q(font.fontName) +
                                         QStringLiteral(".png")),
                        loadUrl() + plus(base + QStringLiteral("/FontFiles/") + q(font.fontName) +
                                         QStringLiteral(".ttf"))});
      }
    }
  }
  return urls;
}

// The editor's shapes, textures and gradients: each file is both its list's thumbnail and the
// picture the editor applies.
inline QStringList editorAssetUrls() {
  // The counts equal the loops in AssetTree::generate: 15 shapes, 10 textures and 14 gradients,
  // each numbered from 1.
  const std::pair<const char*, int> folders[] = {{"TemplatesForAllAssets/Shapes/Basic/", 15},
                                                 {"TemplatesForAllAssets/Backgrounds/General/", 10},
                                                 {"TemplatesForAllAssets/Backgrounds/Gradients/", 14}};
  QStringList urls;
  for (const auto& [folder, count] : folders)
    for (int n = 1; n <= count; ++n) urls << loadUrl() + QLatin1String(folder) + QString::number(n) + ".png";
  return urls;
}

}  // namespace samples
