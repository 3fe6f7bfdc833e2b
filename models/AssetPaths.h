#pragma once

// The asset server's layout: every path below the asset base URL, as the app reads it and the
// sample generator writes it. Folders end with "/"; names with blanks appear in their "+" form.
struct AssetPaths {
  // The lists: the catalogue, the font list and the monogram font list.
  static constexpr char kListsFolder[] = "TemplatesForAllAssets/";
  static constexpr char kCatalogueList[] = "CategoriesV2.json";
  static constexpr char kFontList[] = "FontList-V1.json";
  static constexpr char kMonogramFontList[] = "MongramFonts.json";

  // A design's files: kTemplates + parent + "/" + category + "/" + kind + "/" + number + extension,
  // the kind being one of the three below.
  static constexpr char kTemplates[] = "TemplatesForAllAssets/Templates/";
  static constexpr char kThumbnails[] = "Thumbnails";
  static constexpr char kPNGs[] = "PNGs";
  static constexpr char kSVGs[] = "SVGs";

  // The editor's pictures: folder + number + ".png".
  static constexpr char kShapes[] = "TemplatesForAllAssets/Shapes/Basic/";
  static constexpr char kTextures[] = "TemplatesForAllAssets/Backgrounds/General/";
  static constexpr char kGradients[] = "TemplatesForAllAssets/Backgrounds/Gradients/";

  // Fonts: folder + category + "/" + kFontFiles + "/" + font + ".ttf", and the same with
  // kThumbnails and ".png".
  static constexpr char kFontsRoot[] = "FontsApp/";
  static constexpr char kFonts[] = "FontsApp/Fonts/";
  static constexpr char kMonogramFonts[] = "FontsApp/MonogramFonts/";
  static constexpr char kFontFiles[] = "FontFiles";
};
