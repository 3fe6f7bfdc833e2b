// The category row of the catalogue screens: its thumbnail strip, what a tap on a thumbnail or on
// the see-all button reports, the sizes of its items, and the loader of each thumbnail.
#include <gtest/gtest.h>

#include "catalogue/HorizontalCVCell.h"
#include "catalogue/VerticalCVCell.h"
#include "common/AssetBaseURL.h"
#include "platform/ui/DeviceIdiom.h"
#include "platform/ui/ImageLoader.h"
#include "tests/catalogue/CatalogueTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestEnvironment.h"

using namespace cataloguetest;
using platform::IndexPath;

namespace {

// Builds a parent with a single category; each name also serves as its title.
ParentCategory parentWith(const std::string& name, std::int64_t width, std::int64_t height,
                          const std::string& category, std::int64_t count) {
  ParentCategory parent;
  parent.categoryName = name;
  parent.categoryTitle = name;
  parent.thumbnailWidth = width;
  parent.thumbnailHeight = height;
  Category c;
  c.catName = category;
  c.catTitle = category;
  c.count = count;
  parent.categories.push_back(c);
  return parent;
}

// A row shown on its own, wide enough for a dozen thumbnails, reporting to `delegate`.
struct ShownRow {
  // At 2400 pixels wide, a dozen thumbnails fit. The delegate may be null.
  explicit ShownRow(EditTemplateDelegate* delegate = nullptr) {
    row.resize(2400, 205);
    row.delegate = delegate;
    row.show();
  }
  // Requires at least one category. Reloading and laying out the strip makes its cells available
  // to `thumbnail()`.
  void showCategory(const ParentCategory& parent) {
    row.parentCategory = parent;
    row.subCategory = parent.categories.front();
    row.setUpCell(QString::fromStdString(parent.categories.front().catTitle));
    row.HorizontalCV->reloadData();
    row.HorizontalCV->layoutIfNeeded();
  }
  HorizontalCVCell* thumbnail(int item) {
    // Null when the item has no cell. The cast assumes the strip only holds `HorizontalCVCell`s.
    return static_cast<HorizontalCVCell*>(row.HorizontalCV->cellForItem(IndexPath::forItem(item)));
  }
  VerticalCVCell row;
};

QString thumbnailPath(const QString& parent, const QString& category, int number) {
  // For example, ("Logos", "Twelve", 3) gives
  // /TemplatesForAllAssets/Templates/Logos/Twelve/Thumbnails/3.png.
  return QStringLiteral("/TemplatesForAllAssets/Templates/%1/%2/Thumbnails/%3.png")
      .arg(parent, category)
      .arg(number);
}

}  // namespace

TEST(CatalogueRow, ThumbnailsComeFromPlusFormPathsAndTapsReportTheDesign) {
  testenv::LoopbackHttpServer server;
  setAssetBaseURL(server.baseUrl().toString());
  struct Case {
    std::string parent;
    std::string category;
    QString path;
    QString reportedCategory;
  };
  // Blanks in the requested path become '+', while case and trailing blanks are kept. Only the
  // exact pair "Insta Post" and "Real Estate" reports the category as "Real Estate Insta Posts";
  // every other case reports the category as given.
  const Case cases[] = {
      {"Insta Post", "Real Estate", thumbnailPath("Insta+Post", "Real+Estate", 1), "Real Estate Insta Posts"},
      {"Insta Posts", "Real Estate", thumbnailPath("Insta+Posts", "Real+Estate", 1), "Real Estate"},
      {"insta post", "Real Estate", thumbnailPath("insta+post", "Real+Estate", 1), "Real Estate"},
      {"Insta Post", "Real Estate ", thumbnailPath("Insta+Post", "Real+Estate+", 1), "Real Estate "},
      {"Cut Files", "Fall Sale", thumbnailPath("Cut+Files", "Fall+Sale", 1), "Fall Sale"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parent + " / " + c.category);
    RecordingRowDelegate delegate;
    ShownRow shown(&delegate);
    shown.showCategory(parentWith(c.parent, 150, 150, c.category, 3));
    // Each thumbnail path is requested exactly once.
    EXPECT_TRUE(waitUntil([&] { return server.hits(c.path) == 1; }))
        << "the thumbnail keeps the catalogue's name";
    shown.row.HorizontalCV->tapItem(IndexPath::forItem(0));
    ASSERT_EQ(delegate.edits.size(), 1);
    EXPECT_EQ(delegate.edits[0].parentCatName, QString::fromStdString(c.parent)) << "blanks kept";
    EXPECT_EQ(delegate.edits[0].catName, c.reportedCategory);
    EXPECT_EQ(delegate.edits[0].templateNumb, 1);
  }
  resetAssetBaseURL();
}

TEST(CatalogueRow, StripShowsOneItemPerTemplateNumberedFromOne) {
  testenv::LoopbackHttpServer server;
  setAssetBaseURL(server.baseUrl().toString());
  const std::pair<std::int64_t, int> counts[] = {
      {0, 0}, {12, 12}, {-4, 0}, {std::int64_t(1) << 40, int(VerticalCVCell::kMaxStripItems)}};
  for (const auto& [count, items] : counts) {
    SCOPED_TRACE(count);
    ShownRow shown;
    shown.showCategory(parentWith("Logos", 150, 150, "Badges", count));
    EXPECT_EQ(shown.row.HorizontalCV->numberOfItems(0), items);
  }
  ShownRow shown;
  shown.showCategory(parentWith("Logos", 150, 150, "Twelve", 12));
  for (int n = 1; n <= 12; ++n)
    EXPECT_TRUE(waitUntil([&] { return server.hits(thumbnailPath("Logos", "Twelve", n)) == 1; })) << n;
  EXPECT_EQ(server.hits(thumbnailPath("Logos", "Twelve", 13)), 0);
  resetAssetBaseURL();
}

TEST(CatalogueRow, ItemSizesFollowTheParentsThumbnailsOnBothIdioms) {
  struct Case {
    std::int64_t width, height;
    QSizeF pad, phone;
  };
  // A pad item is the parent's thumbnail plus 80 on each side, and a phone item is the thumbnail
  // plus 20; 300 by 150 gives 380 by 230 on a pad and 320 by 170 on a phone.
  const Case cases[] = {
      {150, 150, {230, 230}, {170, 170}},
      {300, 150, {380, 230}, {320, 170}},
      {400, 150, {480, 230}, {420, 170}},
      {150, 200, {230, 280}, {170, 220}},
  };
  VerticalCVCell row;
  for (const Case& c : cases) {
    row.parentCategory = parentWith("Logos", c.width, c.height, "Badges", 1);
    platform::DeviceIdiom::setForced(platform::UserInterfaceIdiom::Pad);
    EXPECT_EQ(row.thumbnailSize(), c.pad) << c.width << "x" << c.height;
    platform::DeviceIdiom::setForced(platform::UserInterfaceIdiom::Phone);
    EXPECT_EQ(row.thumbnailSize(), c.phone) << c.width << "x" << c.height;
  }
  row.parentCategory.reset();
  // The idiom is still forced to Phone from the loop, so a row without a parent gives the phone
  // fallback of 120.
  EXPECT_EQ(row.thumbnailSize(), QSizeF(120, 120));
  platform::DeviceIdiom::setForced(platform::UserInterfaceIdiom::Pad);
  EXPECT_EQ(row.thumbnailSize(), QSizeF(180, 180));
  // Clears the forced idiom so that later tests see none.
  platform::DeviceIdiom::setForced(std::nullopt);
}

TEST(CatalogueRow, SeeAllReportsCopiesOnlyWithParentCategoryAndADelegate) {
  ShownRow shown;
  auto delegate = std::make_unique<RecordingRowDelegate>();
  shown.row.delegate = delegate.get();
  shown.row.seeAllBtn->sendTouchUpInside();
  shown.row.parentCategory = parentWith("Logos", 150, 150, "Badges", 5);
  shown.row.seeAllBtn->sendTouchUpInside();
  // Neither the press without a parent nor the press with a parent but no subcategory reaches the
  // delegate.
  EXPECT_TRUE(delegate->seeAlls.isEmpty()) << "nothing without a category";

  shown.row.subCategory = shown.row.parentCategory->categories.front();
  shown.row.seeAllBtn->sendTouchUpInside();
  ASSERT_EQ(delegate->seeAlls.size(), 1);
  EXPECT_EQ(delegate->seeAlls[0].first.categoryName, "Logos");
  EXPECT_EQ(delegate->seeAlls[0].second.catName, "Badges");

  // The delegate has gone: the row lets go of it, and its taps call nobody.
  delegate.reset();
  // The row's delegate reads null once the delegate object is destroyed.
  EXPECT_EQ(shown.row.delegate.get(), nullptr);
  shown.row.seeAllBtn->sendTouchUpInside();
  // These presses have no expectations; the test passes as long as they return.
  shown.row.HorizontalCV->tapItem(IndexPath::forItem(0));
}

TEST(CatalogueRow, EachThumbnailShowsTheLoaderUntilItsOwnImageArrives) {
  // With no base URL, the first category must make no request.
  resetAssetBaseURL();
  testenv::LoopbackHttpServer server;
  server.route(thumbnailPath("Logos", "Ready", 1), testenv::pngBytes(Qt::red));
  server.route(thumbnailPath("Logos", "Ready", 2), testenv::pngBytes(Qt::green));
  testenv::LoopbackHttpServer::Response slow;
  slow.body = testenv::pngBytes(Qt::blue);
  // Slow/1.png arrives after 600 ms, so the reused cells can be seen waiting before their images
  // come.
  slow.delayMs = 600;
  server.route(thumbnailPath("Logos", "Slow", 1), slow);  // and Slow/2.png is missing

  ShownRow shown;
  auto thumbnails = [&] { return QList<HorizontalCVCell*>{shown.thumbnail(0), shown.thumbnail(1)}; };
  auto loaded = [](HorizontalCVCell* cell) {
    return !cell->thumbnailImage->image().isNull() && cell->loaderImagerview->isHidden();
  };
  auto waiting = [](HorizontalCVCell* cell) {
    return cell->thumbnailImage->image().isNull() && !cell->loaderImagerview->isHidden();
  };

  shown.showCategory(parentWith("Logos", 150, 150, "Ready", 2));
  for (HorizontalCVCell* cell : thumbnails()) {
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(waiting(cell)) << "no base URL: no request, the loader stays";
    EXPECT_EQ(cell->layer().cornerRadius(), 8);
    EXPECT_EQ(cell->layer().borderColor(), VerticalCVCell::thumbnailBorderColor());
  }
  testenv::drainEvents();
  // No request reached the server while the base URL was unset.
  EXPECT_EQ(server.totalHits(), 0);

  setAssetBaseURL(server.baseUrl().toString());
  shown.showCategory(parentWith("Logos", 150, 150, "Ready", 2));
  for (HorizontalCVCell* cell : thumbnails()) EXPECT_TRUE(waitUntil([&] { return loaded(cell); }));

  // The same cells handed out for another category: cleared at once, then each shows its own
  // image, or keeps the loader when its image fails.
  shown.showCategory(parentWith("Logos", 150, 150, "Slow", 2));
  const QList<HorizontalCVCell*> reused = thumbnails();
  // Right after the switch, both cells have dropped the Ready images and show the loader.
  for (HorizontalCVCell* cell : reused) EXPECT_TRUE(waiting(cell));
  ASSERT_TRUE(waitUntil([&] { return loaded(reused[0]); }));
  // The blue pixel proves the cell shows the slow image and not the red one it held before.
  EXPECT_EQ(reused[0]->thumbnailImage->image().qimage().pixelColor(20, 20), QColor(Qt::blue));
  // The missing image is still requested once, and its cell keeps the loader.
  EXPECT_EQ(server.hits(thumbnailPath("Logos", "Slow", 2)), 1);
  EXPECT_TRUE(waiting(reused[1]));
  resetAssetBaseURL();
}
