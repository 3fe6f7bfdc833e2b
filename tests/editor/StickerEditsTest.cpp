// The undoable sticker and background changes on canvas views alone: no editor and no window.
#include <gtest/gtest.h>

#include <QVariant>
#include <functional>

#include "common/CustomImageView.h"
#include "editor/CustomLabel.h"
#include "editor/QuorStickerView.h"
#include "editor/StickerEdits.h"
#include "editor/TemplateLoader.h"
#include "platform/canvas/ImageView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UndoManager.h"
#include "platform/ui/FontRegistry.h"
#include "tests/support/Wait.h"

namespace {

platform::Image solidImage(const QColor& color) {
  QImage image(8, 8, QImage::Format_ARGB32);
  image.fill(color);
  return platform::Image(image);
}

// A text sticker, an image sticker and a background, with the edits that change them, counting
// the edits' reports and the "updateValues" posts.
struct Canvas : QObject {
  platform::UndoManager undo;
  int reports = 0;
  int posts = 0;
  StickerEdits edits{undo, [this] { ++reports; }};
  std::shared_ptr<QuorStickerView> text = QuorStickerView::create(QRectF(20, 30, 200, 60));
  std::shared_ptr<CustomLabel> label = std::make_shared<CustomLabel>();
  const platform::Image original = solidImage(Qt::yellow);
  std::shared_ptr<QuorStickerView> shape =
      TemplateLoader::makeImageSticker(QRectF(50, 50, 100, 100), original);
  std::shared_ptr<platform::canvas::ImageView> background = std::make_shared<platform::canvas::ImageView>();

  Canvas() {
    label->setText(QStringLiteral("Title"));
    text->setContentView(label);
    background->layer().setBackgroundColor(Qt::white);
    edits.background = background;
    platform::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("updateValues"),
                                                              [this] { ++posts; });
  }
  ~Canvas() override {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    undo.removeAllActions();
  }
  std::shared_ptr<CustomImageView> imageView() const {
    return std::dynamic_pointer_cast<CustomImageView>(shape->contentView());
  }
};

}  // namespace

// Each change undoes to the value before it and redoes to its own, reports each run to the owner
// (its buttons) and posts "updateValues" exactly for the transform, font and text opacity. The shape
// panel's rotation posts nothing itself; its undo and redo are transform changes, which do.
TEST(StickerEdits, EveryChangeUndoesAndRedoesAndPostsWhereItShould) {
  struct Case {
    const char* name;
    std::function<void(Canvas&)> change;
    std::function<QVariant(const Canvas&)> value;
    int posts;         // after the change
    int postsInRound;  // after an undo, a redo and an undo more
  };
  const Case cases[] = {
      {"transform", [](Canvas& c) { c.edits.setTransform(QTransform().rotate(30).scale(2, 2), c.text); },
       [](const Canvas& c) { return QVariant(c.text->transform()); }, 1, 4},
      {"rotation", [](Canvas& c) { c.edits.rotate(45, c.shape); },
       [](const Canvas& c) { return QVariant(c.shape->transform()); }, 1, 4},
      {"shape rotation", [](Canvas& c) { c.edits.rotate(45, c.shape, false); },
       [](const Canvas& c) { return QVariant(c.shape->transform()); }, 0, 3},
      {"text colour", [](Canvas& c) { c.edits.setTextColor(Qt::red, c.text); },
       [](const Canvas& c) { return QVariant(c.label->textColor()); }, 0, 0},
      {"text opacity", [](Canvas& c) { c.edits.setTextOpacity(c.text, 0.25f); },
       [](const Canvas& c) { return QVariant(c.label->layer().opacity()); }, 1, 4},
      {"font", [](Canvas& c) { c.edits.setFont(QStringLiteral("DejaVu Serif"), c.text); },
       [](const Canvas& c) { return QVariant(platform::FontRegistry::name(c.label->font())); }, 1, 4},
      {"shape opacity", [](Canvas& c) { c.edits.setShapeOpacityUndoable(c.shape, 0.5f); },
       [](const Canvas& c) { return QVariant(c.imageView()->layer().opacity()); }, 0, 0},
      {"background colour", [](Canvas& c) { c.edits.setBackgroundColor(Qt::green); },
       [](const Canvas& c) { return QVariant(c.background->layer().backgroundColor()); }, 0, 0},
      {"texture", [](Canvas& c) { c.edits.didLoadBackgroundImage(solidImage(Qt::blue), std::nullopt); },
       [](const Canvas& c) { return QVariant(c.background->image().qimage()); }, 0, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Canvas c;
    const QVariant before = test.value(c);
    test.change(c);
    testenv::drainEvents();
    const QVariant after = test.value(c);
    ASSERT_NE(after, before);
    EXPECT_EQ(c.reports, 1);
    EXPECT_EQ(c.posts, test.posts);

    c.undo.undo();
    EXPECT_EQ(test.value(c), before);
    EXPECT_FALSE(c.undo.canUndo());
    c.undo.redo();
    EXPECT_EQ(test.value(c), after);
    c.undo.undo();
    EXPECT_EQ(test.value(c), before);
    EXPECT_EQ(c.reports, 4);
    EXPECT_EQ(c.posts, test.postsInRound);
  }
}

// Undo puts back the very face that was there, weight and slant included, not the family's
// regular face; redo the face that was chosen.
TEST(StickerEdits, UndoOfAFontChangeOnABoldFaceRestoresTheWholeFace) {
  Canvas c;
  const auto boldOblique = platform::FontRegistry::font(QStringLiteral("DejaVuSans-BoldOblique"), 24);
  ASSERT_TRUE(boldOblique);
  c.label->setFont(*boldOblique);
  ASSERT_EQ(platform::FontRegistry::name(c.label->font()), "DejaVuSans-BoldOblique");

  c.edits.setFont(QStringLiteral("DejaVu Serif"), c.text);
  testenv::drainEvents();
  EXPECT_EQ(platform::FontRegistry::name(c.label->font()), "DejaVuSerif");
  EXPECT_DOUBLE_EQ(c.label->font().pointSizeF(), 24);

  for (int round = 0; round < 2; ++round) {
    c.undo.undo();
    EXPECT_EQ(platform::FontRegistry::name(c.label->font()), "DejaVuSans-BoldOblique");
    EXPECT_TRUE(c.label->font().bold());
    EXPECT_EQ(c.label->font().style(), QFont::StyleOblique);
    c.undo.redo();
    EXPECT_EQ(platform::FontRegistry::name(c.label->font()), "DejaVuSerif");
  }
}

// The entry of a tint keeps the image, not the colour: undoing the first tint brings back the
// untinted picture; undoing a later one a template image in the last colour.
TEST(StickerEdits, TintUndoesToTheImageBeforeItAndKeepsTheTintColour) {
  Canvas c;
  const auto imageView = c.imageView();
  c.edits.setShapeColor(Qt::red, c.shape);
  testenv::drainEvents();
  EXPECT_TRUE(imageView->image().isTemplate());
  EXPECT_EQ(imageView->tintColor(), QColor(Qt::red));
  c.edits.setShapeColor(Qt::blue, c.shape);
  testenv::drainEvents();

  c.undo.undo();
  EXPECT_TRUE(imageView->image().isTemplate());
  EXPECT_EQ(imageView->tintColor(), QColor(Qt::blue));
  c.undo.undo();
  EXPECT_EQ(imageView->image(), c.original);
  EXPECT_FALSE(c.undo.canUndo());
}

// A change for the other kind of content, for no sticker or without a background changes nothing
// and records nothing.
TEST(StickerEdits, ChangesOfTheWrongKindChangeAndRecordNothing) {
  Canvas c;
  const std::shared_ptr<QuorStickerView> none;
  const std::function<void(Canvas&)> changes[] = {
      [](Canvas& c) { c.edits.setTextColor(Qt::red, c.shape); },
      [](Canvas& c) { c.edits.setFont(QStringLiteral("DejaVu Serif"), c.shape); },
      [](Canvas& c) { c.edits.setTextOpacity(c.shape, 0.5f); },
      [](Canvas& c) { c.edits.setShapeColor(Qt::red, c.text); },
      [](Canvas& c) { c.edits.setShapeOpacityUndoable(c.text, 0.5f); },
      [&none](Canvas& c) { c.edits.setTransform(QTransform().rotate(10), none); },
      [&none](Canvas& c) { c.edits.rotate(10, none); },
      [](Canvas& c) {
        c.edits.background = nullptr;
        c.edits.setBackgroundColor(Qt::red);
        c.edits.setBackgroundImage(solidImage(Qt::red));
      },
  };
  for (const auto& change : changes) change(c);
  EXPECT_FALSE(c.undo.canUndo());
  EXPECT_EQ(c.reports, 0);
  EXPECT_EQ(c.posts, 0);
  EXPECT_EQ(c.label->textColor(), QColor(Qt::black));
  EXPECT_FLOAT_EQ(c.imageView()->layer().opacity(), 1.0f);
  EXPECT_TRUE(c.background->layer().backgroundColor() != QColor(Qt::red));
}

// A nudge moves the centre by exactly its step whatever the rotation and scale, which stay; it
// records nothing and posts nothing.
TEST(StickerEdits, NudgesMoveTheCentreKeepTheTransformAndAreNotUndoable) {
  Canvas c;
  const QTransform turned = QTransform().rotate(30).scale(1.5, 1.5);
  c.shape->setTransform(turned);
  const QPointF start = c.shape->center();
  StickerEdits::nudge(c.shape, 1, 0);
  StickerEdits::nudge(c.shape, 0, -10);
  EXPECT_NEAR(c.shape->center().x(), start.x() + 1, 1e-9);
  EXPECT_NEAR(c.shape->center().y(), start.y() - 10, 1e-9);
  EXPECT_EQ(c.shape->transform(), turned);
  EXPECT_FALSE(c.undo.canUndo());
  EXPECT_EQ(c.reports + c.posts, 0);
}
