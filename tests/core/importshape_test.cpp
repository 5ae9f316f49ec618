#include "import/frameimport.h"
#include "import/importshape.h"
#include "layout/framepage.h"
#include "model/split.h"
#include "support/hostilepages.h"
#include "support/importstages.h"
#include "support/layouts.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mosaica;

namespace {

PageNode framesetOf(const std::string &html)
{
    return *parseFramesetPage(html, nullptr).frameset;
}

// A node as "rows fix1 80 (f0, cols 30% (f1, f2))": frames by page index, each split by axis,
// sizing and value.
std::string nodeText(const ImportShape &shape, int index)
{
    const ShapeNode &node = shape.nodes[static_cast<std::size_t>(index)];
    if (node.frame >= 0)
        return "f" + std::to_string(shape.frames[static_cast<std::size_t>(node.frame)].pageIndex);
    std::string sizing;
    switch (node.sizing) {
    case Sizing::Layout:
        sizing = "share";
        break;
    case Sizing::Percent:
        sizing = std::to_string(node.value) + "%";
        break;
    case Sizing::FixFirst:
        sizing = "fix1 " + std::to_string(node.value);
        break;
    case Sizing::FixSecond:
        sizing = "fix2 " + std::to_string(node.value);
        break;
    }
    return std::string(node.columns ? "cols " : "rows ") + sizing + " ("
        + nodeText(shape, node.first) + ", " + nodeText(shape, node.second) + ")";
}

std::string shapeText(const ImportShape &shape)
{
    return shape.root ? nodeText(shape, *shape.root) : "none";
}

} // namespace

// ROWS and COLS as the tree of two-way splits the design is made of, each split sized as the
// page Mosaica writes can size it.
TEST(ShapeOfFrameset, MakesEachFramesetAChainOfSplits)
{
    const std::string two = "<frame><frame></frameset>";
    struct Case
    {
        const char *name;
        std::string html;
        std::string shape;
    };
    const Case cases[] = {
        {"a percentage beside a relative size",
         "<frameset rows=\"30%,*\">" + two,
         "rows 30% (f0, f1)"},
        {"a percentage beside another is the browser's share",
         "<frameset cols=\"30%,70%\">" + two,
         "cols share (f0, f1)"},
        {"0% and 100%", "<frameset rows=\"0%,*\">" + two, "rows 0% (f0, f1)"},
        {"over 100%", "<frameset rows=\"150%,*\">" + two, "rows share (f0, f1)"},
        {"a fraction of a percent", "<frameset rows=\"33.5%,*\">" + two, "rows share (f0, f1)"},
        {"relative sizes only", "<frameset cols=\"*,2*\">" + two, "cols share (f0, f1)"},
        {"a fixed first size", "<frameset cols=\"80,*\">" + two, "cols fix1 80 (f0, f1)"},
        {"a fixed last size", "<frameset cols=\"*,40\">" + two, "cols fix2 40 (f0, f1)"},
        {"fixed sizes only are stretched",
         "<frameset cols=\"100,300\">" + two,
         "cols share (f0, f1)"},
        {"a zero size is not fixed", "<frameset rows=\"0,*\">" + two, "rows share (f0, f1)"},
        {"a fraction of a pixel is not fixed",
         "<frameset rows=\"1.5,*\">" + two,
         "rows share (f0, f1)"},
        {"a huge size is fixed",
         "<frameset rows=\"1000000000,*\">" + two,
         "rows fix1 1000000000 (f0, f1)"},
        {"beyond a billion pixels is not",
         "<frameset rows=\"1000000001,*\">" + two,
         "rows share (f0, f1)"},
        {"four entries, fixed first and last",
         "<frameset rows=\"80,*,*,40\"><frame><frame><frame><frame></frameset>",
         "rows fix1 80 (f0, rows share (f1, rows fix2 40 (f2, f3)))"},
        {"rows of columns",
         "<frameset rows=\"50%,*\" cols=\"25%,*\"><frame><frame><frame><frame>",
         "rows 50% (cols 25% (f0, f1), cols 25% (f2, f3))"},
        {"a nested frameset",
         "<frameset cols=\"20%,*\"><frame><frameset rows=\"10%,*\">" + two + "</frameset>",
         "cols 20% (f0, rows 10% (f1, f2))"},
        {"one frame", "<frameset rows=\"*\"><frame></frameset>", "f0"},
        {"no frame", "<frameset rows=\"*,*\"></frameset>", "none"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shapeText(shapeOfFrameset(framesetOf(c.html))), c.shape);
    }
}

// Frames past the ROWS x COLS entries are left out, and so are entries without a frame; the
// frames kept keep their places among all the page's FRAME elements.
TEST(ShapeOfFrameset, CountsWhatBrowsersDoNotShow)
{
    struct Case
    {
        const char *name;
        std::string html;
        std::string shape;
        int droppedFrames;
        long long droppedEntries;
    };
    const Case cases[] = {
        {"a frame past the entries",
         "<frameset rows=\"*,*\"><frame><frame><frame></frameset>",
         "rows share (f0, f1)",
         1,
         0},
        {"a frameset past the entries, and a frame after it",
         "<frameset cols=\"*,*\"><frame><frame><frameset><frame><frame></frameset><frame>",
         "cols share (f0, f1)",
         3,
         0},
        {"an entry without a frame",
         "<frameset rows=\"*,*,*\"><frame><frame></frameset>",
         "rows share (f0, f1)",
         0,
         1},
        {"a nested frameset without a frame: its entry and the one it fills",
         "<frameset cols=\"*,*,*\"><frame><frameset></frameset><frame></frameset>",
         "cols share (f0, f1)",
         0,
         2},
        {"a nested frame past its entries comes before the next frame",
         "<frameset cols=\"*,*\"><frameset rows=\"*\"><frame><frame></frameset><frame></frameset>",
         "cols share (f0, f2)",
         1,
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ImportShape shape = shapeOfFrameset(framesetOf(c.html));
        EXPECT_EQ(shapeText(shape), c.shape);
        EXPECT_EQ(shape.droppedFrames, c.droppedFrames);
        EXPECT_EQ(shape.droppedEntries, c.droppedEntries);
    }
}

// A grid of 100,000 x 100,000 entries holding two frames: the empty entries are counted, not
// visited one by one (which took 35 s), and their number does not wrap around.
TEST(ShapeOfFrameset, EmptyEntriesOfAHugeGridAreCounted)
{
    const std::string grid = mosaica::testing::sparseGrid(100000);
    EXPECT_EQ(shapeOfFrameset(framesetOf(grid)).droppedEntries, 9999999998LL);

    Document doc = mosaica::testing::startedDocument();
    const ImportResult result = importFramesetPage(doc, grid);
    ASSERT_TRUE(result.imported) << result.refusal;
    EXPECT_EQ(result.frames, 2);
    EXPECT_NE(std::find(result.report.begin(),
                        result.report.end(),
                        "9999999998 ROWS or COLS entries without a frame were left out."),
              result.report.end())
        << importReportText(result);
}

TEST(ShapeOfFrameset, FramesInheritTheFramesetsFrameBorder)
{
    const ImportShape shape = shapeOfFrameset(
        framesetOf("<frameset cols=\"*,*,*\" frameborder=no><frame><frame frameborder=yes>"
                   "<frameset frameborder=1><frame></frameset></frameset>"));
    ASSERT_EQ(shape.frames.size(), 3u);
    EXPECT_FALSE(shape.frames[0].frameBorder);
    EXPECT_TRUE(shape.frames[1].frameBorder);
    EXPECT_TRUE(shape.frames[2].frameBorder);
}

// The splits are made as the toolbar makes them; each frame gets the cell of its place in the
// tree, and the design writes the frames in the tree's order.
TEST(SplitIntoCells, SplitsAsTheUserWould)
{
    const auto [text, page, shape, doc, split] = mosaica::testing::splitPage(
        "<frameset cols=\"20%,*\"><frame><frameset rows=\"10%,*\"><frame><frame></frameset>"
        "</frameset>");
    ASSERT_TRUE(split);
    const Document expected = mosaica::testing::splitSteps(
        [] {
            Document started = mosaica::testing::startedDocument();
            ResetLayout(started);
            return started;
        }(),
        {{0, ColumnSplit}, {1, RowSplit}});
    EXPECT_EQ(doc.lastCell, 2);
    for (int i = 0; i <= 2; ++i)
        EXPECT_EQ(doc.Thecell[i].Tag, expected.Thecell[i].Tag) << "cell " << i;
    EXPECT_EQ(doc.framesetSkeleton, expected.framesetSkeleton);
    std::vector<int> cells;
    for (const ImportedFrame &frame : shape.frames)
        cells.push_back(frame.cell);
    EXPECT_EQ(cells, (std::vector<int> {0, 1, 2}));
    EXPECT_EQ(writtenOrder(shape), (std::vector<int> {0, 1, 2}));
}

TEST(ShownFrames, CountsOnlyTheFramesOfTheEntries)
{
    struct Case
    {
        const char *html;
        int shown;
        int all;
    };
    const Case cases[] = {
        {"<frameset rows=\"*,*\"><frame><frame><frame></frameset>", 2, 3},
        {"<frameset><frameset cols=\"*,*\"><frame><frame></frameset><frame></frameset>", 2, 3},
        {"<frameset rows=\"*,*\"></frameset>", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.html);
        const PageNode outermost = framesetOf(c.html);
        EXPECT_EQ(shownFrames(outermost), c.shown);
        EXPECT_EQ(framesIn(outermost), c.all);
        EXPECT_EQ(frameElements(outermost).size(), static_cast<std::size_t>(c.all));
    }
}
