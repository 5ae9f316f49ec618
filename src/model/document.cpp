/*
 * Sets up and resets the one document's cell 0, marker 0 and caption, and creates and destroys the
 * other cells by index. startUp lays out cell 0 from the window size and fills it with the
 * tutorial. ResetLayout empties every cell above 0 and all attributes, then sizes cell 0 from the
 * stored window size with offsets of its own. storedDesign copies out the part a spec file keeps,
 * so that two designs compare in one step. createCell copies cell 0's colour and all of marker 0,
 * so a new marker keeps marker 0's place until placeMarker moves it.
 */
#include "document.h"

#include "version.h"

#include <algorithm>

namespace mosaica {

// The literal and MOSAICA_VERSION join at compile time by string-literal concatenation, so
// MOSAICA_VERSION must itself be a string literal.
const char *const ProductCaption = "Mosaica v" MOSAICA_VERSION;

namespace {

// A width or height is never negative; a window smaller than the toolbar gives an empty cell.
float notNegative(float value)
{
    // A window 1000 twips high gives 1000 - 1200 = -200 for cell 0's height, which becomes 0.
    return std::max(value, 0.0f);
}

} // namespace

// Cell 0 exists from construction, visible and in the system window colour; marker 0 takes its
// designed place, hidden.
Document::Document()
{
    Cell &cell0 = Thecell[0];
    cell0.Tag = "0";
    cell0.Visible = true;
    cell0.BackColor = SystemWindowColor;
    Thescroll[0] = DesignedMarker0;
}

const std::string &tutorialText()
{
    // Built once, on the first call; the returned reference stays valid for the rest of the run.
    static const std::string text
        = "\r\n"
          "   A Quick Tutorial.....\r\n"
          "\r\n"
          "   Click on the red Column or blue Row button above and split "
          "the window into two cells.\r\n"
          "   Click on the cell that you want to split further and click "
          "on the split button again.\r\n"
          "   Resize the cells by dragging the bottom or right border.\r\n"
          "   To set the properties, select the cell and clik on the right "
          "mouse button.\r\n"
          "   To save the changes, choose the Save As option from the File "
          "menu.\r\n"
          "   To create the HTML document, choose Create HTML from the File "
          "menu.\r\n"
          "   For more information, please read the Online Help.";
    return text;
}

StoredDesign storedDesign(const Document &doc)
{
    StoredDesign design;
    design.framesetSkeleton = doc.framesetSkeleton;
    // Copies cells 0 to lastCell; the MaxCells bound keeps a lastCell above 50 from reading past
    // the arrays. With lastCell 3 there are four stored cells.
    for (int i = 0; i <= doc.lastCell && i < MaxCells; ++i) {
        const Cell &c = doc.Thecell[i];
        design.cells.push_back({c.Left, c.Top, c.Width, c.Height, c.Tag, doc.Thescroll[i]});
    }
    design.CellAttributes = doc.CellAttributes;
    // Any Borderbox value other than 0 stores borders as true.
    design.borders = doc.Borderbox != 0;
    return design;
}

void startUp(
    Document &doc, float windowWidth, float windowHeight, int twipsPerPixelX, int twipsPerPixelY)
{
    // The window size is kept so that ResetLayout can size cell 0 again later.
    doc.windowWidth = windowWidth;
    doc.windowHeight = windowHeight;
    doc.baseCaption = ProductCaption;

    Cell &cell0 = doc.Thecell[0];
    cell0.Left = 0;
    // A 9000 x 6000 twip window gives cell 0 a size of 8880 x 4800, starting 450 twips down.
    cell0.Top = 450;
    cell0.Width = notNegative(windowWidth - 120);
    cell0.Height = notNegative(windowHeight - 1200);
    cell0.Tag = "0";

    doc.cellBackColor = HighlightColor;
    // The limits lie 90 twips inside cell 0's right and bottom edges. With the example above they
    // are 8790 and 450 + 4800 - 90 = 5160.
    doc.rightLimit = cell0.Left + cell0.Width - 90;
    doc.bottomLimit = cell0.Top + cell0.Height - 90;
    doc.markerWidth = 255; // the designed width of marker 0
    // A zero or negative twips-per-pixel value is raised to 1.
    doc.twipsPerPixelX = std::max(twipsPerPixelX, 1);
    doc.twipsPerPixelY = std::max(twipsPerPixelY, 1);

    cell0.Caption = tutorialText();
    doc.caption = doc.baseCaption;
}

void setCurrentFile(Document &doc, bool current)
{
    doc.hasCurrentFile = current;
    // The caption is the base caption, two spaces, then specFileName, but only while the file is
    // current.
    doc.caption = current ? doc.baseCaption + "  " + doc.specFileName : doc.baseCaption;
}

void ResetLayout(Document &doc)
{
    // Runs while lastCell still holds the old count; lastCell is set to 0 only further down.
    // Setting it earlier would leave the old cells in place.
    for (int i = 1; i <= doc.lastCell && i < MaxCells; ++i)
        destroyCell(doc, i);
    // Empties every slot of every cell, cell 0 and the cells above lastCell included.
    for (auto &slots : doc.CellAttributes)
        slots.fill(std::string());

    // These offsets differ from startUp's: a 9000 x 6000 window gives 8925 x 4725 here, against
    // 8880 x 4800 at start-up. Left and Top stay as they are.
    Cell &cell0 = doc.Thecell[0];
    // A window shorter than the offsets gives a negative size, which is refused: the cell keeps
    // the size it has, and a later reset in a larger window sizes it normally again.
    if (const float width = doc.windowWidth - 75; width >= 0)
        cell0.Width = width;
    if (const float height = doc.windowHeight - 1275; height >= 0)
        cell0.Height = height;
    cell0.Tag = "0";
    cell0.Caption.clear();
    cell0.Visible = true;
    // Only marker 0's visibility changes; its place is kept.
    doc.Thescroll[0].Visible = false;

    doc.lastCell = 0;
    doc.selectedCell = 0;
    doc.pixelbox.clear();
    doc.framesetSkeleton.clear();
    doc.undoSkeleton.clear();
    // A zero dirty count means mayDiscardChanges asks nothing until the count is 1 again.
    doc.dirty = 0;
    doc.caption = doc.baseCaption;
    doc.Borderbox = 1;
    doc.undoEnabled = false;
}

void placeMarker(Document &doc, int i)
{
    const Cell &cell = doc.Thecell[i];
    Marker &marker = doc.Thescroll[i];
    // The marker's right side meets the cell's right edge. A cell at Left 0, Width 8880 with
    // markerWidth 255 gives Left 8625. i must be below MaxCells, because the arrays are indexed
    // unchecked.
    marker.Left = cell.Left + cell.Width - doc.markerWidth;
    marker.Top = cell.Top;
    marker.Height = cell.Height;
}

void destroyCell(Document &doc, int i)
{
    // Value-initialised defaults keep the rule that non-existent cells stay in their default
    // state. CellAttributes is not touched.
    doc.Thecell[i] = Cell {};
    doc.Thescroll[i] = Marker {};
}

void createCell(Document &doc, int i)
{
    Cell cell;
    // lastCell is not changed here. The cell stays hidden until the caller shows it.
    cell.BackColor = doc.Thecell[0].BackColor;
    cell.Visible = false;
    doc.Thecell[i] = cell;
    Marker marker = doc.Thescroll[0];
    marker.Visible = false;
    doc.Thescroll[i] = marker;
}

} // namespace mosaica
