#include "mouse.h"

#include "desktop.h"
#include "invariants.h"
#include "numbers.h"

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

constexpr Border RightBorder {1, &Cell::Left, &Cell::Width, &DragStart::right, &DragStart::width};
constexpr Border BottomBorder {
    2, &Cell::Top, &Cell::Height, &DragStart::bottom, &DragStart::height};

bool cellExists(const Document &doc, int i)
{
    return i >= 0 && i <= doc.lastCell && i < MaxCells;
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

void cellMouseDown(Document &doc, Desktop &desktop, int i, int button)
{
    desktop.hideProperties();
    if (doc.lastCell == 0)
        return;
    if (!cellExists(doc, i)) {
        desktop.beep();
        return;
    }
    for (int j = 0; j <= doc.lastCell; ++j)
        doc.Thecell[j].BackColor = j == i ? doc.cellBackColor : White;
    doc.selectedCell = i;
    const Cell &cell = doc.Thecell[i];
    doc.pixelbox = sizeReadout(cell.Width, cell.Height, doc.twipsPerPixelX, doc.twipsPerPixelY);
    if (button == RightButton) {
        doc.selectedCell = i;
        desktop.showProperties();
        return;
    }
    doc.dragStart = {cell.Left,
                     cell.Left + cell.Width,
                     cell.Top,
                     cell.Top + cell.Height,
                     cell.Width,
                     cell.Height};
}

void cellMouseMove(Document &doc, Desktop &desktop, int i, int buttons, float x, float y)
{
    if (!cellExists(doc, i)) {
        desktop.beep();
        return;
    }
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

    if (buttons != LeftButton)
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

void cellMouseUp(Document &doc, Desktop &desktop, int i)
{
    if (doc.dragEdge != RightBorder.edge && doc.dragEdge != BottomBorder.edge)
        return;
    if (!cellExists(doc, i)) {
        desktop.beep();
        return;
    }
    const Border &dragged = doc.dragEdge == RightBorder.edge ? RightBorder : BottomBorder;
    const Border &other = doc.dragEdge == RightBorder.edge ? BottomBorder : RightBorder;

    const auto cellsBefore = doc.Thecell;
    const auto markersBefore = doc.Thescroll;
    bool done = followBorder(doc, i, dragged);
    // A drag may have switched to the cell's other border; its neighbours must follow that too.
    if (done && doc.Thecell[i].*other.size != doc.dragStart.*other.oldSize)
        done = followBorder(doc, i, other);
    if (done && !tilingProblem(doc).empty()) {
        // Edges that match by chance (a border carried past the limits, a cell of no size) can
        // let the passes pass and still tear the layout; a layout that was torn before the press
        // (a hand-edited file) is left to the user to mend.
        auto beforePress = cellsBefore;
        beforePress[i].Width = doc.dragStart.width;
        beforePress[i].Height = doc.dragStart.height;
        done = !tilingProblem(beforePress, doc.lastCell).empty();
    }
    if (!done) {
        doc.Thecell = cellsBefore;
        doc.Thescroll = markersBefore;
        Cell &pressed = doc.Thecell[i];
        pressed.Width = doc.dragStart.width;
        pressed.Height = doc.dragStart.height;
        placeMarker(doc, i);
        desktop.beep();
        return;
    }
    doc.dirty = 1;
}

} // namespace mosaica
