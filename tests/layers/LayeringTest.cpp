#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The layers, lowest first. The app's folders form one stack and the platform's another; any app
// folder but models/ may include any platform folder, and platform folders include no app folder.
// editor/panels/ belongs to the editor's layer.
struct Layer {
  std::string folder;
  int rank;
  bool platform;
};
const std::vector<Layer> kLayers = {
    {"platform/core", 0, true}, {"platform/services", 1, true},
    {"platform/ui", 1, true},   {"platform/canvas", 2, true},
    {"models", 0, false},       {"tools", 1, false},
    {"common", 1, false},       {"editor", 2, false},
    {"export", 2, false},       {"catalogue", 3, false},
    {"fonts", 3, false},        {"app", 4, false},
};

std::string slurp(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The layer a path below the source tree ("fonts/FontsVC.h") lies in; null outside every layer.
const Layer* layerOf(const std::string& path) {
  const Layer* found = nullptr;
  for (const Layer& layer : kLayers)
    if (path.rfind(layer.folder + "/", 0) == 0 && (!found || layer.folder.size() > found->folder.size()))
      found = &layer;
  return found;
}

using Links = std::set<std::pair<std::string, std::string>>;

// The sideways links the README's architecture notes allow: lines "- `from/` → `to/`: why".
Links documentedSidewaysLinks(const std::string& readme) {
  Links links;
  const std::regex line(R"(^- `([a-z/]+)/` → `([a-z/]+)/`:)", std::regex::multiline);
  for (auto it = std::sregex_iterator(readme.begin(), readme.end(), line); it != std::sregex_iterator(); ++it)
    links.insert({(*it)[1], (*it)[2]});
  return links;
}

bool allowed(const Layer& from, const Layer& to, const Links& sideways) {
  if (from.folder == to.folder || sideways.count({from.folder, to.folder})) return true;
  if (to.platform) return from.platform ? to.rank < from.rank : from.folder != "models";
  // Nothing includes the sample generator; the platform includes nothing of the app.
  return !from.platform && to.folder != "tools" && to.rank < from.rank;
}

// Every include of a project header that leaves its layer against the order, as "file -> header".
std::vector<std::string> wrongIncludes(const fs::path& root, const Links& sideways) {
  std::vector<std::string> wrong;
  const std::regex include(R"(^\s*#\s*include\s+"([^"]+)\")", std::regex::multiline);
  for (const Layer& layer : kLayers) {
    for (const auto& entry : fs::recursive_directory_iterator(root / layer.folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string file = fs::relative(entry.path(), root).generic_string();
      const Layer* from = layerOf(file);
      if (from != &layer) continue;  // a sublayer's file is checked with its own layer
      const std::string text = slurp(entry.path());
      for (auto it = std::sregex_iterator(text.begin(), text.end(), include); it != std::sregex_iterator();
           ++it) {
        const std::string header = (*it)[1];
        const Layer* to = layerOf(header);
        if (to && !allowed(*from, *to, sideways)) wrong.push_back(file + " -> " + header);
      }
    }
  }
  return wrong;
}

const fs::path kSourceDir = TAVRIN_SOURCE_DIR;

TEST(Layering, NoSourceIncludesAgainstTheLayerOrder) {
  const Links sideways = documentedSidewaysLinks(slurp(kSourceDir / "README.md"));
  EXPECT_EQ(sideways, (Links{{"fonts", "catalogue"}, {"editor", "export"}}));
  const std::vector<std::string> wrong = wrongIncludes(kSourceDir, sideways);
  std::string list;
  for (const std::string& line : wrong) list += line + "\n";
  EXPECT_TRUE(wrong.empty()) << "includes against the layers (README, Layers):\n" << list;
}

TEST(Layering, TellsUpwardPlatformAndUndocumentedSidewaysIncludes) {
  const fs::path tree = fs::temp_directory_path() / ("layering-" + std::to_string(::getpid()));
  fs::remove_all(tree);
  const std::map<std::string, std::string> files = {
      {"common/Up.cpp", "#include \"catalogue/HomeVC.h\"\n"},             // upward
      {"models/Qt.h", "#include \"platform/core/Console.h\"\n"},          // models use no platform
      {"platform/core/App.h", "#include \"common/AppFonts.h\"\n"},        // platform uses no app code
      {"platform/ui/Canvas.h", "#include \"platform/canvas/View.h\"\n"},  // upward in the platform
      {"export/Side.cpp", "#include \"editor/EditorVC.h\"\n"},            // sideways, not documented
      {"catalogue/Gen.cpp", "#include \"tools/AssetTree.h\"\n"},          // the generator is no library
      {"fonts/Ok.cpp", "#include \"catalogue/ListLanding.h\"\n#include \"platform/ui/View.h\"\n"},
      {"editor/panels/Ok.cpp", "#include \"editor/EditorVC.h\"\n#include \"export/ExportVC.h\"\n"},
      {"app/Ok.cpp", "#include \"models/LogoClass.h\"\n#include \"platform/canvas/View.h\"\n"},
  };
  for (const Layer& layer : kLayers) fs::create_directories(tree / layer.folder);
  for (const auto& [path, text] : files) {
    fs::create_directories((tree / path).parent_path());
    std::ofstream(tree / path) << text;
  }
  const Links sideways{{"fonts", "catalogue"}, {"editor", "export"}};
  EXPECT_EQ(wrongIncludes(tree, sideways),
            (std::vector<std::string>{
                "platform/core/App.h -> common/AppFonts.h", "platform/ui/Canvas.h -> platform/canvas/View.h",
                "models/Qt.h -> platform/core/Console.h", "common/Up.cpp -> catalogue/HomeVC.h",
                "export/Side.cpp -> editor/EditorVC.h", "catalogue/Gen.cpp -> tools/AssetTree.h"}));
  fs::remove_all(tree);
}

}  // namespace
