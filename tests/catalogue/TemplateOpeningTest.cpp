#include <gtest/gtest.h>

#include <QTest>

#include "catalogue/TemplateOpener.h"
#include "platform/services/Analytics.h"
#include "tests/catalogue/CatalogueTestSupport.h"
#include "tests/support/TestEnvironment.h"

using namespace cataloguetest;

namespace {

QString lastAnalyticsEvent() {
  QFile file(platform::Analytics::logFilePath().value_or(QString()));
  if (!file.open(QIODevice::ReadOnly)) return QString();
  const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
  return QString::fromUtf8(lines.last().split('\t').last());
}

}  // namespace

TEST(TemplateOpener, ThumbnailURLsAndEventNamesUsePlusAndUnderscoreForms) {
  resetAssetBaseURL();
  EXPECT_EQ(TemplateOpener::thumbnailURL("Logos", "Badges", 1), std::nullopt) << "no URL without a base";

  setAssetBaseURL("https://assets.example/");
  struct Case {
    QString parent;
    QString category;
    int number;
    QString url;
    QString event;
  };
  const Case cases[] = {
      {"Cut Files", "Real Estate", 3,
       "https://assets.example/TemplatesForAllAssets/Templates/Cut+Files/Real+Estate/Thumbnails/3.png",
       "Cut_Files_Real_Estate_Edit"},
      {"Logos", "Badges", 12,
       "https://assets.example/TemplatesForAllAssets/Templates/Logos/Badges/Thumbnails/12.png",
       "Logos_Badges_Edit"},
      {"Logos", "Bakery & Café", 1,
       "https://assets.example/TemplatesForAllAssets/Templates/Logos/Bakery+&+Café/Thumbnails/1.png",
       "Logos_Bakery_&_Café_Edit"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TemplateOpener::thumbnailURL(c.parent, c.category, c.number), c.url);
    EXPECT_EQ(TemplateOpener::editEventName(c.parent, c.category), c.event);
  }
  resetAssetBaseURL();
}

TEST(TemplateOpener, OpensTheEditorOnlyWithABaseURLAndANavigationController) {
  registerEditorScreens();
  auto* screen = new platform::ViewController;
  platform::NavigationController navigation(screen);  // owns the screen

  resetAssetBaseURL();
  platform::Analytics::logEvent("marker");
  EXPECT_EQ(TemplateOpener::openEditor(screen, "Logos", "Badges", 1), nullptr);
  EXPECT_EQ(lastAnalyticsEvent(), "marker") << "nothing is logged without a base URL";
  EXPECT_EQ(navigation.topViewController(), screen);

  setAssetBaseURL("https://assets.example/");
  platform::ViewController loose;
  EXPECT_EQ(TemplateOpener::openEditor(&loose, "Logos", "Badges", 1), nullptr) << "nowhere to push";

  // The template family follows the parent name with its blanks removed.
  EditorVC* editor = TemplateOpener::openEditor(screen, "Insta Posts", "Sale", 2);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(navigation.topViewController(), editor);
  EXPECT_EQ(editor->templateType, TemplateType::InstaPosts);
  EXPECT_EQ(lastAnalyticsEvent(), "Insta_Posts_Sale_Edit");
  resetAssetBaseURL();
}

TEST(HomeTemplateOpening, LogosThumbnailTapPushesTheEditorOnTheBundledTemplate) {
  ThumbnailTree tree;
  HomeHarness harness(QUrl::fromLocalFile(tree.configPath()));
  ASSERT_TRUE(waitUntil([&] { return harness.home->downloads == 1 && !harness.overlayShown(); }));

  platform::CollectionView* script = harness.home->logoStrips.at(1);
  script->layoutIfNeeded();
  platform::CollectionViewCell* cell = script->cellForItem(platform::IndexPath::forItem(1));
  ASSERT_NE(cell, nullptr);
  QTest::mouseClick(script->viewport(), Qt::LeftButton, Qt::NoModifier,
                    cell->mapTo(script->viewport(), cell->rect().center()));
  endTurn();

  auto* editor = dynamic_cast<EditorVC*>(harness.navigation->topViewController());
  ASSERT_NE(editor, nullptr) << "a tap on a logo design opens the editor";
  EXPECT_EQ(harness.home->paretCatName, "Logos");
  EXPECT_EQ(editor->parentCatName, "Logos");
  EXPECT_EQ(editor->catName, "Script");
  EXPECT_EQ(editor->templateNumb, 2);
  EXPECT_EQ(editor->thumbnailUrl,
            tree.baseURL() + "TemplatesForAllAssets/Templates/Logos/Script/Thumbnails/2.png");
  EXPECT_TRUE(editor->isJsonTypeTemplate);
  EXPECT_EQ(editor->templateType, TemplateType::Logos);
  EXPECT_FALSE(editor->isFromBackgrounds);
  EXPECT_TRUE(harness.navigation->hidesBottomBarWhenPushed());
  EXPECT_EQ(lastAnalyticsEvent(), "Logos_Script_Edit");

  ASSERT_TRUE(waitUntil([&] { return editor->isTemplateLoaded; })) << "the editor builds ScriptJson2";
  EXPECT_FALSE(editor->mainView->subviews().empty());
  testenv::saveScreen(&harness.window, "home-opened-editor");
}
