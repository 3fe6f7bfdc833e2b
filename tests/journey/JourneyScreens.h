#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

#include "tests/journey/JourneySupport.h"

class CustomLabel;
class EditorVC;
class ExportVC;
class FontCatalogueVC;
class QuorStickerView;
struct ParentCategory;

// What the user does on each screen of the journey, and how the test reads what came of it.
namespace journey {

// --- Catalogue ---

bool listsCategory(const std::vector<ParentCategory>& parents, const std::string& parent,
                   const std::string& category);
// Clicks the parent chip named `name` and waits until the rows show that parent's categories.
void chooseParent(HomeVC* home, const QString& name);

// --- Editor ---

std::vector<std::shared_ptr<QuorStickerView>> stickers(EditorVC* editor);
std::shared_ptr<CustomLabel> labelOf(const std::shared_ptr<QuorStickerView>& sticker);
std::shared_ptr<QuorStickerView> firstText(EditorVC* editor);
// Where `sticker`'s middle lies in the canvas widget.
QPoint onCanvas(const std::shared_ptr<QuorStickerView>& sticker);
// A photo in the user's pictures folder, as a camera or a download would have left it there.
QString putPhotoInPictures();

// What one pass of editing does, to be checked after undo, redo and reset.
struct EditPass {
  QString text;
  QString fontFamily;
  int colourIndex = 0;
  int shapeNumber = 1;
};

// Selects the design's first text by a click, double-clicks it and types `pass.text` over it, picks
// the font and the colour in the text panel, then adds a shape from the shape picker and the photo
// from the pictures folder through the option bar. Screenshots are named after `label`.
void editDesign(RunningApp& app, EditorVC* editor, const EditPass& pass, const QString& photoPath, int step,
                const QString& label);

// --- Export ---

// Chooses an option of the export screen's format or quality sheet by its name.
void chooseExportOption(RunningApp& app, ExportVC* screen, QWidget* opener, const QString& name, int step,
                        const QString& label);
// Saves the export screen's design to the pictures folder in `format` ("PNG" or "JPG") and
// `quality`, answering the "Success" alert, and checks the file: its format, a square at least as
// large as the canvas on screen, and the same picture as `canvasShown`.
void exportToPictures(RunningApp& app, ExportVC* exporter, const QString& format, const QString& quality,
                      const QImage& canvasShown, int step, const QString& label);
// The text pdftotext reads from a PDF file.
QString pdfText(const QString& path);

// --- Fonts ---

// Every font cell on screen shows its thumbnail.
bool fontThumbnailsShown(FontCatalogueVC* screen);
// The category chip and the row of the font named `fontName`; -1 as the row when none lists it.
std::pair<int, int> findFont(FontCatalogueVC* screen, const QString& fontName);

}  // namespace journey
