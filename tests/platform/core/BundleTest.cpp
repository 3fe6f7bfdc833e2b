/*
 * Tests Bundle: the resources folder path, text values read from its Info.json, and resource
 * lookup by name and extension. BundleInOtherFolder points the resources folder at a temporary
 * folder through an environment variable and unsets it afterwards; without it, the path is the
 * compile-time resources folder. Lookups must find regular files inside that folder and nothing
 * outside it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/core/Bundle.h"

using platform::Bundle;

namespace {

// Makes parent folders first. The ASSERT ends only this helper, not the calling test.
void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Points the resources folder at a temporary folder for one test.
class BundleInOtherFolder : public testing::Test {
 protected:
  void SetUp() override { qputenv("TAVRIN_RESOURCES", dir.path().toUtf8()); }
  // Unset so later tests see the default folder.
  void TearDown() override { qunsetenv("TAVRIN_RESOURCES"); }
  QTemporaryDir dir;
};

}  // namespace

TEST(Bundle, AppInformationComesFromTheResources) {
  EXPECT_EQ(Bundle::resourcesPath(), QStringLiteral(TAVRIN_RESOURCES_DIR));
  EXPECT_EQ(Bundle::infoValue("CFBundleName"), "Tavrin");
  EXPECT_EQ(Bundle::infoValue("CFBundleShortVersionString"), "1.0");
  EXPECT_EQ(Bundle::infoValue("CFBundleVersion"), "1");
}

TEST_F(BundleInOtherFolder, InformationValueThatIsMissingOrNotTextIsNone) {
  writeFile(dir.filePath("Info.json"), R"({"CFBundleName": 5, "CFBundleVersion": "7", "List": ["a"]})");
  EXPECT_EQ(Bundle::resourcesPath(), dir.path());
  EXPECT_EQ(Bundle::infoValue("CFBundleVersion"), "7");
  // A number, a list or a missing key all give no value; only strings count.
  EXPECT_FALSE(Bundle::infoValue("CFBundleName"));
  EXPECT_FALSE(Bundle::infoValue("List"));
  EXPECT_FALSE(Bundle::infoValue("CFBundleShortVersionString"));

  writeFile(dir.filePath("Info.json"), "not json");
  // The rewritten, unparsable file gives no value even for a key read before, so the file is not
  // remembered between calls.
  EXPECT_FALSE(Bundle::infoValue("CFBundleVersion"));
}

TEST_F(BundleInOtherFolder, ResourceIsFoundByNameAndExtensionInsideTheFolderOnly) {
  writeFile(dir.filePath("ScriptJson7.json"), "{}");
  writeFile(dir.filePath("QuorStickerView.bundle/QuorBtn2.png.png"), "png");
  writeFile(dir.filePath("README"), "x");
  // A folder named like a resource, which lookups must not return.
  QDir(dir.path()).mkpath("Folder.json");
  QTemporaryDir outside;
  writeFile(outside.filePath("Secret.json"), "{}");
  // A relative name that climbs out of the resources folder into a sibling folder.
  const QString escape = "../" + QFileInfo(outside.path()).fileName() + "/Secret";

  struct Case {
    QString name, extension;
    std::optional<QString> expected;
  };
  const Case cases[] = {
      {"ScriptJson7", "json", dir.filePath("ScriptJson7.json")},
      {"QuorStickerView.bundle/QuorBtn2.png", "png", dir.filePath("QuorStickerView.bundle/QuorBtn2.png.png")},
      {"README", "", dir.filePath("README")},
      {"ScriptJson8", "json", std::nullopt},
      {"Folder", "json", std::nullopt},
      {"", "json", std::nullopt},
      {escape, "json", std::nullopt},
      {outside.filePath("Secret"), "json", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.name + "." + c.extension).toStdString());
    // Each name is joined to its extension with a dot, or used alone when the extension is empty.
    // Subfolders inside the folder are found, while a missing file, a folder, an empty name, a
    // ".." escape or an absolute path give none.
    EXPECT_EQ(Bundle::pathForResource(c.name, c.extension), c.expected);
  }
  EXPECT_EQ(Bundle::urlForResource("ScriptJson7", "json"),
            QUrl::fromLocalFile(dir.filePath("ScriptJson7.json")));
}
