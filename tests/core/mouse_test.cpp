/*
 * Drives the cell mouse handlers cellMouseMove, cellMouseDown, cellMouseUp, cellMouseDoubleClick
 * and mouseTakenAway on a Document, and checks the cells, the Thescroll markers, the readout and
 * the calls a FakeDesktop records, such as hide, show and beep. A resize goes hover, left press,
 * moves and release: the hover sets the pointer shape, the press records dragStart and the held
 * press, each left-only move resizes the pressed cell alone, and the release either moves every
 * cell on the old border and sets dirty, or puts the layout back and beeps. Layouts are built by
 * splitting and by real drags, and geometry and markers turn the state into text to compare.
 */
#include "model/desktop.h"
#include "model/invariants.h"
#include "model/mouse.h"
#include "model/split.h"
#include "support/fakedesktop.h"
#include "support/layouts.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

using namespace mosaica;
using mosaica::testing::FakeDesktop;
using mosaica::testing::geometry;
using mosaica::testing::splitSteps;

namespace {

// All layouts start from cell 0 at (0, 450), 8715 x 4320 twips, rightLimit 8625, bottomLimit 4680.

/** 0 | 1, the border at 4357. */
Document twoColumns()
{
    // The 8715-twip width splits into 4357 for cell 0 and 4358 for cell 1.
    return splitSteps(mosaica::testing::startedDocument(), {{0, ColumnSplit}});
}

/** 0 | 1 over 2 (worked example 1): cell 0's right border and cell 1's bottom border can be
 *  dragged. */
Document rightColumnInRows()
{
    return mosaica::testing::workedExampleOne();
}

/** 0 over 2 | 1: cell 0's right and bottom borders can both be dragged. */
Document leftColumnInRows()
{
    // The row split of cell 0 puts new cell 2 under it, so cell 0 borders cell 1 on the right and
    // cell 2 below.
    return splitSteps(twoColumns(), {{0, RowSplit}});
}

/** Two row bands split into columns, 0 | 2 over 1 | 3, the lower border one twip left (4356). */
Document twoBands()
{
    // Cell 0 splits into rows, 0 over 1, then each row splits into columns, adding 2 beside 0 and
    // 3 beside 1.
    return splitSteps(mosaica::testing::startedDocument(),
                      {{0, RowSplit}, {0, ColumnSplit}, {1, ColumnSplit}});
}

/** twoBands with the lower border dragged onto the upper one: both at 4357. */
Document alignedBands()
{
    Document doc = twoBands();
    FakeDesktop desktop;
    // Hovering at x 4300 in cell 1, 4356 wide, is inside its right zone since 4356 - 90 = 4266, so
    // the press grabs the right border.
    cellMouseMove(doc, desktop, 1, 0, 4300, 100);
    cellMouseDown(doc, desktop, 1, LeftButton);
    cellMouseMove(doc, desktop, 1, LeftButton, 4357, 100);
    cellMouseUp(doc, desktop, 1, LeftButton);
    return doc;
}

/** 0 over 1, cell 0's bottom border dragged down onto the outer edge: cell 1 has no height. */
Document emptyBottomRow()
{
    Document doc = splitSteps(mosaica::testing::startedDocument(), {{0, RowSplit}});
    FakeDesktop desktop;
    // The hover at y 2100 lies in cell 0's bottom zone (2160 - 90 = 2070); dragging to 4320, the
    // layout's full height, leaves cell 1 0 twips high and the north-south arrow showing.
    cellMouseMove(doc, desktop, 0, 0, 100, 2100);
    cellMouseDown(doc, desktop, 0, LeftButton);
    cellMouseMove(doc, desktop, 0, LeftButton, 100, 4320);
    cellMouseUp(doc, desktop, 0, LeftButton);
    return doc;
}

/** alignedBands with cell 1 split again: 0 | 2 over 1 | 4 | 3, cell 4 from 2176 to 4357. */
Document alignedBandsWithMiddleCell()
{
    // Splitting cell 1, which spans 0 to 4357, creates cell 4 on its right, whose right edge lies
    // on the aligned border.
    return splitSteps(alignedBands(), {{1, ColumnSplit}});
}

std::string markers(const Document &doc)
{
    std::ostringstream out;
    // Nine significant digits are enough to tell any two floats apart, so fractional positions
    // compare exactly as text.
    out << std::setprecision(9);
    for (int i = 0; i <= doc.lastCell; ++i) {
        const Marker &m = doc.Thescroll[i];
        out << (i ? " " : "") << i << ':' << m.Left << ',' << m.Top << ',' << m.Height << ','
            << m.Visible;
    }
    return out.str();
}

// After a release each marker lies along its cell's right edge, inset by markerWidth, with the
// cell's top and height.
void expectMarkersAlongCells(const Document &doc)
{
    for (int i = 0; i <= doc.lastCell; ++i) {
        SCOPED_TRACE("marker " + std::to_string(i));
        const Cell &c = doc.Thecell[i];
        const Marker &m = doc.Thescroll[i];
        EXPECT_EQ(m.Left, c.Left + c.Width - doc.markerWidth);
        EXPECT_EQ(m.Top, c.Top);
        EXPECT_EQ(m.Height, c.Height);
    }
}

// Positions are in twips relative to the cell, so they can be negative or lie beyond the cell.
struct Point
{
    float x;
    float y;
};

class CellMouse : public ::testing::Test
{
protected:
    Document doc;
    FakeDesktop desktop;

    /** Hovers at `from` in cell i, presses the left button, moves along `path` and releases. */
    void drag(int i, Point from, const std::vector<Point> &path)
    {
        // The hover with no button held sets the pointer shape, which decides whether the press
        // grabs the right or the bottom border.
        cellMouseMove(doc, desktop, i, 0, from.x, from.y);
        cellMouseDown(doc, desktop, i, LeftButton);
        for (Point p : path)
            cellMouseMove(doc, desktop, i, LeftButton, p.x, p.y);
        release(i);
    }

    // A press and release with no move in between.
    void click(int i)
    {
        cellMouseDown(doc, desktop, i, LeftButton);
        release(i);
    }

    void release(int i)
    {
        cellMouseUp(doc, desktop, i, LeftButton);
        // Every release, accepted or refused, must leave a layout with no problem reported.
        EXPECT_EQ(layoutProblem(doc), "");
    }
};

} // namespace

TEST_F(CellMouse, PressOnAnUnsplitLayoutOnlyHidesTheProperties)
{
    for (int button : {LeftButton, RightButton, MiddleButton}) {
        SCOPED_TRACE(button);
        doc = mosaica::testing::startedDocument();
        desktop.calls.clear();
        // With only one cell there is nothing to select or resize, so the press leaves the cell
        // its system colour, the readout empty and no drag start.
        cellMouseDown(doc, desktop, 0, button);
        EXPECT_EQ(desktop.calls, std::vector<std::string> {"hide"});
        EXPECT_EQ(doc.Thecell[0].BackColor, SystemWindowColor);
        EXPECT_EQ(doc.pixelbox, "");
        EXPECT_EQ(doc.dragStart.right, 0);
        EXPECT_EQ(doc.dragStart.width, 0);
    }
}

TEST_F(CellMouse, LeftPressSelectsHighlightsAndRecordsDragStart)
{
    for (int button : {LeftButton, MiddleButton}) {
        SCOPED_TRACE(button);
        doc = twoColumns();
        desktop.calls.clear();
        cellMouseDown(doc, desktop, 0, button);
        EXPECT_EQ(desktop.calls, std::vector<std::string> {"hide"});
        EXPECT_EQ(doc.selectedCell, 0);
        EXPECT_EQ(doc.Thecell[0].BackColor, HighlightColor);
        EXPECT_EQ(doc.Thecell[1].BackColor, White);
        // The readout matches twips over 15 with the fraction dropped: 4357 / 15 = 290.47 gives
        // 290w and 4320 / 15 gives 288h.
        EXPECT_EQ(doc.pixelbox, "290w  288h (pixels)");
        const DragStart &s = doc.dragStart;
        // The start is cell 0's edges: right 4357 = 0 + 4357 and bottom 4770 = 450 + 4320.
        EXPECT_EQ((std::vector<float> {s.left, s.right, s.top, s.bottom, s.width, s.height}),
                  (std::vector<float> {0, 4357, 450, 4770, 4357, 4320}));
    }
}

TEST_F(CellMouse, RightPressOpensThePropertiesForThatCell)
{
    doc = rightColumnInRows();
    cellMouseDown(doc, desktop, 2, LeftButton);
    const DragStart before = doc.dragStart;
    int shownFor = -1;
    std::string readout;
    // The hook runs when the dialog is shown, so it captures the selection and readout as they are
    // at that moment.
    desktop.onShowProperties = [&] {
        shownFor = doc.selectedCell;
        readout = doc.pixelbox;
    };

    cellMouseDown(doc, desktop, 1, RightButton);
    // One hide for each press, then show for the right press.
    EXPECT_EQ(desktop.calls, (std::vector<std::string> {"hide", "hide", "show"}));
    EXPECT_EQ(shownFor, 1);
    // Cell 1 is 2160 high, and 2160 / 15 = 144.
    EXPECT_EQ(readout, "290w  144h (pixels)");
    EXPECT_EQ(doc.Thecell[1].BackColor, HighlightColor);
    EXPECT_EQ(doc.Thecell[2].BackColor, White);
    // The right press leaves the drag start recorded by the left press on cell 2.
    EXPECT_EQ(doc.dragStart.left, before.left);
    EXPECT_EQ(doc.dragStart.top, before.top);
}

TEST_F(CellMouse, PointerFollowsTheSizingZones)
{
    using enum PointerShape;
    // The right zone holds when x > Width - 90 and the bottom zone when y > Height - 90, whatever
    // the other coordinate: for cell 0, 4267 is outside and 4268 inside; for cell 1, 2070 is
    // outside and 2071 inside. A zone on an undraggable border leaves the shape unchanged, and in
    // cell 1's corner the undraggable right zone is tested first, so the bottom zone is not
    // tested. Outside any zone only a move with no button held resets the shape to Default.
    struct Case
    {
        const char *name;
        int cell;
        PointerShape before;
        int buttons;
        float x, y;
        PointerShape after;
    };
    // Cell 0 (4357 x 4320): right border draggable, bottom not.
    // Cell 1 (4358 x 2160): bottom border draggable, right not.
    const Case cases[] = {
        {"x at Width - 90 is outside the zone", 0, SizeWE, 0, 4267, 100, Default},
        {"just inside the right zone", 0, Default, 0, 4268, 100, SizeWE},
        {"right zone beyond the cell", 0, Default, 0, 6000, -300, SizeWE},
        {"right zone with a button held", 0, Default, RightButton, 4300, 100, SizeWE},
        {"undraggable bottom keeps the sizing arrow", 0, SizeWE, 0, 100, 4300, SizeWE},
        {"undraggable bottom keeps the default", 0, Default, 0, 100, 4300, Default},
        {"undraggable right edge keeps the default", 1, Default, 0, 4300, 100, Default},
        {"undraggable right edge keeps the arrow", 1, SizeWE, 0, 4300, 100, SizeWE},
        {"corner of an undraggable right edge skips the bottom",
         1,
         Default,
         0,
         4300,
         2100,
         Default},
        {"corner keeps a north-south arrow", 1, SizeNS, 0, 4300, 2100, SizeNS},
        {"y at Height - 90 is outside the zone", 1, SizeNS, 0, 100, 2070, Default},
        {"just inside the bottom zone", 1, Default, 0, 100, 2071, SizeNS},
        {"inside with no button", 1, SizeWE, 0, 100, 100, Default},
        {"negative position", 1, SizeNS, 0, -50, -50, Default},
        {"inside with the right button held", 1, SizeNS, RightButton, 100, 100, SizeNS},
        {"inside with the middle button held", 1, SizeWE, MiddleButton, 100, 100, SizeWE},
        {"inside with left and right held", 1, SizeWE, LeftButton | RightButton, 100, 100, SizeWE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        doc = rightColumnInRows();
        const std::string layout = geometry(doc);
        doc.pointer = c.before;
        cellMouseMove(doc, desktop, c.cell, c.buttons, c.x, c.y);
        EXPECT_EQ(doc.pointer, c.after);
        EXPECT_EQ(geometry(doc), layout); // only the left button alone resizes
        // No press came before, so no border is being dragged.
        EXPECT_EQ(doc.dragEdge, 0);
    }
    EXPECT_EQ(desktop.count("beep"), 0);
}

TEST_F(CellMouse, BordersAtTheLimitsCannotBeDragged)
{
    struct Case
    {
        const char *name;
        int cell;
        bool right;
        float size; // the pressed cell's new width or height
        bool draggable;
    };
    // rightLimit is 8625: a right edge at 8624 can still be grabbed and one at 8625 cannot;
    // likewise for bottomLimit 4680, a bottom at 450 + 4229 = 4679 can and one at 450 + 4230 =
    // 4680 cannot.
    const Case cases[] = {
        {"right edge one twip before rightLimit", 0, true, 8624, true},
        {"right edge at rightLimit", 0, true, 8625, false},
        {"bottom edge one twip above bottomLimit", 1, false, 4229, true},
        {"bottom edge at bottomLimit", 1, false, 4230, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        doc = rightColumnInRows();
        if (c.right)
            drag(c.cell, {4300, 100}, {{c.size, 100}});
        else
            drag(c.cell, {100, 2100}, {{100, c.size}});
        const Cell &cell = doc.Thecell[c.cell];
        // The drag first puts the edge exactly where the case needs it.
        ASSERT_EQ(c.right ? cell.Left + cell.Width : cell.Top + cell.Height,
                  (c.right ? 8625.0f : 4680.0f) - (c.draggable ? 1 : 0));

        // Reset so that only the hover 10 twips inside the new edge can set the arrow.
        doc.pointer = PointerShape::Default;
        if (c.right)
            cellMouseMove(doc, desktop, c.cell, 0, c.size - 10, 100);
        else
            cellMouseMove(doc, desktop, c.cell, 0, 100, c.size - 10);
        const PointerShape arrow = c.right ? PointerShape::SizeWE : PointerShape::SizeNS;
        EXPECT_EQ(doc.pointer, c.draggable ? arrow : PointerShape::Default);
    }
}

TEST_F(CellMouse, LiveResizeMovesThePressedCellAlone)
{
    doc = twoColumns();
    const std::string markersBefore = markers(doc);
    cellMouseMove(doc, desktop, 0, 0, 4300, 100);
    cellMouseDown(doc, desktop, 0, LeftButton);
    // Left and right held together resize nothing and set no drag edge.
    cellMouseMove(doc, desktop, 0, LeftButton | RightButton, 4500, 100);
    EXPECT_EQ(doc.Thecell[0].Width, 4357);
    EXPECT_EQ(doc.dragEdge, 0);

    cellMouseMove(doc, desktop, 0, LeftButton, 4500, 100);
    // Cell 0 widens to 4500 while cell 1 still starts at 4357: a live move overlaps the neighbour,
    // and only the release moves the other cells.
    EXPECT_EQ(geometry(doc), "0:0,450,4500,4320 1:4357,450,4358,4320");
    EXPECT_EQ(markers(doc), markersBefore);
    // dragEdge 1 marks the right border; the release cases below show 2 for the bottom one.
    EXPECT_EQ(doc.dragEdge, 1);
    // 4500 / 15 = 300.
    EXPECT_EQ(doc.pixelbox, "300w  288h (pixels)");
    EXPECT_EQ(doc.pointer, PointerShape::SizeWE);
}

TEST_F(CellMouse, MovePastTheCellsOwnEdgeIsRefusedUntilTheNextMove)
{
    struct Case
    {
        const char *name;
        int cell;
        Point hover, accepted, refused, retried;
        const char *readoutAfterRefusal;
        const char *layoutAfterRetry;
    };
    // A move to -15 would give the pressed cell a negative size, so it beeps and leaves the cell
    // and readout as the accepted move set them: 4500 / 15 = 300w and 1500 / 15 = 100h. The next
    // move is judged on its own, and a size of 0 is allowed.
    const Case cases[] = {
        {"width",
         0,
         {4300, 100},
         {4500, 100},
         {-15, 100},
         {3000, 100},
         "300w  288h (pixels)",
         "0:0,450,3000,4320 1:4357,450,4358,2160 2:4357,2610,4358,2160"},
        {"height",
         1,
         {100, 2100},
         {100, 1500},
         {100, -15},
         {100, 0},
         "290w  100h (pixels)",
         "0:0,450,4357,4320 1:4357,450,4358,0 2:4357,2610,4358,2160"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        doc = rightColumnInRows();
        desktop.calls.clear();
        cellMouseMove(doc, desktop, c.cell, 0, c.hover.x, c.hover.y);
        cellMouseDown(doc, desktop, c.cell, LeftButton);
        cellMouseMove(doc, desktop, c.cell, LeftButton, c.accepted.x, c.accepted.y);
        const std::string accepted = geometry(doc);

        cellMouseMove(doc, desktop, c.cell, LeftButton, c.refused.x, c.refused.y);
        EXPECT_EQ(desktop.count("beep"), 1);
        EXPECT_EQ(geometry(doc), accepted);
        EXPECT_EQ(doc.pixelbox, c.readoutAfterRefusal);

        cellMouseMove(doc, desktop, c.cell, LeftButton, c.retried.x, c.retried.y);
        EXPECT_EQ(geometry(doc), c.layoutAfterRetry);
        EXPECT_EQ(desktop.count("beep"), 1);
    }
}

TEST_F(CellMouse, ReleaseMovesEveryCellOnTheOldBorder)
{
    struct Case
    {
        const char *name;
        Document (*layout)();
        int cell;
        Point hover;
        std::vector<Point> path;
        int dragEdge;
        const char *after;
    };
    // First case: the border moves from 4357 to 4957, so cell 1's left becomes 4957 and its width
    // 4358 - 600 = 3758, keeping the total at 8715. rightLimit only blocks starting a drag, so the
    // border can be carried to 8710, leaving cell 1 5 wide. A cell of another band moves only if
    // its edge lies exactly on the old border, and a cell left 1 twip wide is accepted. A path
    // that reaches the other border's zone ends with both borders moved and dragEdge naming the
    // one moved last.
    const Case cases[] = {
        {"right border 600 twips right",
         twoColumns,
         0,
         {4300, 100},
         {{4957, 100}},
         1,
         "0:0,450,4957,4320 1:4957,450,3758,4320"},
        {"right border left",
         twoColumns,
         0,
         {4300, 100},
         {{4000, 100}, {3000, 200}},
         1,
         "0:0,450,3000,4320 1:3000,450,5715,4320"},
        {"right border to nothing",
         twoColumns,
         0,
         {4300, 100},
         {{0, 100}},
         1,
         "0:0,450,0,4320 1:0,450,8715,4320"},
        {"right border carried past rightLimit",
         twoColumns,
         0,
         {4300, 100},
         {{8700, 100}, {8710, 100}},
         1,
         "0:0,450,8710,4320 1:8710,450,5,4320"},
        {"bottom border down",
         rightColumnInRows,
         1,
         {100, 2100},
         {{100, 2760}},
         2,
         "0:0,450,4357,4320 1:4357,450,4358,2760 2:4357,3210,4358,1560"},
        {"a cell of another band on the border moves too",
         alignedBands,
         0,
         {4300, 100},
         {{4957, 100}},
         1,
         "0:0,450,4957,2160 1:0,2610,4957,2160 2:4957,450,3758,2160 3:4957,2610,3758,2160"},
        {"a cell of another band one twip off the border stays",
         twoBands,
         0,
         {4300, 100},
         {{4957, 100}},
         1,
         "0:0,450,4957,2160 1:0,2610,4356,2160 2:4957,450,3758,2160 3:4356,2610,4359,2160"},
        {"a border one twip short of the far edge of a cell ending on it",
         alignedBandsWithMiddleCell,
         0,
         {4300, 100},
         {{2177, 100}},
         1,
         "0:0,450,2177,2160 1:0,2610,2176,2160 2:2177,450,6538,2160 3:2177,2610,6538,2160 "
         "4:2176,2610,1,2160"},
        {"right, then bottom border of the same cell",
         leftColumnInRows,
         0,
         {4300, 100},
         {{4500, 100}, {4400, 2100}},
         2,
         "0:0,450,4500,2100 1:4500,450,4215,4320 2:0,2550,4500,2220"},
        {"bottom, then right border of the same cell",
         leftColumnInRows,
         0,
         {100, 2100},
         {{100, 2300}, {4300, 2300}},
         1,
         "0:0,450,4300,2300 1:4300,450,4415,4320 2:0,2750,4300,2020"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        doc = c.layout();
        // Cleared so the dirty check shows that the release itself set it.
        doc.dirty = 0;
        desktop.calls.clear();
        drag(c.cell, c.hover, c.path);
        EXPECT_EQ(geometry(doc), c.after);
        // Unlike live moves, the release puts every marker back along its cell.
        expectMarkersAlongCells(doc);
        EXPECT_EQ(doc.dragEdge, c.dragEdge);
        EXPECT_EQ(doc.dirty, 1);
        EXPECT_EQ(desktop.count("beep"), 0);
    }
}

TEST_F(CellMouse, RefusedReleasePutsTheLayoutBackAsBeforeTheDrag)
{
    struct Case
    {
        const char *name;
        Document (*layout)();
        int cell;
        Point hover;
        std::vector<Point> path;
        const char *readout; // of the last move, kept after the refusal
    };
    // Worked numbers: 8800 is 85 past the layout's 8715 width, so cell 1 would end at 4358 - (8800
    // - 4357) = -85; the readout keeps 8800 / 15 = 586.67 as 586w. Moving the border to 2176 would
    // bring cell 4, spanning 2176 to 4357, to width 0, where 2177 leaves it 1 and is accepted.
    const Case cases[] = {
        {"far cell would get a negative width",
         twoColumns,
         0,
         {4300, 100},
         {{8800, 100}},
         "586w  288h (pixels)"},
        {"negative width after an earlier cell moved",
         alignedBands,
         1,
         {4300, 100},
         {{8800, 100}},
         "586w  144h (pixels)"},
        {"onto the left edge of a cell ending on the border",
         alignedBandsWithMiddleCell,
         0,
         {4300, 100},
         {{2176, 100}},
         "145w  144h (pixels)"},
        {"past the left edge of a cell ending on the border",
         alignedBandsWithMiddleCell,
         0,
         {4300, 100},
         {{2000, 100}},
         "133w  144h (pixels)"},
        {"bottom border past the far cell",
         rightColumnInRows,
         1,
         {100, 2100},
         {{100, 4500}},
         "290w  300h (pixels)"},
        {"switched drag refused in its second pass",
         leftColumnInRows,
         0,
         {4300, 100},
         {{8800, 100}, {100, 2100}},
         "586w  140h (pixels)"},
        // The north-south arrow is still showing from the drag that emptied cell 1, so its bottom
        // edge, the layout's outer edge, moves; the passes alone would let cell 0 overlap it.
        {"outer edge of a cell of no height, with the arrow carried over",
         emptyBottomRow,
         1,
         {100, 0},
         {{100, 300}},
         "581w  20h (pixels)"},
        {"switched drag refused in its first pass",
         leftColumnInRows,
         0,
         {4300, 100},
         {{4500, 100}, {4400, 4600}},
         "300w  306h (pixels)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        doc = c.layout();
        doc.dirty = 0;
        const std::string layoutBefore = geometry(doc);
        const std::string markersBefore = markers(doc);
        desktop.calls.clear();
        drag(c.cell, c.hover, c.path);
        // The whole drag is undone, back to the layout before the press, not just the last move.
        EXPECT_EQ(geometry(doc), layoutBefore);
        EXPECT_EQ(markers(doc), markersBefore);
        EXPECT_EQ(desktop.count("beep"), 1);
        EXPECT_EQ(doc.dirty, 0);
        EXPECT_EQ(doc.pixelbox, c.readout);
    }
}

TEST_F(CellMouse, PlainClickSetsDirtyOnlyAfterTheFirstDrag)
{
    doc = twoColumns();
    doc.dirty = 0;
    click(1);
    // No drag has happened yet, so a plain release leaves dirty as it was.
    EXPECT_EQ(doc.dirty, 0);

    drag(0, {4300, 100}, {{4957, 100}});
    const std::string layout = geometry(doc);
    doc.dirty = 0; // as after Save
    click(1);
    // Once a drag has set dragEdge, a later left release runs the passes and sets dirty even
    // though nothing moved.
    EXPECT_EQ(doc.dirty, 1);
    EXPECT_EQ(geometry(doc), layout);
    EXPECT_EQ(doc.dragEdge, 1);
    EXPECT_EQ(desktop.count("beep"), 0);
}

TEST_F(CellMouse, PlainClickOnACellOfNoWidthIsRefused)
{
    doc = twoColumns();
    drag(0, {4300, 100}, {{0, 100}});
    ASSERT_EQ(doc.Thecell[0].Width, 0);
    doc.dirty = 0;
    const std::string layout = geometry(doc);
    click(0);
    // The plain click's release beeps and leaves the layout and dirty as they were.
    EXPECT_EQ(desktop.count("beep"), 1);
    EXPECT_EQ(geometry(doc), layout);
    EXPECT_EQ(doc.dirty, 0);
}

TEST_F(CellMouse, ReleaseInALayoutTornBeforeThePressIsNotRefused)
{
    // A hand-edited spec file can hold overlapping cells; dragging is how the user mends them.
    doc = twoColumns();
    // Cell 1 now starts at 4000, overlapping cell 0, which ends at 4357.
    doc.Thecell[1].Left = 4000;
    placeMarker(doc, 1);
    doc.dirty = 0;
    cellMouseMove(doc, desktop, 0, 0, 4300, 100);
    cellMouseDown(doc, desktop, 0, LeftButton);
    cellMouseMove(doc, desktop, 0, LeftButton, 4100, 100);
    cellMouseUp(doc, desktop, 0, LeftButton);
    // Cell 1's left at 4000 is not on the old border 4357, so the release moves cell 0 alone and
    // accepts the overlap that was there before the press.
    EXPECT_EQ(geometry(doc), "0:0,450,4100,4320 1:4000,450,4358,4320");
    EXPECT_EQ(doc.dirty, 1);
    EXPECT_EQ(desktop.count("beep"), 0);
}

namespace {

/** One mouse event on a cell, as the window forwards it. */
struct MouseEvent
{
    // Fields in this order let a brace list give kind, cell, button and, for a move, x and y;
    // presses and releases leave x and y at 0.
    enum Kind { Press, Move, Release, DoubleClick } kind;
    int cell;
    int button; // the buttons held, for a move
    float x = 0;
    float y = 0;
};

// Each event goes to the handler for its kind, in list order, on the one document and desktop.
void send(Document &doc, FakeDesktop &desktop, const std::vector<MouseEvent> &events)
{
    for (const MouseEvent &e : events) {
        switch (e.kind) {
        case MouseEvent::Press:
            cellMouseDown(doc, desktop, e.cell, e.button);
            break;
        case MouseEvent::Move:
            cellMouseMove(doc, desktop, e.cell, e.button, e.x, e.y);
            break;
        case MouseEvent::Release:
            cellMouseUp(doc, desktop, e.cell, e.button);
            break;
        case MouseEvent::DoubleClick:
            cellMouseDoubleClick(doc, desktop, e.cell, e.button);
            break;
        }
    }
}

/** twoColumns with the border dragged to 4957 once, so that every release runs the passes. */
Document draggedColumns()
{
    // The border ends at 4957 and dragEdge stays set from this drag.
    Document doc = twoColumns();
    FakeDesktop desktop;
    send(doc,
         desktop,
         {{MouseEvent::Move, 0, 0, 4300, 100},
          {MouseEvent::Press, 0, LeftButton},
          {MouseEvent::Move, 0, LeftButton, 4957, 100},
          {MouseEvent::Release, 0, LeftButton}});
    doc.dirty = 0; // as after Save
    return doc;
}

} // namespace

TEST_F(CellMouse, ReleaseEndsOnlyThePressOfItsButtonOnItsCell)
{
    using enum MouseEvent::Kind;
    const char *const unchanged = "0:0,450,4957,4320 1:4957,450,3758,4320";
    const char *const movedTo5500 = "0:0,450,5500,4320 1:5500,450,3215,4320";
    struct Case
    {
        const char *name;
        std::vector<MouseEvent> events;
        const char *after;
        int dirty;
        int dialogs;
    };
    // A release ends the held press only when both its cell and its button match; any other
    // release is ignored and leaves the drag held, with cell 0 at 5500 overlapping cell 1 at 4957.
    // A new press first ends a held drag as its release would. dirty is 1 where a left or middle
    // press was ended, and a right press shows the dialog once while its release moves nothing.
    const Case cases[] = {
        {"left press and release",
         {{Press, 1, LeftButton}, {Release, 1, LeftButton}},
         unchanged,
         1,
         0},
        {"middle press and release",
         {{Press, 1, MiddleButton}, {Release, 1, MiddleButton}},
         unchanged,
         1,
         0},
        // The stale drag start is cell 0's: run from it, the passes would fold cell 1 to nothing.
        {"right press, then its release",
         {{Press, 1, RightButton}, {Release, 1, RightButton}},
         unchanged,
         0,
         1},
        {"release with no press", {{Release, 1, LeftButton}}, unchanged, 0, 0},
        {"release after the press was ended",
         {{Press, 1, LeftButton}, {Release, 1, LeftButton}, {Release, 1, LeftButton}},
         unchanged,
         1,
         0},
        {"release on another cell leaves the drag held",
         {{Press, 0, LeftButton}, {Move, 0, LeftButton, 5500, 100}, {Release, 1, LeftButton}},
         "0:0,450,5500,4320 1:4957,450,3758,4320",
         0,
         0},
        {"release of another button leaves the drag held",
         {{Press, 0, LeftButton}, {Move, 0, LeftButton, 5500, 100}, {Release, 0, RightButton}},
         "0:0,450,5500,4320 1:4957,450,3758,4320",
         0,
         0},
        {"its own release after another's",
         {{Press, 0, LeftButton},
          {Move, 0, LeftButton, 5500, 100},
          {Release, 1, LeftButton},
          {Release, 0, LeftButton}},
         movedTo5500,
         1,
         0},
        {"a new press ends the held drag first",
         {{Press, 0, LeftButton}, {Move, 0, LeftButton, 5500, 100}, {Press, 1, LeftButton}},
         movedTo5500,
         1,
         0},
        {"a right press during a left drag ends the drag, then opens the properties",
         {{Press, 0, LeftButton},
          {Move, 0, LeftButton, 5500, 100},
          {Press, 0, RightButton},
          {Move, 0, LeftButton | RightButton, 6000, 100},
          {Release, 0, LeftButton},
          {Release, 0, RightButton}},
         movedTo5500,
         1,
         1},
        {"moves with the left button held from a double-click resize nothing",
         {{DoubleClick, 0, LeftButton}, {Move, 0, LeftButton, 5500, 100}, {Release, 0, LeftButton}},
         unchanged,
         0,
         1},
        {"moves with the left button after the drag ended resize nothing",
         {{Press, 0, LeftButton},
          {Move, 0, LeftButton, 5500, 100},
          {Press, 0, MiddleButton},
          {Release, 0, MiddleButton},
          {Move, 0, LeftButton, 6000, 100},
          {Release, 0, LeftButton}},
         movedTo5500,
         1,
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        doc = draggedColumns();
        desktop.calls.clear();
        send(doc, desktop, c.events);
        EXPECT_EQ(geometry(doc), c.after);
        EXPECT_EQ(doc.dirty, c.dirty);
        EXPECT_EQ(desktop.count("show"), c.dialogs);
        // None of these sequences is refused.
        EXPECT_EQ(desktop.count("beep"), 0);
    }
}

TEST_F(CellMouse, ReleaseOnTheUnsplitCellRunsTheDraggedBordersPassAlone)
{
    // Whatever the button, the release reaches the passes (no dialog opened on the lone cell),
    // but the press recorded no drag start, so the other border's pass does not run: hidden
    // marker 0 keeps its Top and Height, which a spec file stores.
    for (int button : {LeftButton, RightButton, MiddleButton}) {
        SCOPED_TRACE(button);
        doc = draggedColumns();
        ResetLayout(doc);
        const Marker before = doc.Thescroll[0];
        desktop.calls.clear();
        send(doc, desktop, {{MouseEvent::Press, 0, button}, {MouseEvent::Release, 0, button}});
        EXPECT_EQ(doc.dirty, 1);
        EXPECT_EQ(desktop.calls, std::vector<std::string> {"hide"});
        const Cell &cell = doc.Thecell[0];
        // Marker 0's Left is recomputed from the cell while its Top and Height stay, and it
        // remains hidden.
        EXPECT_EQ(doc.Thescroll[0].Left, cell.Left + cell.Width - doc.markerWidth);
        EXPECT_EQ(doc.Thescroll[0].Top, before.Top);
        EXPECT_EQ(doc.Thescroll[0].Height, before.Height);
        EXPECT_FALSE(doc.Thescroll[0].Visible);
    }
}

TEST_F(CellMouse, DoubleClickOpensThePropertiesAndItsReleaseMovesNothing)
{
    using enum MouseEvent::Kind;
    struct Case
    {
        const char *name;
        Document (*layout)();
        int cell;
        int button;
        int selected;
        int dialogs;
    };
    const Case cases[] = {
        {"left, on a cell of a split layout", draggedColumns, 1, LeftButton, 1, 1},
        {"left, on the unsplit cell", mosaica::testing::startedDocument, 0, LeftButton, 0, 1},
        {"right: an ordinary right press", draggedColumns, 1, RightButton, 1, 1},
        {"middle: an ordinary press", draggedColumns, 0, MiddleButton, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        doc = c.layout();
        // The other cell is selected first, so the double-click's own selection shows in the
        // check.
        doc.selectedCell = 1 - c.cell;
        // As the window delivers it: press, release, double-click, release.
        send(doc, desktop, {{Press, c.cell, c.button}, {Release, c.cell, c.button}});
        const std::string layout = geometry(doc);
        // Cleared so only the double-click's release can set dirty.
        doc.dirty = 0;
        desktop.calls.clear();
        int shownFor = -1;
        desktop.onShowProperties = [&] {
            shownFor = doc.selectedCell;
        };
        send(doc, desktop, {{DoubleClick, c.cell, c.button}});
        EXPECT_EQ(desktop.count("show"), c.dialogs);
        EXPECT_EQ(doc.selectedCell, c.selected);
        // shownFor stays -1 when no dialog opens.
        EXPECT_EQ(shownFor, c.dialogs ? c.cell : -1);
        send(doc, desktop, {{Release, c.cell, c.button}});
        EXPECT_EQ(geometry(doc), layout);
        // Only a press that recorded a drag start lets its release set dirty.
        EXPECT_EQ(doc.dirty, c.button == MiddleButton ? 1 : 0);
        // The hook refers to this round's shownFor, which ends here.
        desktop.onShowProperties = nullptr;
    }
}

TEST_F(CellMouse, MouseTakenAwayEndsTheDragAsItsReleaseWould)
{
    doc = twoColumns();
    // A copy taken before the drag, so the same drag can be ended two ways and the results
    // compared.
    Document released = doc;
    FakeDesktop other;
    for (Document *d : {&doc, &released}) {
        cellMouseMove(*d, desktop, 0, 0, 4900, 100);
        cellMouseDown(*d, desktop, 0, LeftButton);
        cellMouseMove(*d, desktop, 0, LeftButton, 5500, 100);
    }
    // Released through a second FakeDesktop so its calls do not land in desktop's list.
    cellMouseUp(released, other, 0, LeftButton);
    mouseTakenAway(doc, desktop);
    // mouseTakenAway leaves the document exactly as the release did, with the border moved to
    // 5500.
    EXPECT_EQ(doc, released);
    EXPECT_EQ(geometry(doc), "0:0,450,5500,4320 1:5500,450,3215,4320");
    // -1 marks that no press is held.
    EXPECT_EQ(doc.heldPress.cell, -1);

    // Its lost release comes back later, if at all, and moves nothing.
    cellMouseUp(doc, desktop, 0, LeftButton);
    EXPECT_EQ(doc, released);
}

TEST_F(CellMouse, MouseTakenByThePropertiesDialogLeavesItsPressHeld)
{
    doc = twoColumns();
    cellMouseDown(doc, desktop, 1, RightButton);
    // The right press opened the properties, and the held press records that.
    ASSERT_TRUE(doc.heldPress.openedDialog);
    const Document before = doc;
    mouseTakenAway(doc, desktop);
    // Taking the mouse away while the dialog holds it changes nothing, and the dialog is not shown
    // a second time.
    EXPECT_EQ(doc, before);
    EXPECT_EQ(desktop.count("show"), 1);
}
