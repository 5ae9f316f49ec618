/*
 * Tests the checks that compare the layout the imported design writes with the layout of the
 * original page, and the report lines they produce. `largestDeviation` measures how far the edges
 * of two lists of frames differ. `bordersBetween` gives the border width a browser draws for a
 * frameset. `checkImport` combines these at the design window's size and the checked sizes and
 * returns an `ImportCheck`. `reportCheck` turns an `ImportCheck` into lines added to an
 * `ImportResult` and sets its `approximated` flag.
 */
#include "import/frameimport.h"
#include "import/importcheck.h"
#include "import/importshape.h"
#include "layout/framepage.h"
#include "support/layouts.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using namespace mosaica;
using mosaica::testing::startedDocument;

TEST(LargestDeviation, IsTheFarthestEdge)
{
    const FrameRect frame {"", "", 10, 20, 100, 50};
    // Builds a frame from left, top, width and height, with both strings empty, to compare against
    // `frame`.
    const auto moved = [&](int left, int top, int width, int height) {
        return FrameRect {"", "", left, top, width, height};
    };
    // Expected when the frame counts differ, and when an edge overflows an int.
    constexpr int Max = std::numeric_limits<int>::max();
    struct Case
    {
        const char *name;
        std::vector<FrameRect> a, b;
        int deviation;
    };
    // Each edge is compared. Moved left: 10 against 7 gives 3. Right edge: 10+100=110 against 112
    // gives 2. Bottom: 20+50=70 against 66 gives 4. Moved down: the top and bottom each move by 5.
    // The worst of several takes the 10 from a right edge at 100 instead of 110. Max+Max exceeds
    // an int and comes back as Max.
    const Case cases[] = {
        {"the same", {frame, frame}, {frame, frame}, 0},
        {"no frames", {}, {}, 0},
        {"another number of frames", {frame}, {frame, frame}, Max},
        {"no frames written", {frame}, {}, Max},
        {"moved left", {frame}, {moved(7, 20, 100, 50)}, 3},
        {"a right edge", {frame}, {moved(10, 20, 102, 50)}, 2},
        {"a bottom edge", {frame}, {moved(10, 20, 100, 46)}, 4},
        {"moved down, and its edge too", {frame}, {moved(10, 25, 100, 50)}, 5},
        {"the worst of several",
         {frame, frame},
         {moved(11, 20, 100, 50), moved(10, 20, 90, 50)},
         10},
        {"edges beyond an int", {moved(Max, 0, Max, 0)}, {moved(-Max, 0, 0, 0)}, Max},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(largestDeviation(c.a, c.b), c.deviation);
    }
}

TEST(BordersBetween, IsTheBorderABrowserDraws)
{
    struct Case
    {
        const char *attributes;
        int width;
    };
    // FRAMEBORDER=no gives 0 even with border=5. A negative BORDER gives 1. No attributes give
    // `DefaultFrameBorder`.
    const Case cases[] = {
        {"", DefaultFrameBorder},
        {"border=5", 5},
        {"border=0", 0},
        {"border=-3", 1},
        {"frameborder=no", 0},
        {"frameborder=no border=5", 0},
        {"frameborder=yes border=2", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.attributes);
        const std::string html
            = "<frameset cols=\"*,*\" " + std::string(c.attributes) + "><frame><frame></frameset>";
        EXPECT_EQ(bordersBetween(*parseFramesetPage(html, nullptr).frameset), c.width);
    }
}

// The page the imported design writes against the page, at the design window's size (581 x 288
// pixels) and the checked sizes.
TEST(CheckImport, ComparesTheWrittenPageWithThePage)
{
    struct Case
    {
        const char *name;
        std::string html;
        // The braces give deviation, the window width and height where it is reached, the width of
        // a new border, and the frames before and after that border.
        ImportCheck check;
    };
    // A percentage writes an identical layout, so the check is empty. With border=0 and a fixed
    // 100, the written page gains a 6-pixel border between frames 1 and 2, and the frames lie up
    // to 6 pixels off.
    const Case cases[] = {
        {"a percentage", "<frameset rows=\"30%,*\" border=5><frame><frame></frameset>", {}},
        // The frameset of a fixed size is written without BORDER: its border grows from 5 to 6.
        {"a fixed size",
         "<frameset rows=\"100,*\" border=5><frame><frame></frameset>",
         {1, 581, 288, 0, {}, {}}},
        // 33% and 50% of the rest against thirds: 633 pixels against 640 in the widest window.
        {"three relative sizes",
         "<frameset cols=\"*,*,*\" border=0><frame><frame><frame>",
         {7, 1920, 1080, 0, {}, {}}},
        {"a border that appears",
         "<frameset cols=\"100,*\" border=0><frame><frame></frameset>",
         {6, 581, 288, 6, {1}, {2}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Document design = startedDocument();
        ASSERT_TRUE(importFramesetPage(design, c.html).imported);
        // Parsed again on its own, because `checkImport` needs the outermost frameset and the
        // written order of its frames beside the imported design.
        const PageNode outermost = *parseFramesetPage(c.html, nullptr).frameset;
        const ImportCheck check
            = checkImport(design, outermost, writtenOrder(shapeOfFrameset(outermost)), 581, 288);
        EXPECT_EQ(check.deviation, c.check.deviation);
        EXPECT_EQ(check.width, c.check.width);
        EXPECT_EQ(check.height, c.check.height);
        EXPECT_EQ(check.newBorder, c.check.newBorder);
        EXPECT_EQ(check.beforeBorder, c.check.beforeBorder);
        EXPECT_EQ(check.afterBorder, c.check.afterBorder);
    }
}

TEST(ReportCheck, SaysWhatTheCheckFound)
{
    // Has no BORDER, which adds the `border6` line when frames move.
    const std::string noBorder = "<frameset cols=\"*,*\"><frame><frame></frameset>";
    const std::string moved = "Frame sizes could only be approximated: frames lie up to 3 pixels "
                              "from where browsers put the original's. That is the most at any of "
                              "the browser window sizes checked, and it is reached at 97 x 61 "
                              "pixels.";
    const std::string border6 = "The page gives its framesets no BORDER, so browsers draw them 6 "
                                "pixels wide; the page Mosaica writes has BORDER=5.";
    const std::string single = "The frameset holds a single frame. The design keeps its SRC and "
                               "NAME, but the page Mosaica writes for a design of one cell has no "
                               "frameset: browsers will show no frame at all, not even this one.";
    struct Case
    {
        const char *name;
        ImportCheck check;
        std::string html;
        int frames;
        bool approximated;
        std::vector<std::string> report;
    };
    // When frames moved and the frameset has no BORDER, the `border6` line comes before `moved`.
    // FRAMEBORDER=no removes that line. A deviation of 1 uses the singular "pixel". One frame
    // gives the `single` line and sets `approximated` even with an empty check. A new border with
    // no deviation adds a line but leaves `approximated` false.
    const Case cases[] = {
        {"nothing found", {}, noBorder, 2, false, {}},
        {"frames moved",
         {3, 97, 61, 0, {}, {}},
         "<frameset cols=\"*,*\" border=5>",
         2,
         true,
         {moved}},
        {"frames moved where the page gives no BORDER",
         {3, 97, 61, 0, {}, {}},
         noBorder,
         2,
         true,
         {border6, moved}},
        {"frames moved where FRAMEBORDER=no draws no border",
         {3, 97, 61, 0, {}, {}},
         "<frameset cols=\"*,*\" frameborder=no>",
         2,
         true,
         {moved}},
        {"one pixel",
         {1, 97, 61, 0, {}, {}},
         "<frameset cols=\"*,*\" border=0>",
         2,
         true,
         {"Frame sizes could only be approximated: frames lie up to 1 pixel from where browsers "
          "put the original's. That is the most at any of the browser window sizes checked, and "
          "it is reached at 97 x 61 pixels."}},
        {"a single frame", {}, noBorder, 1, true, {single}},
        {"a border that appears",
         {0, 0, 0, 6, {1, 2}, {3}},
         "<frameset border=0>",
         3,
         false,
         {"The page has no borders between its frames, but the page Mosaica writes gives its "
          "outermost frameset a fixed size, which carries no BORDER: a 6-pixel border now "
          "separates frames 1 and 2 from frame 3."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImportResult result;
        // Filled beforehand, so the expected vector shows that `reportCheck` adds lines after
        // existing ones and does not replace them.
        result.report = {"before"};
        reportCheck(c.check, *parseFramesetPage(c.html, nullptr).frameset, c.frames, result);
        std::vector<std::string> expected {"before"};
        expected.insert(expected.end(), c.report.begin(), c.report.end());
        EXPECT_EQ(result.report, expected);
        EXPECT_EQ(result.approximated, c.approximated);
    }
}
