/*
 * Builds the share sheet card from a preview image, two texts and a list of actions. The
 * constructor lays out a header with a thumbnail and the texts, a separator, one push button per
 * action, and a Cancel button. A click on an action emits activityChosen with that action's type;
 * Cancel emits cancelled. Buttons are kept by activity type so callers can reach them through
 * button(). The sheet starts no work itself.
 */
#include "platform/ui/ShareSheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/ImageView.h"

namespace platform {

namespace {

// Shared stylesheet of the action rows; Cancel's style is derived from it by text replacement, so
// that replaced fragment must stay in this string.
QString rowStyle() {
  return QStringLiteral(
             "QPushButton { text-align: left; padding: 10px 14px; border: none; border-radius: 10px;"
             " background: %1; color: %2; }"
             "QPushButton:hover { background: %3; }"
             "QPushButton:pressed { background: %4; }")
      .arg(QColor(Qt::white).name(), Palette::shareRowText().name(), Palette::shareRowHover().name(),
           Palette::shareRowPressed().name());
}

}  // namespace

QIcon ShareSheet::themeIcon(const QString& name) {
  // Changes the application-wide icon theme, so this affects every later QIcon::fromTheme call as
  // well, not only the sheet's.
  if (QIcon::themeName().isEmpty() || QIcon::themeName() == "hicolor") QIcon::setThemeName("Adwaita");
  return QIcon::fromTheme(name);
}

ShareSheet::ShareSheet(const QImage& preview, const QString& title, const QString& detail,
                       const QList<ShareSheetAction>& actions, QWidget* parent)
    : View(parent) {
  setObjectName("ShareSheet");
  setBackgroundColor(background());
  layer().setCornerRadius(14);
  layer().setShadowColor(QColor(Qt::black));
  layer().setShadowOpacity(0.2f);
  layer().setShadowRadius(16);

  // Drawn at the pixels it covers on screen, whatever pixel ratio the preview image carries.
  auto* thumbnail = new ImageView(Image(preview), this);
  thumbnail->setObjectName("ShareSheetPreview");
  thumbnail->setFixedSize(56, 56);
  thumbnail->setContentMode(ImageView::ContentMode::ScaleAspectFit);
  auto* titleLabel = new QLabel(title, this);
  titleLabel->setObjectName("ShareSheetTitle");
  QFont bold = titleLabel->font();
  bold.setBold(true);
  titleLabel->setFont(bold);
  // Plain text format keeps a title or detail that looks like markup from being rendered as rich
  // text by QLabel.
  titleLabel->setTextFormat(Qt::PlainText);
  auto* detailLabel = new QLabel(detail, this);
  detailLabel->setObjectName("ShareSheetDetail");
  detailLabel->setTextFormat(Qt::PlainText);
  detailLabel->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::detailText().name()));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addStretch();
  texts->addWidget(titleLabel);
  texts->addWidget(detailLabel);
  texts->addStretch();
  auto* header = new QHBoxLayout;
  header->setSpacing(12);
  header->addWidget(thumbnail);
  header->addLayout(texts, 1);

  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::separator().name()));

  auto* rows = new QVBoxLayout;
  rows->setSpacing(6);
  for (const ShareSheetAction& action : actions) {
    // Each button's object name is its activity type, so buttons can be found by name as well as
    // through buttons_.
    auto* button = new QPushButton(themeIcon(action.iconName), action.title, this);
    button->setObjectName(action.activityType);
    button->setIconSize(QSize(22, 22));
    button->setStyleSheet(rowStyle());
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this,
            [this, type = action.activityType] { emit activityChosen(type); });
    // A repeated activity type replaces the earlier entry in the hash, so button() returns the
    // last row with that type; both rows still show and emit.
    buttons_.insert(action.activityType, button);
    rows->addWidget(button);
  }

  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName("ShareSheetCancel");
  // Swapping out the left alignment leaves Cancel's text at the button's default alignment and
  // makes it bold, while keeping the rows' padding, rounding and backgrounds.
  cancel->setStyleSheet(rowStyle().replace(
      "text-align: left;",
      QStringLiteral("font-weight: bold; color: %1;").arg(Palette::dialogButtonText().name())));
  connect(cancel, &QPushButton::clicked, this, &ShareSheet::cancelled);
  cancelButton_ = cancel;

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 14, 14, 14);
  layout->setSpacing(10);
  layout->addLayout(header);
  layout->addWidget(line);
  layout->addLayout(rows);
  layout->addSpacing(4);
  layout->addWidget(cancel);
}

}  // namespace platform
