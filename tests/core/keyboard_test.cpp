/*
 * Tests the keyboard path into the design area: designAreaKey moves the selection among cells,
 * moves the selected cell's border with Alt or Ctrl+Shift arrows, opens properties on Enter, and
 * declines other keys by returning false. Layouts are built with splitSteps from the started
 * document, and every border move is compared with the same move made as a mouse drag through
 * cellMouseMove, cellMouseDown, cellMouseMove and cellMouseUp. A FakeDesktop records beeps and
 * dialogs in its calls list, so the tests can require that a key sent nothing, one beep or one
 * show. Accessible names and descriptions of cells are checked as well, as is the rule that keys
 * do nothing while a mouse press is held.
 */
#include "model/desktop.h"
#include "model/invariants.h"
#include "model/keyboard.h"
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
    // One column split of cell 0's 8715 twips puts the border at 4357, leaving cell 1 4358 twips
    // wide.
    return splitSteps(mosaica::testing::startedDocument(), {{0, ColumnSplit}});
}

/** 0 | 1 over 2: the second worked example. */
Document rightColumnInRows()
{
    return mosaica::testing::workedExampleOne();
}

/** 0 | 1 over 2 | 3: the third, cell 3 (2180 wide) a little wider than cell 2 (2178). */
Document rightColumnInRowsAndColumns()
{
    // Splitting cell 2 by columns divides its 4358 twips into 2178 and 2180, the uneven widths the
    // Down-from-cell-1 case depends on.
    return splitSteps(rightColumnInRows(), {{2, ColumnSplit}});
}

/** Two row bands split into columns, 0 | 2 over 1 | 3, the lower border one twip left (4356). */
Document twoBands()
{
    // The row split comes first and each band is then split on its own, which is how the two
    // column borders end up one twip apart.
    return splitSteps(mosaica::testing::startedDocument(),
                      {{0, RowSplit}, {0, ColumnSplit}, {1, ColumnSplit}});
}

/** Four columns; cell 2 runs from 6535 to 7623 twips, shown from pixel 435 to 508: 73 pixels. */
Document fourColumns()
{
    // Splitting cell 1 and then cell 2 gives cell 2 the 1088-twip width whose rounding the
    // between-pixels case tests.
    return splitSteps(twoColumns(), {{1, ColumnSplit}, {2, ColumnSplit}});
}

/** A whole mouse drag of cell i's border from `from` to `to` (twips, relative to the cell). */
void mouseDrag(Document &doc, int i, float fromX, float fromY, float toX, float toY)
{
    // Each drag gets its own FakeDesktop, so nothing it records shows up in the caller's desktop.
    FakeDesktop desktop;
    // The buttonless move comes first so the press lands at fromX, fromY, as in a real drag.
    cellMouseMove(doc, desktop, i, 0, fromX, fromY);
    cellMouseDown(doc, desktop, i, LeftButton);
    cellMouseMove(doc, desktop, i, LeftButton, toX, toY);
    cellMouseUp(doc, desktop, i, LeftButton);
}

// Gives the trace label for a key; the fallback only covers values outside the listed enumerators.
const char *keyName(DesignKey key)
{
    switch (key) {
    case DesignKey::Left:
        return "Left";
    case DesignKey::Right:
        return "Right";
    case DesignKey::Up:
        return "Up";
    case DesignKey::Down:
        return "Down";
    case DesignKey::Home:
        return "Home";
    case DesignKey::End:
        return "End";
    case DesignKey::Enter:
        return "Enter";
    }
    return "?";
}

} // namespace

// Each case selects `from` from the keyboard in a fresh layout, presses the key with no modifier,
// and checks the new selection. An arrow with no neighbour on that side keeps the selection. Among
// several neighbours, the one sharing the most of the edge wins, and on a tie the upper one wins.
// Home goes to cell 0 and End to the last cell.
TEST(DesignKeys, ArrowsSelectTheNeighbourThatOverlapsTheMost)
{
    using enum DesignKey;
    struct Case
    {
        const char *layout;
        Document (*make)();
        int from;
        DesignKey key;
        int expected; // the selected cell afterwards
    };
    const Case cases[] = {
        {"two columns", twoColumns, 0, Right, 1},
        {"two columns", twoColumns, 1, Left, 0},
        {"two columns", twoColumns, 0, Left, 0},
        {"two columns", twoColumns, 1, Right, 1},
        {"two columns", twoColumns, 0, Down, 0},
        {"two columns", twoColumns, 1, Up, 1},
        // Cells 1 and 2 overlap all of cell 0's height alike: the upper one.
        {"second example", rightColumnInRows, 0, Right, 1},
        {"second example", rightColumnInRows, 2, Left, 0},
        {"second example", rightColumnInRows, 1, Down, 2},
        {"second example", rightColumnInRows, 2, Up, 1},
        {"second example", rightColumnInRows, 2, Down, 2},
        {"third example", rightColumnInRowsAndColumns, 0, Right, 1},
        // Cell 3 covers 2180 twips of cell 1's bottom edge, cell 2 only 2178.
        {"third example", rightColumnInRowsAndColumns, 1, Down, 3},
        {"third example", rightColumnInRowsAndColumns, 2, Up, 1},
        {"third example", rightColumnInRowsAndColumns, 2, Right, 3},
        {"third example", rightColumnInRowsAndColumns, 3, Left, 2},
        {"third example", rightColumnInRowsAndColumns, 3, Up, 1},
        {"third example", rightColumnInRowsAndColumns, 2, Left, 0},
        {"third example", rightColumnInRowsAndColumns, 3, Right, 3},
        // Cell 3 reaches one twip under cell 0, but cell 1 lies under all of it.
        {"two bands", twoBands, 0, Down, 1},
        {"two bands", twoBands, 2, Down, 3},
        {"two bands", twoBands, 3, Up, 2},
        {"two bands", twoBands, 1, Up, 0},
        {"two bands", twoBands, 1, Right, 3},
        {"two bands", twoBands, 2, Left, 0},
        {"third example", rightColumnInRowsAndColumns, 3, Home, 0},
        {"third example", rightColumnInRowsAndColumns, 0, End, 3},
        {"two bands", twoBands, 0, End, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.layout) + ": " + std::to_string(c.from) + " " + keyName(c.key));
        Document doc = c.make();
        FakeDesktop desktop;
        selectCellFromKeyboard(doc, c.from);
        EXPECT_TRUE(designAreaKey(doc, desktop, c.key, NoModifier));
        EXPECT_EQ(doc.selectedCell, c.expected);
        // Every cell but the chosen one must be White, so the previous selection's colour has to
        // be cleared.
        for (int j = 0; j <= doc.lastCell; ++j)
            EXPECT_EQ(doc.Thecell[j].BackColor, j == c.expected ? doc.cellBackColor : White) << j;
        EXPECT_TRUE(desktop.calls.empty());
    }
}

// A keyboard selection changes the selected cell and the pixel readout but, unlike a click, leaves
// dirty, the drag state and the geometry untouched.
TEST(DesignKeys, SelectingDoesWhatAClickDoesToTheSelectionAndNothingToTheBorders)
{
    Document doc = rightColumnInRows();
    FakeDesktop desktop;
    // A drag earlier in the run: a click would now run the border pass and set dirty.
    mouseDrag(doc, 0, 4300, 100, 4200, 100);
    // Clearing dirty after the drag means any mark seen later comes from the key alone.
    doc.dirty = 0;
    const Document before = doc;

    ASSERT_TRUE(designAreaKey(doc, desktop, DesignKey::Right, NoModifier));
    EXPECT_EQ(doc.selectedCell, 1);
    EXPECT_EQ(doc.pixelbox, "301w  144h (pixels)");
    EXPECT_EQ(doc.dirty, 0);
    EXPECT_EQ(doc.dragStart, before.dragStart);
    EXPECT_EQ(doc.dragEdge, before.dragEdge);
    EXPECT_EQ(doc.Thecell[0].BackColor, White);
    EXPECT_EQ(geometry(doc), geometry(before));
    EXPECT_TRUE(desktop.calls.empty());

    // The same with the mouse: the click's release runs the border pass.
    Document clicked = before;
    // A click's press and release on cell 1 after the same drag sets dirty to 1, the contrast the
    // key result is checked against.
    cellMouseDown(clicked, desktop, 1, LeftButton);
    cellMouseUp(clicked, desktop, 1, LeftButton);
    EXPECT_EQ(clicked.dirty, 1);
}

// With only cell 0 there is nothing to select. Each navigation key is still consumed, but the
// document stays equal to its copy and the desktop gets no calls.
TEST(DesignKeys, AnUnsplitLayoutShowsNoSelection)
{
    for (DesignKey key : {DesignKey::Left,
                          DesignKey::Right,
                          DesignKey::Up,
                          DesignKey::Down,
                          DesignKey::Home,
                          DesignKey::End}) {
        SCOPED_TRACE(keyName(key));
        Document doc = mosaica::testing::startedDocument();
        const Document before = doc;
        FakeDesktop desktop;
        EXPECT_TRUE(designAreaKey(doc, desktop, key, NoModifier));
        EXPECT_EQ(doc, before);
        EXPECT_TRUE(desktop.calls.empty());
    }
}

// Alt moves the selected cell's border one pixel, and adding Shift makes it ten; Ctrl+Shift is
// accepted in place of Alt+Shift. Each case must match the equivalent mouse drag in every field
// except the pointer shape, so the key reuses the mouse's pixel rounding and border pass.
TEST(DesignKeys, AltArrowsMoveABorderAsAMouseDragDoes)
{
    using enum DesignKey;
    struct Case
    {
        const char *name;
        Document (*make)();
        int cell;
        DesignKey key;
        int modifiers;
        float fromX, fromY, toX, toY; // the equal mouse drag, twips relative to the cell
        const char *geometry;
    };
    // Cell 0 of two columns is 4357 twips wide, shown 290 pixels; cell 1 of the second example
    // 2160 high, 144 pixels. A key moves the shown edge by whole pixels, as the mouse does.
    const Case cases[] = {
        {"one pixel right",
         twoColumns,
         0,
         Right,
         AltModifier,
         4300,
         100,
         291 * 15,
         100,
         "0:0,450,4365,4320 1:4365,450,4350,4320"},
        {"one pixel left",
         twoColumns,
         0,
         Left,
         AltModifier,
         4300,
         100,
         289 * 15,
         100,
         "0:0,450,4335,4320 1:4335,450,4380,4320"},
        {"ten pixels left",
         twoColumns,
         0,
         Left,
         AltModifier | ShiftModifier,
         4300,
         100,
         280 * 15,
         100,
         "0:0,450,4200,4320 1:4200,450,4515,4320"},
        {"ten pixels down",
         rightColumnInRows,
         1,
         Down,
         AltModifier | ShiftModifier,
         100,
         2100,
         100,
         154 * 15,
         "0:0,450,4357,4320 1:4357,450,4358,2310 2:4357,2760,4358,2010"},
        // The same ten pixels for window managers that keep Shift+Alt+arrows for themselves.
        {"ten pixels left with Ctrl+Shift",
         twoColumns,
         0,
         Left,
         ControlModifier | ShiftModifier,
         4300,
         100,
         280 * 15,
         100,
         "0:0,450,4200,4320 1:4200,450,4515,4320"},
        {"ten pixels down with Ctrl+Shift",
         rightColumnInRows,
         1,
         Down,
         ControlModifier | ShiftModifier,
         100,
         2100,
         100,
         154 * 15,
         "0:0,450,4357,4320 1:4357,450,4358,2310 2:4357,2760,4358,2010"},
        {"one pixel up",
         rightColumnInRows,
         1,
         Up,
         AltModifier,
         100,
         2100,
         100,
         143 * 15,
         "0:0,450,4357,4320 1:4357,450,4358,2145 2:4357,2595,4358,2175"},
        // 1088 twips would be 72 pixels, but the cell shows 73: the edge goes to the 74th.
        {"an edge between pixels",
         fourColumns,
         2,
         Right,
         AltModifier,
         1050,
         100,
         74 * 15,
         100,
         "0:0,450,4357,4320 1:4357,450,2178,4320 2:6535,450,1110,4320 3:7645,450,1070,4320"},
        // The lower band's border (4356) is not the upper one's (4357): only cell 2 follows.
        {"a border of one band",
         twoBands,
         0,
         Right,
         AltModifier,
         4300,
         100,
         291 * 15,
         100,
         "0:0,450,4365,2160 1:0,2610,4356,2160 2:4365,450,4350,2160 3:4356,2610,4359,2160"},
    };
    // For one pixel right, the drag goes to 291 * 15 = 4365 twips, so cell 0 becomes 4365 wide and
    // cell 1 starts at 4365 with 8715 - 4365 = 4350. Ten left goes to 280 * 15 = 4200.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = c.make();
        FakeDesktop desktop;
        selectCellFromKeyboard(doc, c.cell);
        doc.pointer = PointerShape::SizeNS; // wherever the mouse happens to rest
        Document byMouse = doc;

        // In fourColumns, cell 2 shows 73 pixels, so one pixel right ends it at 74 * 15 = 1110
        // twips, not 73 * 15, and cell 3 starts at 6535 + 1110 = 7645.
        EXPECT_TRUE(designAreaKey(doc, desktop, c.key, c.modifiers));
        EXPECT_EQ(geometry(doc), c.geometry);
        EXPECT_EQ(doc.pointer, PointerShape::SizeNS);
        EXPECT_EQ(layoutProblem(doc), "");
        EXPECT_EQ(desktop.count("beep"), 0);
        // A successful move marks the document dirty, just as a finished drag does.
        EXPECT_EQ(doc.dirty, 1);

        mouseDrag(byMouse, c.cell, c.fromX, c.fromY, c.toX, c.toY);
        // The keys leave the mouse pointer's shape alone; everything else is the mouse's.
        byMouse.pointer = doc.pointer;
        EXPECT_EQ(doc, byMouse);
    }
}

// Each refusal selects the cell, clears dirty, sets a pointer shape and presses the key. It must
// produce exactly one beep and leave the document equal to its copy, dirty and pointer included.
TEST(DesignKeys, RefusedBorderMovesBeepAndChangeNothing)
{
    using enum DesignKey;
    /** twoColumns with cell 0 dragged down to 5 pixels. */
    const auto narrowLeftColumn = [] {
        Document doc = twoColumns();
        // Dragging the border to 75 twips leaves cell 0 75 / 15 = 5 pixels wide, so a ten-pixel
        // move left would make its width negative.
        mouseDrag(doc, 0, 4300, 100, 75, 100);
        return doc;
    };
    /** 0 | 1 | 2 with the middle column dragged down to 4 pixels. */
    const auto narrowMiddleColumn = [] {
        Document doc = splitSteps(twoColumns(), {{1, ColumnSplit}});
        // Dragging cell 1's border to 60 twips leaves it 4 pixels wide, so moving cell 0's right
        // border ten pixels right would give cell 1 a negative width.
        mouseDrag(doc, 1, 2150, 100, 60, 100);
        return doc;
    };
    struct Case
    {
        const char *name;
        Document doc;
        int cell;
        DesignKey key;
        int modifiers;
    };
    const Case cases[] = {
        {"the single cell of an unsplit layout",
         mosaica::testing::startedDocument(),
         0,
         Right,
         AltModifier},
        {"a right border at rightLimit", twoColumns(), 1, Right, AltModifier},
        {"a bottom border at bottomLimit", twoColumns(), 0, Down, AltModifier},
        {"the cell itself would get a negative width",
         narrowLeftColumn(),
         0,
         Left,
         AltModifier | ShiftModifier},
        {"the neighbour would get a negative width",
         narrowMiddleColumn(),
         0,
         Right,
         AltModifier | ShiftModifier},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = c.doc;
        selectCellFromKeyboard(doc, c.cell);
        doc.dirty = 0;
        doc.pointer = PointerShape::SizeNS;
        const Document before = doc;
        FakeDesktop desktop;
        EXPECT_TRUE(designAreaKey(doc, desktop, c.key, c.modifiers));
        EXPECT_EQ(desktop.count("beep"), 1);
        EXPECT_EQ(doc, before);
    }
}

// Each of these combinations is neither a plain key, an Alt or Ctrl+Shift arrow, nor plain Enter.
// Each must return false, which leaves the key to the window, and leave the document and desktop
// unchanged.
TEST(DesignKeys, OtherModifiersLeaveTheKeyToTheWindow)
{
    using enum DesignKey;
    struct Case
    {
        DesignKey key;
        int modifiers;
    };
    const Case cases[] = {
        {Right, ControlModifier},
        {Left, ShiftModifier},
        {Down, AltModifier | ControlModifier},
        {Up, AltModifier | ControlModifier | ShiftModifier},
        {Home, AltModifier},
        {End, ShiftModifier},
        {Enter, AltModifier},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(keyName(c.key)) + " " + std::to_string(c.modifiers));
        Document doc = rightColumnInRows();
        const Document before = doc;
        FakeDesktop desktop;
        EXPECT_FALSE(designAreaKey(doc, desktop, c.key, c.modifiers));
        EXPECT_EQ(doc, before);
        EXPECT_TRUE(desktop.calls.empty());
    }
}

// Enter makes a single show call for the cell selected at that moment and changes nothing in the
// document; the unsplit layout takes the same path with cell 0.
TEST(DesignKeys, EnterOpensThePropertiesOfTheSelectedCell)
{
    for (Document doc : {mosaica::testing::startedDocument(), rightColumnInRows()}) {
        FakeDesktop desktop;
        // Selecting cell 1 when there are several cells lets the check tell the selected cell
        // apart from cell 0.
        doc.selectedCell = doc.lastCell == 0 ? 0 : 1;
        int shownFor = -1;
        // The callback reads selectedCell at the moment the dialog opens, so a selection changed
        // before the call would be caught.
        desktop.onShowProperties = [&] {
            shownFor = doc.selectedCell;
        };
        const Document before = doc;
        EXPECT_TRUE(designAreaKey(doc, desktop, DesignKey::Enter, NoModifier));
        EXPECT_EQ(desktop.calls, std::vector<std::string> {"show"});
        EXPECT_EQ(shownFor, before.selectedCell);
        EXPECT_EQ(doc, before);
    }
}

// A name that is blank or all spaces falls back to Frame plus the one-based cell number, and other
// names lose their outer blanks. Cell 0's 4357 by 4320 twips show as 290 by 288 pixels. Cell 3,
// past lastCell, gets an empty name and description.
TEST(CellAccessibleText, NamesTheFrameAndDescribesItsPageAndSize)
{
    Document doc = rightColumnInRows();
    doc.CellAttributes[1][SlotName] = "  menu ";
    doc.CellAttributes[1][SlotUrl] = "menu.htm";
    doc.CellAttributes[2][SlotName] = "   ";
    struct Case
    {
        int cell;
        const char *name;
        const char *description;
    };
    const Case cases[] = {
        {0, "Frame 1", "No source page, 290 by 288 pixels"},
        {1, "menu", "Source menu.htm, 290 by 144 pixels"},
        {2, "Frame 3", "No source page, 290 by 144 pixels"},
        {3, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(cellAccessibleName(doc, c.cell), c.name);
        EXPECT_EQ(cellAccessibleDescription(doc, c.cell), c.description);
    }
}

// While a left-button drag is under way, every key, plain or with Alt+Shift, is consumed without
// effect. The release still completes the drag, putting cell 1's left edge at 4000.
TEST(DesignKeys, KeysWaitWhileTheMouseHoldsAPress)
{
    Document doc = rightColumnInRows();
    FakeDesktop desktop;
    cellMouseMove(doc, desktop, 0, 0, 4300, 100);
    cellMouseDown(doc, desktop, 0, LeftButton);
    cellMouseMove(doc, desktop, 0, LeftButton, 4000, 100);
    const Document during = doc;
    // Clearing the drag's recorded calls means the check below sees only what the keys send.
    desktop.calls.clear();
    for (DesignKey key : {DesignKey::Right, DesignKey::Home, DesignKey::Enter}) {
        SCOPED_TRACE(keyName(key));
        EXPECT_TRUE(designAreaKey(doc, desktop, key, NoModifier));
        EXPECT_TRUE(designAreaKey(doc, desktop, key, AltModifier | ShiftModifier));
        EXPECT_EQ(doc, during);
        EXPECT_TRUE(desktop.calls.empty());
    }
    cellMouseUp(doc, desktop, 0, LeftButton);
    EXPECT_EQ(doc.Thecell[1].Left, 4000);

    // The release of a press that opened the dialog may never come; the keys go on.
    cellMouseDown(doc, desktop, 2, RightButton);
    // With the right-button press still unreleased, Up from cell 2 takes effect at once and
    // selects cell 1.
    EXPECT_TRUE(designAreaKey(doc, desktop, DesignKey::Up, NoModifier));
    EXPECT_EQ(doc.selectedCell, 1);
}
