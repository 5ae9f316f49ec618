#include "mouse.h"

#include "desktop.h"
#include "invariants.h"
#include "numbers.h"

#include <array>

namespace mosaica {

namespace {

// The right border works on Left and Width, the bottom border on Top and Height.
struct Border
{
    int edge; // the value of dragEdge
    float Cell::*start;
    float Cell::*size;
    float DragStart::*oldBorder;
    float DragStart::*oldSize;
};

constexpr Border RightBorder {
    RightDragEdge, &Cell::Left, &Cell::Width, &DragStart::right, &DragStart::width};
constexpr Border BottomBorder {
    BottomDragEdge, &Cell::Top, &Cell::Height, &DragStart::bottom, &DragStart::height};

bool cellExists(const Document &doc, int i)
{
    return i >= 0 && i <= doc.lastCell && i < MaxCells;
}

/** Makes the press of `button` on cell i the held one, with the layout as it is now. */
HeldPress &holdPress(Document &doc, int i, int button)
{
    HeldPress &press = doc.heldPress;
    press.cell = i;
    press.button = button;
    press.lastCell = doc.lastCell;
    press.recordedDragStart = false;
    press.openedDialog = false;
    for (int j = 0; j <= doc.lastCell; ++j) {
        const Cell &cell = doc.Thecell[j];
        press.cells[j] = {cell.Left, cell.Top, cell.Width, cell.Height};
        press.markers[j] = doc.Thescroll[j];
    }
    return press;
}

void putBackLayout(Document &doc, const HeldPress &press)
{
    for (int j = 0; j <= press.lastCell; ++j) {
        Cell &cell = doc.Thecell[j];
        const CellPlace &place = press.cells[j];
        cell.Left = place.Left;
        cell.Top = place.Top;
        cell.Width = place.Width;
        cell.Height = place.Height;
        doc.Thescroll[j] = press.markers[j];
    }
}

bool tiledAtPress(const HeldPress &press)
{
    std::array<Cell, MaxCells> cells {};
    for (int j = 0; j <= press.lastCell; ++j) {
        const CellPlace &place = press.cells[j];
        cells[j].Left = place.Left;
        cells[j].Top = place.Top;
        cells[j].Width = place.Width;
        cells[j].Height = place.Height;
    }
    return tilingProblem(cells, press.lastCell).empty();
}

void placeAlong(Document &doc, int j, const Border &border)
{
    const Cell &cell = doc.Thecell[j];
    Marker &marker = doc.Thescroll[j];
    if (border.edge == RightBorder.edge) {
        marker.Left = cell.Left + cell.Width - doc.markerWidth;
    } else {
        marker.Top = cell.Top;
        marker.Height = cell.Height;
    }
}

/**
 * Moves every cell edge that lay exactly on the pressed cell's old border to its new place, in
 * index order. Returns false, leaving the pass half done, when a cell would get a negative size
 * or a cell ending on the old border would vanish.
 */
bool followBorder(Document &doc, int i, const Border &border)
{
    const float oldBorder = doc.dragStart.*border.oldBorder;
    const Cell &pressed = doc.Thecell[i];
    const float newBorder = pressed.*border.start + pressed.*border.size;
    const float delta = oldBorder - newBorder;
    for (int j = 0; j <= doc.lastCell; ++j) {
        Cell &cell = doc.Thecell[j];
        if (cell.*border.start == oldBorder) {
            const float size = cell.*border.size + delta;
            if (size < 0)
                return false;
            cell.*border.size = size;
            cell.*border.start = pressed.*border.start + pressed.*border.size;
        }
        const float end = cell.*border.start + cell.*border.size;
        if (end == oldBorder) {
            const float size = cell.*border.size - delta;
            if (!(size > 0))
                return false;
            cell.*border.size = size;
        }
        placeAlong(doc, j, border);
    }
    return true;
}

} // namespace

void selectCell(Document &doc, int i)
{
    for (int j = 0; j <= doc.lastCell; ++j)
        doc.Thecell[j].BackColor = j == i ? doc.cellBackColor : White;
    doc.selectedCell = i;
    const Cell &cell = doc.Thecell[i];
    doc.pixelbox = sizeReadout(cell.Width, cell.Height, doc.twipsPerPixelX, doc.twipsPerPixelY);
}

void cellMouseDown(Document &doc, Desktop &desktop, int i, int button)
{
    if (!cellExists(doc, i))
        return;
    // A second button pressed during a drag ends the drag first.
    endHeldPress(doc, desktop);
    HeldPress &press = holdPress(doc, i, button);
    desktop.hideProperties();
    if (doc.lastCell == 0)
        return;
    selectCell(doc, i);
    const Cell &cell = doc.Thecell[i];
    if (button == RightButton) {
        // The dialog is modal: the release of this press finds it already marked.
        press.openedDialog = true;
        desktop.showProperties();
        return;
    }
    doc.dragStart = {cell.Left,
                     cell.Left + cell.Width,
                     cell.Top,
                     cell.Top + cell.Height,
                     cell.Width,
                     cell.Height};
    press.recordedDragStart = true;
}

void cellMouseMove(Document &doc, Desktop &desktop, int i, int buttons, float x, float y)
{
    if (!cellExists(doc, i))
        return;
    Cell &cell = doc.Thecell[i];

    // A zone whose border may not be dragged keeps whatever pointer was showing.
    if (x > cell.Width - SizingZone) {
        if (doc.rightLimit > cell.Left + cell.Width)
            doc.pointer = PointerShape::SizeWE;
    } else if (y > cell.Height - SizingZone) {
        if (doc.bottomLimit > cell.Top + cell.Height)
            doc.pointer = PointerShape::SizeNS;
    } else if (buttons == 0) {
        doc.pointer = PointerShape::Default;
    }

    // Only the press that began the drag may resize: a left button still down after a command
    // ended its drag, or after a double-click opened the properties, moves nothing.
    const HeldPress &press = doc.heldPress;
    if (buttons != LeftButton || press.cell != i || press.button != LeftButton
        || press.openedDialog)
        return;
    if (doc.pointer == PointerShape::SizeWE) {
        if (x < 0) {
            desktop.beep();
            return;
        }
        cell.Width = x;
        doc.dragEdge = RightBorder.edge;
        doc.pixelbox = sizeReadout(x, cell.Height, doc.twipsPerPixelX, doc.twipsPerPixelY);
    } else if (doc.pointer == PointerShape::SizeNS) {
        if (y < 0) {
            desktop.beep();
            return;
        }
        cell.Height = y;
        doc.dragEdge = BottomBorder.edge;
        doc.pixelbox = sizeReadout(cell.Width, y, doc.twipsPerPixelX, doc.twipsPerPixelY);
    }
}

void cellMouseUp(Document &doc, Desktop &desktop, int i, int button)
{
    if (!cellExists(doc, i) || doc.heldPress.cell != i || doc.heldPress.button != button)
        return;
    const HeldPress press = doc.heldPress;
    doc.heldPress = HeldPress {};
    // A split or undo between press and release would leave the saved places meaningless;
    // commands end the press first, so this guards only against a caller that does not.
    if (press.openedDialog || press.lastCell != doc.lastCell)
        return;
    if (doc.dragEdge != RightBorder.edge && doc.dragEdge != BottomBorder.edge)
        return;
    const Border &dragged = doc.dragEdge == RightBorder.edge ? RightBorder : BottomBorder;
    const Border &other = doc.dragEdge == RightBorder.edge ? BottomBorder : RightBorder;

    bool done = followBorder(doc, i, dragged);
    // A drag may have switched to the cell's other border; its neighbours must follow that too.
    // Without a drag start of this press there was no drag to switch.
    if (done && press.recordedDragStart
        && doc.Thecell[i].*other.size != doc.dragStart.*other.oldSize)
        done = followBorder(doc, i, other);
    // Edges that match by chance (a border carried past the limits, a cell of no size) can let
    // the passes through and still tear the layout; a layout already torn at the press (a
    // hand-edited file) is the user's to mend.
    if (done && !tilingProblem(doc).empty() && tiledAtPress(press))
        done = false;
    if (!done) {
        putBackLayout(doc, press);
        desktop.beep();
        return;
    }
    doc.dirty = 1;
}

void cellMouseDoubleClick(Document &doc, Desktop &desktop, int i, int button)
{
    if (button != LeftButton) {
        cellMouseDown(doc, desktop, i, button);
        return;
    }
    if (!cellExists(doc, i))
        return;
    endHeldPress(doc, desktop);
    holdPress(doc, i, button).openedDialog = true;
    doc.selectedCell = i;
    desktop.showProperties();
}

void endHeldPress(Document &doc, Desktop &desktop)
{
    if (doc.heldPress.cell >= 0)
        cellMouseUp(doc, desktop, doc.heldPress.cell, doc.heldPress.button);
}

void mouseTakenAway(Document &doc, Desktop &desktop)
{
    // The dialog a press opened is itself a window that takes the mouse; its press stays held.
    if (!doc.heldPress.openedDialog)
        endHeldPress(doc, desktop);
}

} // namespace mosaica
