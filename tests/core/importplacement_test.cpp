#include "import/frameimport.h"
#include "import/importplacement.h"
#include "import/importshape.h"
#include "layout/framepage.h"
#include "model/split.h"
#include "support/importstages.h"
#include "support/layouts.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace mosaica;

TEST(PercentOfExtents, GivesTheFirstHalfsShareRoundedHalfUp)
{
    EXPECT_EQ(percentOfExtents(0, 0), 50) << "halves of nothing";
    EXPECT_EQ(percentOfExtents(1, 1), 50);
    EXPECT_EQ(percentOfExtents(1, 2), 33);
    EXPECT_EQ(percentOfExtents(1, 199), 1) << "a half percent rounds up";
    EXPECT_EQ(percentOfExtents(1, 399), 0) << "a quarter percent rounds down";
    EXPECT_EQ(percentOfExtents(1, 7), 13) << "12.5 rounds up";
    EXPECT_EQ(percentOfExtents(288, 0), 100);
    EXPECT_EQ(percentOfExtents(0, 288), 0);
    EXPECT_EQ(percentOfExtents(1e12, 1), 100);
}

// The room is in twips, with a margin of 1% past the real need.
TEST(PercentRoom, IsWhatBothHalvesNeedAtThatPercentage)
{
    struct Case
    {
        const char *name;
        long long percent;
        double a, b;
        double room;
    };
    const Case cases[] = {
        {"nothing needed keeps a percentage", 50, 0, 0, 4 * 1.01},
        {"the first half's need at a quarter", 25, 100, 0, 400 * 1.01},
        {"the second half's need at a quarter", 25, 0, 300, 400 * 1.01},
        {"the larger of the two", 50, 100, 300, 600 * 1.01},
        {"0%: the second half alone, without margin", 0, 0, 7, 7},
        {"0% with a first half that needs room: it gets a sliver", 0, 10, 0, 4000 * 1.01},
        {"0%: the sliver leaves the second half its need", 0, 10, 3990, 4000 * 1.01},
        {"100%: the first half alone, at least a percentage's room", 100, 0, 0, 4 * 1.01},
        {"100% with a first half that needs more", 100, 9, 0, 9},
        {"100% with a second half that needs room", 100, 0, 10, 4000 * 1.01},
        {"below 0% is 0%", -5, 0, 7, 7},
        {"above 100% is 100%", 150, 9, 0, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(percentRoom(c.percent, c.a, c.b), c.room);
    }
}

TEST(ExactFirst, WritesThePercentageAgainAndLeavesEachHalfItsRoom)
{
    struct Case
    {
        const char *name;
        float whole;
        long long percent;
        double a, b;
        std::optional<float> first;
    };
    const Case cases[] = {
        {"half of an even whole", 8700, 50, 0, 0, 4350.0f},
        // 4357.5 rounds to even, 4358, which the generator still writes as 50%.
        {"half of an odd whole", 8715, 50, 0, 0, 4358.0f},
        {"a third of an odd whole", 8715, 33, 0, 0, 2876.0f},
        // 7.5 twips: whole twips near it are 46.7% and 53.3%, so the exact half it is.
        {"half a pixel", 15, 50, 0, 0, 7.5f},
        {"too small a whole for a percentage", 3, 50, 0, 0, std::nullopt},
        {"0% of too small a whole", 3, 0, 0, 0, 0.0f},
        {"0% of one pixel", 15, 0, 0, 0, 0.0f},
        {"100% of one pixel", 15, 100, 0, 0, 15.0f},
        {"0% with a first half that needs room: a sliver", 1000, 0, 2, 0, 2.5f},
        {"100% with a second half that needs room: all but a sliver", 1000, 100, 0, 2, 997.5f},
        {"the first half's need moves it a twip past the rounding", 1000, 50, 500.5, 0, 501.0f},
        {"a need no placement of the percentage meets", 100, 50, 60, 0, std::nullopt},
        {"needs of both halves beyond the whole", 8715, 50, 6000, 6000, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(exactFirst(c.whole, c.percent, c.a, c.b), c.first);
    }
}

// A huge whole holds its percentage to within the generator's rounding, float steps and all.
TEST(ExactFirst, HoldsThePercentageOfAHugeWhole)
{
    for (const long long percent : {1LL, 37LL, 99LL}) {
        SCOPED_TRACE(percent);
        const float whole = 1e9f;
        const auto first = exactFirst(whole, percent, 0, 0);
        ASSERT_TRUE(first);
        EXPECT_NEAR(100.0 * *first / whole, static_cast<double>(percent), 0.45);
    }
}

namespace {

SplitPlacement fixedSplit(double browserFirst, double browserSecond, double a = 0, double b = 0)
{
    SplitPlacement split;
    split.fixed = true;
    split.browserFirst = browserFirst;
    split.browserSecond = browserSecond;
    split.firstRoom = a;
    split.secondRoom = b;
    return split;
}

SplitPlacement percentSplit(long long percent, double a = 0, double b = 0)
{
    SplitPlacement split;
    split.percent = percent;
    split.firstRoom = a;
    split.secondRoom = b;
    return split;
}

} // namespace

// Wholes are in twips at 15 twips a pixel: 8715 is the 581 pixels of the design window.
TEST(FirstExtent, PlacesEachKindOfSplit)
{
    struct Case
    {
        const char *name;
        float whole;
        float first;
        SplitPlacement split;
    };
    const Case cases[] = {
        {"a fixed size where the browser put it", 8715, 1500, fixedSplit(100, 481)},
        {"a fixed size of halves without extent: the middle, rounded to even",
         8715,
         4358,
         fixedSplit(0, 0)},
        {"a fixed size larger than the room takes all of it", 8715, 8715, fixedSplit(581, 0)},
        {"a fixed size leaves its neighbour the room it needs",
         8715,
         715,
         fixedSplit(300, 281, 0, 8000)},
        {"a fixed half is given the room it needs", 8715, 100, fixedSplit(0, 581, 100, 0)},
        // The neighbour needs more than there is: the browser's layout, not a half-kept need.
        {"no room left by a fixed neighbour", 8715, 4500, fixedSplit(300, 281, 0, 10000)},
        {"needs met within the float margin", 1000, 0, fixedSplit(581, 0, 0, 1000.05)},
        {"a fixed size in one pixel", 15, 15, fixedSplit(1, 0)},
        {"a percentage", 8715, 2614, percentSplit(30)},
        {"a percentage whose halves need more than the whole: the percentage alone",
         8715,
         4358,
         percentSplit(50, 6000, 6000)},
        {"a percentage of one pixel", 15, 7.5f, percentSplit(50)},
        {"a percentage of less than a pixel's third is nothing", 3, 0, percentSplit(50)},
        {"0% of one pixel whose first half needs room: nothing", 15, 0, percentSplit(0, 1, 0)},
        {"100% of one pixel", 15, 15, percentSplit(100)},
        {"0% of a huge whole", 1e9f, 0, percentSplit(0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(firstExtent(c.whole, c.split), c.first);
    }
}

namespace {

/** Cell geometry in twips, and the fixed size a cell writes (empty for none). */
struct Placed
{
    float left, top, width, height;
    std::string fixedWidth, fixedHeight;

    // Edges to a hundredth of a twip: the float steps below that are no placement.
    bool operator==(const Placed &o) const
    {
        const auto near = [](float x, float y) {
            return std::abs(x - y) < 0.01f;
        };
        return near(left, o.left) && near(top, o.top) && near(width, o.width)
            && near(height, o.height) && fixedWidth == o.fixedWidth && fixedHeight == o.fixedHeight;
    }
};

void PrintTo(const Placed &p, std::ostream *out)
{
    *out << "(" << p.left << ", " << p.top << ") " << p.width << " x " << p.height << " fixed "
         << (p.fixedWidth.empty() ? "-" : p.fixedWidth) << " x "
         << (p.fixedHeight.empty() ? "-" : p.fixedHeight);
}

/**
 * The frames' cells, in page order, of a frameset laid out over a room of width x height pixels
 * (15 twips each) as a browser lays it out in a window of that size.
 */
std::vector<Placed> placed(const std::string &frameset, int width, int height)
{
    auto [text, page, shape, doc, split] = mosaica::testing::splitPage(frameset);
    if (!split)
        return {};
    const CellPlace room {0, 0, static_cast<float>(width * 15), static_cast<float>(height * 15)};
    placeCells(doc, shape, layoutFrames(frameNodeOf(*page.frameset), width, height), room);
    std::vector<Placed> cells(shape.frames.size());
    for (const ImportedFrame &frame : shape.frames) {
        const Cell &cell = doc.Thecell[frame.cell];
        const auto &slots = doc.CellAttributes[frame.cell];
        cells[static_cast<std::size_t>(frame.pageIndex)] = {cell.Left,
                                                            cell.Top,
                                                            cell.Width,
                                                            cell.Height,
                                                            slots[SlotFixedWidth],
                                                            slots[SlotFixedHeight]};
    }
    return cells;
}

} // namespace

// From ROWS and COLS to cells, at the edges of what a browser makes of them.
TEST(PlaceCells, LaysTheCellsOutAsTheBrowserLaysOutTheFrames)
{
    const std::string frames2 = "<frame><frame></frameset>";
    struct Case
    {
        const char *name;
        std::string frameset;
        int width, height;
        std::vector<Placed> cells;
    };
    const Case cases[] = {
        {"a fixed size",
         "<frameset rows=\"100,*\" border=0>" + frames2,
         581,
         288,
         {{0, 0, 8715, 1500, "", "100"}, {0, 1500, 8715, 2820, "", ""}}},
        // The cells share the whole room as the frames share what the 6-pixel border leaves:
        // 100 of 282 pixels.
        {"a fixed size beside a border",
         "<frameset rows=\"100,*\">" + frames2,
         581,
         288,
         {{0, 0, 8715, 1532, "", "100"}, {0, 1532, 8715, 2788, "", ""}}},
        // The browser gives the fixed row all it has; the size is still written.
        {"a fixed size that does not fit the room",
         "<frameset rows=\"400,*\">" + frames2,
         581,
         288,
         {{0, 0, 8715, 4320, "", "400"}, {0, 4320, 8715, 0, "", ""}}},
        {"a huge fixed size",
         "<frameset cols=\"1000000000,*\">" + frames2,
         581,
         288,
         {{0, 0, 8715, 4320, "1000000000", ""}, {8715, 0, 0, 4320, "", ""}}},
        // Pixel sizes alone are stretched by the browser: written as its share.
        {"fixed sizes only",
         "<frameset cols=\"100,300\">" + frames2,
         581,
         288,
         {{0, 0, 2179, 4320, "", ""}, {2179, 0, 6536, 4320, "", ""}}},
        {"a zero fixed size",
         "<frameset rows=\"0,*\">" + frames2,
         581,
         288,
         {{0, 0, 8715, 0, "", ""}, {0, 0, 8715, 4320, "", ""}}},
        {"percentages over 100: the browser scales them down",
         "<frameset cols=\"60%,60%\">" + frames2,
         581,
         288,
         {{0, 0, 4358, 4320, "", ""}, {4358, 0, 4357, 4320, "", ""}}},
        {"percentages under 100: the browser scales them up",
         "<frameset cols=\"20%,30%\">" + frames2,
         581,
         288,
         {{0, 0, 3486, 4320, "", ""}, {3486, 0, 5229, 4320, "", ""}}},
        {"relative sizes only",
         "<frameset cols=\"*,2*\">" + frames2,
         581,
         288,
         {{0, 0, 2876, 4320, "", ""}, {2876, 0, 5839, 4320, "", ""}}},
        {"0%",
         "<frameset rows=\"0%,*\">" + frames2,
         581,
         288,
         {{0, 0, 8715, 0, "", ""}, {0, 0, 8715, 4320, "", ""}}},
        // The nested 50% split keeps the room that writes it again, taken from the fixed row.
        {"a nested percentage with no room left by a fixed neighbour",
         "<frameset rows=\"600,*\" border=0><frame><frameset rows=\"50%,*\"><frame><frame>"
         "</frameset></frameset>",
         581,
         288,
         {{0, 0, 8715, 4315.96f, "", "600"},
          {0, 4315.96f, 8715, 2.02f, "", ""},
          {0, 4317.98f, 8715, 2.02f, "", ""}}},
        {"a one-pixel room",
         "<frameset cols=\"50%,*\">" + frames2,
         1,
         1,
         {{0, 0, 7.5f, 15, "", ""}, {7.5f, 0, 7.5f, 15, "", ""}}},
        {"a fixed size in a one-pixel room",
         "<frameset cols=\"1,*\" border=0>" + frames2,
         1,
         1,
         {{0, 0, 15, 15, "1", ""}, {15, 0, 0, 15, "", ""}}},
        // 581 pixels: the half falls on 4358 twips, the even of 4357.5.
        {"a half of an odd width",
         "<frameset cols=\"50%,*\">" + frames2,
         581,
         288,
         {{0, 0, 4358, 4320, "", ""}, {4358, 0, 4357, 4320, "", ""}}},
        // 33% of 8715 twips is 2876; the 5839 left halve to 2920, the even of 2919.5.
        {"thirds of an odd width",
         "<frameset cols=\"*,*,*\">" + frames2.substr(0, 7) + frames2,
         581,
         288,
         {{0, 0, 2876, 4320, "", ""},
          {2876, 0, 2920, 4320, "", ""},
          {5796, 0, 2919, 4320, "", ""}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placed(c.frameset, c.width, c.height), c.cells);
    }
}

// The imported cells tile the whole design window, as the frames tile the browser's.
TEST(PlaceCells, TheCellsOfAnImportFillTheDesignWindow)
{
    const char *const pages[] = {
        "<frameset cols=\"50%,*\"><frame><frame></frameset>",
        "<frameset rows=\"100,*\"><frame><frame></frameset>",
        "<frameset rows=\"*,2*\" cols=\"30%,*,40\"><frame><frame><frame><frame><frame><frame>"
        "</frameset>",
    };
    Document empty = mosaica::testing::startedDocument();
    ResetLayout(empty);
    const Cell &window = empty.Thecell[0];
    for (const char *html : pages) {
        SCOPED_TRACE(html);
        Document doc = mosaica::testing::startedDocument();
        ASSERT_TRUE(importFramesetPage(doc, html).imported);
        float area = 0;
        for (int i = 0; i <= doc.lastCell; ++i) {
            const Cell &cell = doc.Thecell[i];
            EXPECT_GE(cell.Left, window.Left);
            EXPECT_GE(cell.Top, window.Top);
            EXPECT_LE(cell.Left + cell.Width, window.Left + window.Width);
            EXPECT_LE(cell.Top + cell.Height, window.Top + window.Height);
            area += cell.Width * cell.Height;
        }
        EXPECT_FLOAT_EQ(area, window.Width * window.Height);
    }
}
