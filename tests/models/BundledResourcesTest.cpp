#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "models/CategoryModal.h"
#include "models/FontListMapper.h"
#include "models/LogoClass.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The app falls back to these copies when offline, so a hand edit that breaks them must not ship.
TEST(BundledResources, FallbackListsDecode) {
  const fs::path resources = TAVRIN_RESOURCES_DIR;
  const auto catalogue = CategoryModal::decode(readFile(resources / "CategoriesV2.json"));
  ASSERT_TRUE(catalogue) << catalogue.error().text();
  EXPECT_FALSE(catalogue->parentCategories.empty());
  for (const char* name : {"FontList-V1.json", "MongramFonts.json"}) {
    const auto fonts = FontListMapper::decode(readFile(resources / name));
    ASSERT_TRUE(fonts) << name << ": " << fonts.error().text();
    EXPECT_FALSE(fonts->fontsCateegories.empty()) << name;
  }
}

// Template documents are named <category>Json<number>.json; each must give the editor a canvas.
TEST(BundledResources, TemplateDocumentsDecodeWithARootView) {
  const std::regex templateName(R"(.+Json[0-9]+\.json)");
  for (const auto& entry : fs::recursive_directory_iterator(TAVRIN_RESOURCES_DIR)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || !std::regex_match(name, templateName)) continue;
    const auto logo = templatedoc::LogoClass::decode(readFile(entry.path()));
    ASSERT_TRUE(logo) << name << ": " << logo.error().text();
    EXPECT_TRUE(logo->document && logo->document->objects && logo->document->objects->view) << name;
  }
}

}  // namespace
