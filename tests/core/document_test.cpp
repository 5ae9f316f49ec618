/*
 * Covers startUp, which lays out cell 0 and the document's settings from a window size, and
 * ResetLayout, which takes a split design back to one empty cell sized from the current window.
 * Both are checked against exact sizes in the window's units, and layoutProblem must find nothing
 * wrong afterwards. ResetLayout keeps some state, such as cell 0's position and colour and the
 * split counters, while clearing properties, skeletons, captions and undo.
 */
#include "model/document.h"
#include "model/invariants.h"
#include "model/split.h"
#include "support/fakedesktop.h"
#include "support/layouts.h"
#include "version.h"

#include <gtest/gtest.h>

using namespace mosaica;
using mosaica::testing::FakeDesktop;

TEST(StartUp, LaysOutCellZeroFromTheWindow)
{
    Document doc;
    // Cell 0 is the window less 120 across (12000 gives 11880) and less 1200 down (11700 gives
    // 10500), and starts 450 from the top.
    startUp(doc, 12000, 11700, 15, 15);
    const Cell &cell = doc.Thecell[0];
    EXPECT_EQ(cell.Left, 0);
    EXPECT_EQ(cell.Top, 450);
    EXPECT_EQ(cell.Width, 11880);
    EXPECT_EQ(cell.Height, 10500);
    EXPECT_EQ(cell.Tag, "0");
    EXPECT_TRUE(cell.Visible);
    EXPECT_EQ(cell.BackColor, SystemWindowColor);
    EXPECT_EQ(cell.Caption, tutorialText());
    EXPECT_EQ(doc.rightLimit, 11790);
    EXPECT_EQ(doc.bottomLimit, 10860);
    EXPECT_EQ(doc.markerWidth, 255);
    EXPECT_EQ(doc.cellBackColor, 0x00E0FFFFu);
    EXPECT_EQ(doc.caption, "Mosaica v" MOSAICA_VERSION);
    EXPECT_FALSE(doc.undoEnabled);
    EXPECT_FALSE(doc.Thescroll[0].Visible);
    EXPECT_EQ(doc.Thescroll[0].Left, 5460);
    EXPECT_EQ(doc.Borderbox, 1);
    EXPECT_EQ(doc.framesetSkeleton, "");
    EXPECT_EQ(doc.lastCell, 0);
    EXPECT_EQ(doc.dirty, 0);
}

TEST(StartUp, TutorialTextIsTenCrLfLines)
{
    // The text starts with a CR LF, so its first line is empty; ten lines means nine CR LF pairs.
    const std::string &text = tutorialText();
    EXPECT_TRUE(text.starts_with("\r\n   A Quick Tutorial.....\r\n\r\n   Click on the red"));
    EXPECT_TRUE(text.ends_with("please read the Online Help."));
    std::size_t lines = 1;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, 10u);
    EXPECT_NE(text.find("select the cell and clik on the right mouse button."), std::string::npos);
}

TEST(ResetLayout, AfterSplitsLeavesOneEmptyCell)
{
    Document doc = mosaica::testing::startedDocument();
    FakeDesktop desktop;
    // Three column splits and one row split, so the reset has several cells and properties to
    // clear.
    for (SplitKind kind : {ColumnSplit, ColumnSplit, ColumnSplit, RowSplit})
        SplitCell(doc, desktop, kind);
    doc.CellAttributes[2][SlotUrl] = "a.htm";
    doc.Borderbox = 0;
    doc.caption = std::string(ProductCaption) + "  /tmp/x.spc";
    doc.pixelbox = "1w  2h (pixels)";
    // A copy of cell 0, to check that the reset keeps its position and colour.
    const Cell before0 = doc.Thecell[0];

    ResetLayout(doc);
    EXPECT_EQ(doc.lastCell, 0);
    EXPECT_EQ(doc.selectedCell, 0);
    for (int i = 1; i < MaxCells; ++i)
        EXPECT_FALSE(doc.Thecell[i].Visible);
    // Reset sizes cell 0 from the window less 75 and less 1275 instead of startUp's 120 and 1200:
    // the 8835 x 5520 window gives 8835 - 75 = 8760 and 5520 - 1275 = 4245.
    EXPECT_EQ(doc.Thecell[0].Width, 8715 + 120 - 75);
    EXPECT_EQ(doc.Thecell[0].Height, 4320 + 1200 - 1275);
    EXPECT_EQ(doc.Thecell[0].Left, before0.Left);
    EXPECT_EQ(doc.Thecell[0].Top, before0.Top);
    EXPECT_EQ(doc.Thecell[0].BackColor, before0.BackColor);
    EXPECT_EQ(doc.Thecell[0].Tag, "0");
    EXPECT_EQ(doc.Thecell[0].Caption, "");
    EXPECT_FALSE(doc.Thescroll[0].Visible);
    for (const auto &slots : doc.CellAttributes)
        for (const auto &slot : slots)
            EXPECT_EQ(slot, "");
    EXPECT_EQ(doc.framesetSkeleton, "");
    EXPECT_EQ(doc.undoSkeleton, "");
    EXPECT_EQ(doc.dirty, 0);
    EXPECT_EQ(doc.Borderbox, 1);
    EXPECT_FALSE(doc.undoEnabled);
    EXPECT_EQ(doc.caption, std::string(ProductCaption));
    EXPECT_EQ(doc.pixelbox, "");
    // The outer borders stay beyond the drag limits.
    EXPECT_EQ(doc.Thecell[0].Left + doc.Thecell[0].Width - doc.rightLimit, 135);
    EXPECT_EQ(doc.Thecell[0].Top + doc.Thecell[0].Height - doc.bottomLimit, 15);
    // The counters survive: the next column split of cell 0 gives half the width minus 3.
    EXPECT_EQ(doc.colSplits, 3);
    SplitCell(doc, desktop, ColumnSplit);
    EXPECT_EQ(doc.Thecell[0].Width, 8760 / 2 - 3);
    EXPECT_EQ(layoutProblem(doc), "");
}

TEST(ResetLayout, WithOnlyCellZero)
{
    Document doc = mosaica::testing::startedDocument();
    // With a single cell, the reset still clears its properties and gives it the reset size.
    doc.CellAttributes[0][SlotName] = "x";
    ResetLayout(doc);
    EXPECT_EQ(doc.CellAttributes[0][SlotName], "");
    EXPECT_EQ(doc.Thecell[0].Width, 8760);
    EXPECT_EQ(doc.Thecell[0].Height, 4245);
    EXPECT_EQ(doc.Thecell[0].Tag, "0");
}

TEST(ResetLayout, WindowShorterThanTheOffsetsKeepsTheCellsSize)
{
    // The window after start-up (8835 x 5520 twips) is shrunk by the user, then reset.
    struct Case
    {
        const char *name;
        float windowWidth, windowHeight;
        float width, height;
    };
    // A window side shorter than its offset (75 across, 1275 down) leaves that side of the cell at
    // its size after start-up, 8715 or 4320; a side equal to its offset gives 0. E.g. 74 x 2000
    // keeps 8715 wide and gives 2000 - 1275 = 725 high.
    const Case cases[] = {
        {"both offsets too large", 60, 1200, 8715, 4320},
        {"too narrow only", 74, 2000, 8715, 725},
        {"too short only", 3000, 1274, 2925, 4320},
        {"exactly the offsets", 75, 1275, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = mosaica::testing::startedDocument();
        doc.windowWidth = c.windowWidth;
        doc.windowHeight = c.windowHeight;
        ResetLayout(doc);
        EXPECT_EQ(doc.Thecell[0].Width, c.width);
        EXPECT_EQ(doc.Thecell[0].Height, c.height);
        EXPECT_EQ(layoutProblem(doc), "");

        // A larger window and New again give a normal cell.
        doc.windowWidth = 9600;
        doc.windowHeight = 6900;
        ResetLayout(doc);
        EXPECT_EQ(doc.Thecell[0].Width, 9525);
        EXPECT_EQ(doc.Thecell[0].Height, 5625);
    }
}
