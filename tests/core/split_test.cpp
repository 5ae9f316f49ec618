/*
 * Tests SplitCell and UndoLastSplit against a FakeDesktop that records calls and supplies
 * message-box answers. A split divides the selected cell into a kept cell and a new cell at index
 * lastCell, and rewrites tags, A/B marks and the frameset skeleton. An undo removes the newest
 * cell and restores the skeleton saved before that split. The fixture checks layoutProblem after
 * every split, so each example also verifies the layout invariants.
 */
#include "model/desktop.h"
#include "model/invariants.h"
#include "model/split.h"
#include "support/fakedesktop.h"
#include "support/layouts.h"
#include "support/text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mosaica;
using mosaica::testing::AskedBox;
using mosaica::testing::FakeDesktop;
using mosaica::testing::joinLines;

namespace {

// Expected cell rectangle in twips, in the order expectCell compares them.
struct Geometry
{
    float left, top, width, height;
};

// Checks cell i's rectangle, tag and visibility, then places its scroll marker 255 twips left of
// the cell's right edge with the same top and height; {0, 450, 4357, 4320} puts the marker at
// 4102.
void expectCell(const Document &doc, int i, Geometry g, const std::string &code)
{
    // Labels failures with the cell index, since one test checks several cells.
    SCOPED_TRACE("cell " + std::to_string(i));
    EXPECT_EQ(doc.Thecell[i].Left, g.left);
    EXPECT_EQ(doc.Thecell[i].Top, g.top);
    EXPECT_EQ(doc.Thecell[i].Width, g.width);
    EXPECT_EQ(doc.Thecell[i].Height, g.height);
    EXPECT_EQ(doc.Thecell[i].Tag, code);
    EXPECT_TRUE(doc.Thecell[i].Visible);
    const Marker &m = doc.Thescroll[i];
    EXPECT_EQ(m.Left, g.left + g.width - 255);
    EXPECT_EQ(m.Top, g.top);
    EXPECT_EQ(m.Height, g.height);
}

class SplitExamples : public ::testing::Test
{
protected:
    Document doc = mosaica::testing::startedDocument();
    FakeDesktop desktop;

    // Selects first because SplitCell splits doc.selectedCell, then checks layoutProblem so every
    // step of a test verifies the invariants.
    void split(int cell, SplitKind kind)
    {
        doc.selectedCell = cell;
        SplitCell(doc, desktop, kind);
        EXPECT_EQ(layoutProblem(doc), "");
    }
};

} // namespace

// 8715 twips halve by integer division to 4357 kept, and 8715 - 4357 = 4358 added; colSplits 0
// subtracts nothing. The tags become "1" and "2", the marks append A and B to the kept tag, and
// the new cell is selected and highlighted.
TEST_F(SplitExamples, ColumnSplitOfCellZero)
{
    split(0, ColumnSplit);
    expectCell(doc, 0, {0, 450, 4357, 4320}, "1");
    expectCell(doc, 1, {4357, 450, 4358, 4320}, "2");
    EXPECT_EQ(doc.CellAttributes[0][SlotColumnMark], "1A");
    EXPECT_EQ(doc.CellAttributes[1][SlotColumnMark], "1B");
    EXPECT_EQ(doc.CellAttributes[0][SlotRowMark], "");
    EXPECT_EQ(doc.framesetSkeleton,
              joinLines({"<FRAMESET COLS= ##1>", "!!0", "!!1", "</FRAMESET>"}));
    // undoSkeleton holds the skeleton as it was before this split, for UndoLastSplit to restore.
    EXPECT_EQ(doc.undoSkeleton, "");
    EXPECT_EQ(doc.colSplits, 1);
    EXPECT_EQ(doc.rowSplits, 0);
    EXPECT_EQ(doc.selectedCell, 1);
    EXPECT_EQ(doc.Thecell[1].BackColor, HighlightColor);
    EXPECT_EQ(doc.Thecell[0].BackColor, White);
    EXPECT_EQ(doc.Thecell[0].Caption, "");
    EXPECT_TRUE(doc.Thescroll[0].Visible);
    EXPECT_TRUE(doc.Thescroll[1].Visible);
    EXPECT_TRUE(doc.undoEnabled);
    EXPECT_EQ(doc.dirty, 1);
    EXPECT_EQ(desktop.count("beep"), 0);
    EXPECT_EQ(desktop.count("events"), 1);
}

// Row split of cell 1: height 4320 halves to 2160 each, the new top is 450 + 2160 = 2610, and tag
// "2" becomes "21" and "22". The kept cell keeps its column mark "1B"; the new cell has none.
TEST_F(SplitExamples, RowSplitNestsAFrameset)
{
    split(0, ColumnSplit);
    split(1, RowSplit);
    expectCell(doc, 1, {4357, 450, 4358, 2160}, "21");
    expectCell(doc, 2, {4357, 2610, 4358, 2160}, "22");
    EXPECT_EQ(doc.CellAttributes[1][SlotRowMark], "21A");
    EXPECT_EQ(doc.CellAttributes[2][SlotRowMark], "21B");
    EXPECT_EQ(doc.CellAttributes[1][SlotColumnMark], "1B");
    EXPECT_EQ(doc.CellAttributes[2][SlotColumnMark], "");
    EXPECT_EQ(doc.framesetSkeleton,
              joinLines({"<FRAMESET COLS= ##1>",
                         "!!0",
                         "<FRAMESET ROWS= ##21>",
                         "!!1",
                         "!!2",
                         "</FRAMESET>",
                         "</FRAMESET>"}));
    EXPECT_EQ(doc.rowSplits, 1);
    EXPECT_EQ(doc.selectedCell, 2);
}

// The third split halves width 4358 to 2179, then subtracts colSplits 1, giving 2178 kept, 2180
// added and a new left of 4357 + 2178 = 6535.
TEST_F(SplitExamples, LaterColumnSplitSubtractsTheCounterAndUndoJoinsWidths)
{
    split(0, ColumnSplit);
    split(1, RowSplit);
    const std::string sevenLines = doc.framesetSkeleton;
    split(2, ColumnSplit);
    expectCell(doc, 2, {4357, 2610, 2178, 2160}, "221");
    expectCell(doc, 3, {6535, 2610, 2180, 2160}, "222");
    EXPECT_EQ(doc.CellAttributes[2][SlotColumnMark], "221A");
    EXPECT_EQ(doc.CellAttributes[3][SlotColumnMark], "221B");
    EXPECT_EQ(doc.CellAttributes[2][SlotRowMark], "21B");
    EXPECT_EQ(doc.framesetSkeleton,
              joinLines({"<FRAMESET COLS= ##1>",
                         "!!0",
                         "<FRAMESET ROWS= ##21>",
                         "!!1",
                         "<FRAMESET COLS= ##221>",
                         "!!2",
                         "!!3",
                         "</FRAMESET>",
                         "</FRAMESET>",
                         "</FRAMESET>"}));
    EXPECT_EQ(doc.colSplits, 2);

    // Fills a slot of the cell about to be removed to show that undo blanks all its attributes.
    doc.CellAttributes[3][SlotUrl] = "gone.htm";
    // Undo adds 2178 + 2180 back to 4358 but leaves cell 2's tag, its column mark and colSplits
    // untouched. Only the skeleton returns to sevenLines, and undo is then disabled.
    UndoLastSplit(doc);
    EXPECT_EQ(layoutProblem(doc), "");
    EXPECT_EQ(doc.lastCell, 2);
    expectCell(doc, 2, {4357, 2610, 4358, 2160}, "221");
    for (const auto &slot : doc.CellAttributes[3])
        EXPECT_EQ(slot, "");
    EXPECT_FALSE(doc.Thecell[3].Visible);
    EXPECT_FALSE(doc.Thescroll[3].Visible);
    EXPECT_EQ(doc.selectedCell, 2);
    EXPECT_EQ(doc.Thecell[2].BackColor, HighlightColor);
    EXPECT_EQ(doc.Thecell[0].BackColor, White);
    EXPECT_EQ(doc.Thecell[1].BackColor, White);
    EXPECT_EQ(doc.framesetSkeleton, sevenLines);
    EXPECT_EQ(doc.undoSkeleton, sevenLines);
    EXPECT_EQ(doc.CellAttributes[2][SlotColumnMark], "221A");
    EXPECT_EQ(doc.colSplits, 2);
    EXPECT_FALSE(doc.undoEnabled);
    EXPECT_EQ(doc.dirty, 1);
}

// Undo of a lone row split rejoins 2160 + 2160 into 4320.
TEST_F(SplitExamples, UndoOfARowSplitAddsHeights)
{
    split(0, RowSplit);
    UndoLastSplit(doc);
    expectCell(doc, 0, {0, 450, 8715, 4320}, "1");
    EXPECT_EQ(doc.framesetSkeleton, "");
    EXPECT_EQ(layoutProblem(doc), "");
}

// Undo removes cell 3 and selects cell 2, the highest remaining index, not the selected cell 1,
// moving the highlight with it.
TEST_F(SplitExamples, UndoSelectsTheHighestRemainingCell)
{
    split(0, ColumnSplit);
    split(1, RowSplit);
    split(0, RowSplit); // cell 3
    doc.selectedCell = 1;
    doc.Thecell[1].BackColor = HighlightColor;
    doc.Thecell[3].BackColor = White;
    UndoLastSplit(doc);
    EXPECT_EQ(doc.selectedCell, 2);
    EXPECT_EQ(doc.Thecell[2].BackColor, HighlightColor);
    EXPECT_EQ(doc.Thecell[1].BackColor, White);
    EXPECT_EQ(doc.Thecell[0].Height, 4320);
}

// Builds cells up to 12 so that "!!1" is a prefix of "!!10" to "!!12"; the "\r" probe proves the
// "!!1" line itself exists.
TEST_F(SplitExamples, PlaceholderReplacementMatchesWholeLinesOnly)
{
    split(0, ColumnSplit);
    for (int i = 0; i < 11; ++i)
        split(doc.lastCell, i % 2 ? ColumnSplit : RowSplit); // cells 2..12
    ASSERT_EQ(doc.lastCell, 12);
    for (const char *line : {"!!1\r", "!!10", "!!11", "!!12"})
        ASSERT_NE(doc.framesetSkeleton.find(line), std::string::npos) << line;

    const std::string before = doc.framesetSkeleton;
    // Only the "!!1" line may be replaced: "!!10" survives, and cell 13 joins cell 1 inside a
    // frameset named after cell 1's new tag.
    split(1, RowSplit);
    EXPECT_NE(doc.framesetSkeleton.find("!!10\r\n"), std::string::npos);
    EXPECT_NE(doc.framesetSkeleton.find("<FRAMESET ROWS= ##" + doc.Thecell[1].Tag
                                        + ">\r\n!!1\r\n!!13\r\n</FRAMESET>"),
              std::string::npos);

    // The reverse case: "!!10" is replaced without touching "!!1".
    split(10, ColumnSplit);
    EXPECT_NE(doc.framesetSkeleton.find("<FRAMESET COLS= ##" + doc.Thecell[10].Tag
                                        + ">\r\n!!10\r\n!!14\r\n</FRAMESET>"),
              std::string::npos);
}

// Cells 0 to 50 are the limit. One more split beeps and leaves the document equal to its copy, and
// undo still works at the limit.
TEST_F(SplitExamples, FiftyOneCellsAndNoMore)
{
    // A huge width, with the widest cell always split, keeps every half large enough that the
    // counter subtraction never refuses a split here.
    doc.Thecell[0].Width = 1'000'000;
    for (int i = 0; i < 50; ++i) {
        int widest = 0;
        for (int j = 1; j <= doc.lastCell; ++j)
            if (doc.Thecell[j].Width > doc.Thecell[widest].Width)
                widest = j;
        split(widest, i % 3 ? ColumnSplit : RowSplit);
    }
    ASSERT_EQ(doc.lastCell, 50);
    const Document before = doc;
    // Cleared so the beep count covers only the refused split.
    desktop.calls.clear();
    SplitCell(doc, desktop, ColumnSplit);
    EXPECT_EQ(doc, before);
    EXPECT_EQ(desktop.count("beep"), 1);

    UndoLastSplit(doc);
    EXPECT_EQ(doc.lastCell, 49);
    EXPECT_EQ(layoutProblem(doc), "");
}

TEST_F(SplitExamples, RefusedSplitChangesNothingAndBeepsOnce)
{
    // After three column splits a cell 4 twips wide cannot be split into columns (2 - 3 < 0),
    // while one 6 twips wide gives 0 and 6.
    doc.colSplits = 3;
    doc.Thecell[0].Width = 4;
    // A clean flag lets the copy comparison catch a refused split that still marked the document
    // changed.
    doc.dirty = 0;
    const Document before = doc;
    SplitCell(doc, desktop, ColumnSplit);
    EXPECT_EQ(doc, before);
    EXPECT_EQ(desktop.count("beep"), 1);

    // 6 / 2 - 3 = 0, so the kept cell is empty and the new one takes all 6, with no new beep.
    doc.Thecell[0].Width = 6;
    SplitCell(doc, desktop, ColumnSplit);
    EXPECT_EQ(doc.Thecell[0].Width, 0);
    EXPECT_EQ(doc.Thecell[1].Width, 6);
    EXPECT_EQ(desktop.count("beep"), 1);
}

// Kept is the converted width's integer half minus colSplits, and added is the converted width
// minus kept. 1001 gives 500 and 501; with colSplits 3, 497 and 504.
TEST(SplitCell, ColumnHalvesFollowTheCounter)
{
    struct Case
    {
        float width;
        long long colSplits;
        float kept, added;
    } cases[] = {
        {1001, 0, 500, 501},
        {1001, 3, 497, 504},
        {2999.5f, 0, 1500, 1500}, // converted to 3000 (halves to even) first
        {3000.5f, 0, 1500, 1500},
        {0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " / " + std::to_string(c.colSplits));
        Document doc = mosaica::testing::startedDocument();
        FakeDesktop desktop;
        doc.Thecell[0].Width = c.width;
        doc.colSplits = c.colSplits;
        SplitCell(doc, desktop, ColumnSplit);
        EXPECT_EQ(doc.Thecell[0].Width, c.kept);
        EXPECT_EQ(doc.Thecell[1].Width, c.added);
        // The new cell starts where the kept part ends.
        EXPECT_EQ(doc.Thecell[1].Left, c.kept);
    }
}

// Unlike widths, the added height comes from the unconverted value: 1000.5 converts to 1000, whose
// half of 500 is kept, and 1000.5 - 500 = 500.5 is added.
TEST(SplitCell, RowSplitTakesTheNewHeightFromTheUnconvertedHeight)
{
    Document doc = mosaica::testing::startedDocument();
    FakeDesktop desktop;
    doc.Thecell[0].Height = 1000.5f; // only a hand-edited file holds such a height
    SplitCell(doc, desktop, RowSplit);
    EXPECT_EQ(doc.Thecell[0].Height, 500);
    EXPECT_EQ(doc.Thecell[1].Height, 500.5f);
}

// Undo leaves the kept tag "1", so the next split appends again and gives "11" and "12" in the
// tags, frameset label and mark.
TEST(SplitCell, SplitUndoSplitContinuesFromTheLongerCode)
{
    for (SplitKind kind : {RowSplit, ColumnSplit}) {
        Document doc = mosaica::testing::startedDocument();
        FakeDesktop desktop;
        SplitCell(doc, desktop, kind);
        UndoLastSplit(doc);
        SplitCell(doc, desktop, kind);
        EXPECT_EQ(doc.Thecell[0].Tag, "11");
        EXPECT_EQ(doc.Thecell[1].Tag, "12");
        EXPECT_EQ(doc.framesetSkeleton,
                  std::string(kind == RowSplit ? "<FRAMESET ROWS= ##11>" : "<FRAMESET COLS= ##11>")
                      + "\r\n!!0\r\n!!1\r\n</FRAMESET>");
        EXPECT_EQ(doc.CellAttributes[0][kind == RowSplit ? SlotRowMark : SlotColumnMark], "11A");
    }
}

// Each added cell appends "2" and each kept cell "1". After 21 splits of the newest cell, cell 21
// holds 21 twos, and cell 20 holds twenty twos and a final "1".
TEST(SplitCell, DeepLineOfDescentKeepsExactCodes)
{
    Document doc = mosaica::testing::startedDocument();
    doc.Thecell[0].Width = 1'000'000;
    doc.Thecell[0].Height = 1'000'000;
    FakeDesktop desktop;
    for (int i = 0; i < 21; ++i)
        SplitCell(doc, desktop, i % 2 ? RowSplit : ColumnSplit); // always splits the newest cell
    EXPECT_EQ(layoutProblem(doc), "");
    EXPECT_EQ(doc.Thecell[21].Tag, std::string(21, '2'));
    EXPECT_EQ(doc.Thecell[20].Tag, std::string(20, '2') + "1");
    EXPECT_NE(doc.framesetSkeleton.find("<FRAMESET COLS= ##" + std::string(20, '2') + "1>"),
              std::string::npos);
    const Cell kept = doc.Thecell[20];
    const Cell added = doc.Thecell[21];
    UndoLastSplit(doc);
    EXPECT_EQ(doc.lastCell, 20);
    EXPECT_EQ(layoutProblem(doc), "");
    // At this depth undo still pairs cell 21 with cell 20 and removes the COLS frameset named
    // after cell 20's tag.
    EXPECT_EQ(doc.Thecell[20].Width, kept.Width + added.Width); // the sibling was found
    EXPECT_EQ(doc.framesetSkeleton.find(std::string(20, '2') + "1>"), std::string::npos);
}

// ClearAll on a dirty document asks a Yes/No/Cancel question; No and Cancel keep both cells and
// the dirty flag.
TEST(SplitCell, ClearAllAsksOnlyWhenDirty)
{
    Document doc = mosaica::testing::startedDocument();
    FakeDesktop desktop;
    SplitCell(doc, desktop, ColumnSplit);
    for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Cancel}) {
        desktop.answers.push_back(answer);
        SplitCell(doc, desktop, ClearAll);
        EXPECT_EQ(doc.lastCell, 1);
        EXPECT_EQ(doc.dirty, 1);
    }
    EXPECT_EQ(desktop.boxes,
              std::vector<AskedBox>(
                  2,
                  {"Are you sure you want to clear the screen without saving the changes?",
                   MessageButtons::YesNoCancel,
                   MessageIcon::Question,
                   "Clear"}));

    // Yes clears back to one cell and resets dirty to 0.
    desktop.answers.push_back(MessageAnswer::Yes);
    SplitCell(doc, desktop, ClearAll);
    EXPECT_EQ(doc.lastCell, 0);
    EXPECT_EQ(doc.dirty, 0);

    // The cleared document is not dirty, so no fourth box is shown.
    SplitCell(doc, desktop, ClearAll); // not dirty: no question
    EXPECT_EQ(desktop.boxes.size(), 3u);
    EXPECT_EQ(desktop.unexpected, 0);
}

TEST(UndoLastSplit, JoinsASplitThatLeftTheKeptCellEmpty)
{
    // Three splits later, a cell 6 twips across splits into 0 and 6: both start at the same place,
    // and undo must still give back the size that was split, not the other one.
    struct Case
    {
        const char *name;
        SplitKind kind;
        // Member pointers let one loop test colSplits with Width and rowSplits with Height.
        long long Document::*splits;
        float Cell::*size;
        float width, height; // after the undo
    } cases[] = {
        {"columns", ColumnSplit, &Document::colSplits, &Cell::Width, 6, 4320},
        {"rows", RowSplit, &Document::rowSplits, &Cell::Height, 8715, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = mosaica::testing::startedDocument();
        FakeDesktop desktop;
        doc.*c.splits = 3;
        doc.Thecell[0].*c.size = 6;
        SplitCell(doc, desktop, c.kind);
        ASSERT_EQ(doc.Thecell[0].*c.size, 0);
        UndoLastSplit(doc);
        // The column case gets back width 6 with height 4320; the row case gets back height 6 with
        // width 8715.
        EXPECT_EQ(doc.Thecell[0].Width, c.width);
        EXPECT_EQ(doc.Thecell[0].Height, c.height);
        EXPECT_EQ(layoutProblem(doc), "");
    }
}
