/*
 * Tests how frame pages are read into a tree of framesets and frames, and how that tree is laid
 * out. frameTreeOfPage parses page text, and layoutFrames turns the tree and a viewport size into
 * one rectangle per frame in document order. raisedBorders lists the 3-D border strips drawn
 * between frames. The lower-level readers parseFrameLengths and parseFrameBorderWidth are checked
 * alone, and the last test lays out the tree built straight from a design after its cells are
 * split. Expected values are pixels worked out by hand from the rule each case name states.
 */
#include "layout/framelayout.h"
#include "model/split.h"
#include "support/fakedesktop.h"
#include "support/layouts.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mosaica;

namespace {

using Unit = FrameLength::Unit;

// Builds the rectangle expected for a frame written by frame(name), whose source is the name plus
// ".htm".
FrameRect rect(const std::string &name, int left, int top, int width, int height)
{
    return {name, name + ".htm", left, top, width, height};
}

// Writes an unquoted FRAME tag whose NAME and SRC match what rect() expects for the same name.
std::string frame(const std::string &name)
{
    return "<FRAME SRC=" + name + ".htm NAME=" + name + ">";
}

std::string frames(const std::vector<std::string> &names)
{
    std::string text;
    for (const auto &name : names)
        text += frame(name);
    return text;
}

} // namespace

// Borders come off first. In "mixed entries", 606 less three borders of 2 leaves 600. The fixed
// 100 and 20% of 600 = 120 are taken first. The 380 left is split 1:2 by weight, so c gets 126
// (floored), and the last entry, d, takes the remaining 254.
TEST(LayoutFrames, FollowsTheBrowsersRules)
{
    struct Case
    {
        const char *name;
        std::string page;
        int width, height;
        std::vector<FrameRect> expected;
    };
    // In the first case, 800 less the border 5 leaves 795. So 50% floors to 397, and b starts past
    // the border at 402 with the 398 that is left.
    const Case cases[] = {
        {"border comes off before the percentage",
         "<FRAMESET COLS= 50%,* BORDER=5>" + frames({"a", "b"}),
         800,
         600,
         {rect("a", 0, 0, 397, 600), rect("b", 402, 0, 398, 600)}},
        {"percentage is floored",
         "<FRAMESET COLS= 33%,* BORDER=5>" + frames({"a", "b"}),
         1024,
         768,
         {rect("a", 0, 0, 336, 768), rect("b", 341, 0, 683, 768)}},
        {"fixed frameset without BORDER takes the default 6",
         "<FRAMESET COLS=290,*>" + frames({"a", "b"}),
         800,
         600,
         {rect("a", 0, 0, 290, 600), rect("b", 296, 0, 504, 600)}},
        {"fixed second entry",
         "<FRAMESET ROWS=*,72>" + frames({"a", "b"}),
         640,
         480,
         {rect("a", 0, 0, 640, 402), rect("b", 0, 408, 640, 72)}},
        {"fixed size larger than the room",
         "<FRAMESET COLS=1000,*>" + frames({"a", "b"}),
         800,
         600,
         {rect("a", 0, 0, 794, 600), rect("b", 800, 0, 0, 600)}},
        {"two fixed sizes too large shrink in proportion",
         "<FRAMESET COLS=300,100 BORDER=0>" + frames({"a", "b"}),
         200,
         10,
         {rect("a", 0, 0, 150, 10), rect("b", 150, 0, 50, 10)}},
        {"last relative entry takes the remainder",
         "<FRAMESET COLS=*,*,* BORDER=0>" + frames({"a", "b", "c"}),
         100,
         10,
         {rect("a", 0, 0, 33, 10), rect("b", 33, 0, 33, 10), rect("c", 66, 0, 34, 10)}},
        {"relative weights, 0* counts as 1*",
         "<FRAMESET COLS=1*,2*,0* BORDER=0>" + frames({"a", "b", "c"}),
         400,
         10,
         {rect("a", 0, 0, 100, 10), rect("b", 100, 0, 200, 10), rect("c", 300, 0, 100, 10)}},
        {"fractional weight is cut off",
         "<FRAMESET COLS=2.7*,* BORDER=0>" + frames({"a", "b"}),
         300,
         10,
         {rect("a", 0, 0, 200, 10), rect("b", 200, 0, 100, 10)}},
        {"percentages alone grow to fill",
         "<FRAMESET COLS=25%,25% BORDER=0>" + frames({"a", "b"}),
         100,
         10,
         {rect("a", 0, 0, 50, 10), rect("b", 50, 0, 50, 10)}},
        {"percentages over 100 shrink",
         "<FRAMESET COLS=75%,75%,75% BORDER=0>" + frames({"a", "b", "c"}),
         300,
         10,
         {rect("a", 0, 0, 100, 10), rect("b", 100, 0, 100, 10), rect("c", 200, 0, 100, 10)}},
        {"fixed sizes alone grow to fill",
         "<FRAMESET COLS=40,40 BORDER=0>" + frames({"a", "b"}),
         100,
         10,
         {rect("a", 0, 0, 50, 10), rect("b", 50, 0, 50, 10)}},
        {"odd leftover of fixed sizes goes to the last",
         "<FRAMESET COLS=10,10,10 BORDER=0>" + frames({"a", "b", "c"}),
         101,
         10,
         {rect("a", 0, 0, 33, 10), rect("b", 33, 0, 33, 10), rect("c", 66, 0, 35, 10)}},
        {"mixed entries",
         "<FRAMESET COLS=\"100, 20%, *, 2*\" BORDER=2>" + frames({"a", "b", "c", "d"}),
         606,
         10,
         {rect("a", 0, 0, 100, 10),
          rect("b", 102, 0, 120, 10),
          rect("c", 224, 0, 126, 10),
          rect("d", 352, 0, 254, 10)}},
        {"entries without a child take room",
         "<FRAMESET COLS=*,*,* BORDER=0>" + frames({"a", "b"}),
         300,
         10,
         {rect("a", 0, 0, 100, 10), rect("b", 100, 0, 100, 10)}},
        {"children beyond the grid get no size",
         "<FRAMESET COLS=*,* BORDER=4>" + frames({"a", "b", "c"}),
         104,
         10,
         {rect("a", 0, 0, 50, 10), rect("b", 54, 0, 50, 10), rect("c", 0, 0, 0, 0)}},
        {"no lists: one frame takes everything",
         "<FRAMESET>" + frames({"a", "b"}),
         300,
         200,
         {rect("a", 0, 0, 300, 200), rect("b", 0, 0, 0, 0)}},
        {"grid fills row by row",
         "<FRAMESET ROWS=*,* COLS=*,* BORDER=1>" + frames({"a", "b", "c", "d"}),
         21,
         11,
         {rect("a", 0, 0, 10, 5),
          rect("b", 11, 0, 10, 5),
          rect("c", 0, 6, 10, 5),
          rect("d", 11, 6, 10, 5)}},
        {"FRAMEBORDER=no removes the border",
         "<FRAMESET COLS=*,* BORDER=9 FRAMEBORDER=no>" + frames({"a", "b"}),
         100,
         10,
         {rect("a", 0, 0, 50, 10), rect("b", 50, 0, 50, 10)}},
        {"other FRAMEBORDER values count for nothing",
         "<FRAMESET COLS=*,* FRAMEBORDER=off>" + frames({"a", "b"}),
         106,
         10,
         {rect("a", 0, 0, 50, 10), rect("b", 56, 0, 50, 10)}},
        {"negative BORDER gives 1",
         "<FRAMESET COLS=*,* BORDER=-4>" + frames({"a", "b"}),
         101,
         10,
         {rect("a", 0, 0, 50, 10), rect("b", 51, 0, 50, 10)}},
        {"BORDER read as a leading integer",
         "<FRAMESET COLS=*,* BORDER=3px>" + frames({"a", "b"}),
         103,
         10,
         {rect("a", 0, 0, 50, 10), rect("b", 53, 0, 50, 10)}},
        {"nested frameset inherits the border",
         "<FRAMESET COLS=*,* BORDER=3><FRAMESET ROWS=*,*>" + frames({"a", "b"}) + "</FRAMESET>"
             + frame("c"),
         103,
         23,
         {rect("a", 0, 0, 50, 10), rect("b", 0, 13, 50, 10), rect("c", 53, 0, 50, 23)}},
        {"nested frameset inherits FRAMEBORDER=no",
         "<FRAMESET COLS=*,* FRAMEBORDER=0><FRAMESET ROWS=*,*>" + frames({"a", "b"}) + "</FRAMESET>"
             + frame("c"),
         100,
         20,
         {rect("a", 0, 0, 50, 10), rect("b", 0, 10, 50, 10), rect("c", 50, 0, 50, 20)}},
        {"viewport smaller than the borders",
         "<FRAMESET COLS=*,*,*>" + frames({"a", "b", "c"}),
         5,
         5,
         {rect("a", 0, 0, 0, 5), rect("b", 6, 0, 0, 5), rect("c", 12, 0, 0, 5)}},
        {"frame before any frameset is ignored",
         frame("x") + "<FRAMESET ROWS=50%,*>" + frames({"a", "b"}),
         10,
         106,
         {rect("a", 0, 0, 10, 50), rect("b", 0, 56, 10, 50)}},
        {"no frameset gives no frames", "<BODY>" + frame("a") + "</BODY>", 800, 600, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // One rectangle is expected per FRAME in the tree, zero-sized for frames that no grid cell
        // holds, and none at all when the page has no frameset.
        EXPECT_EQ(layoutFrames(frameTreeOfPage(c.page), c.width, c.height), c.expected);
    }
}

// Attribute names are read in any case, and the first NAME wins over a later one. CR LF separates
// attributes, character references are decoded in quoted and unquoted values, and an unquoted SRC
// keeps a trailing slash. The frameset after the first one closes is not read, so only two frames
// appear.
TEST(LayoutFrames, ReadsFrameNamesAndSourcesAsTheBrowserDoes)
{
    const auto tree = frameTreeOfPage(
        "<frameset cols='*'><FRAME\r\nsrc=\"a b.htm?x=1&amp;y=&quot;2&quot;\" Name=n1 name=ignored "
        "NORESIZE><frame NAME= 'it&#39;s' SRC=plain.htm/></frameset><FRAMESET><FRAME NAME=late>");
    ASSERT_EQ(tree.children.size(), 2u);
    EXPECT_EQ(tree.children[0].src, "a b.htm?x=1&y=\"2\"");
    EXPECT_EQ(tree.children[0].name, "n1");
    EXPECT_TRUE(tree.children[0].noResize);
    EXPECT_EQ(tree.children[1].name, "it's");
    EXPECT_EQ(tree.children[1].src, "plain.htm/");
}

// Numeric references as the HTML parser reads them, so names beyond ASCII read as Chromium's.
TEST(LayoutFrames, ReadsNumericReferencesAsTheBrowserDoes)
{
    // Hex and decimal references become UTF-8, including those beyond the Basic Multilingual
    // Plane. &#0;, surrogates and values past U+10FFFF each become U+FFFD, and references with no
    // digits stay as written.
    struct Case
    {
        const char *written;
        std::string name;
    } cases[] = {
        {"\"men&#xFC;\"", "men\xC3\xBC"},
        {"\"&#x30CA;&#12499;&#x1F600;\"", "\xE3\x83\x8A\xE3\x83\x93\xF0\x9F\x98\x80"},
        {"\"&#x80;&#x81;\"", "\xE2\x82\xAC\xC2\x81"},
        {"\"&#0;&#xD800;&#x110000;&#9999999;\"",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\"&#x;&#xG1;&# 1;\"", "&#x;&#xG1;&# 1;"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.written);
        // Each name is written into a one-frame frameset, so the parsed name is the only thing
        // that varies.
        const auto tree = frameTreeOfPage(std::string("<frameset><frame name=") + c.written + ">");
        ASSERT_EQ(tree.children.size(), 1u);
        EXPECT_EQ(tree.children[0].name, c.name);
    }
}

// The tree is the one the browser shows: a frameset after body content is dropped as browsers
// drop it, and bytes of an older single-byte value come through as written, beside UTF-8.
TEST(LayoutFrames, ReadsTheFramesetTheBrowserShowsAndKeepsSingleByteValues)
{
    // Both a frameset after body content and a FRAME with no frameset give the default FrameNode,
    // the same tree as a page without frames.
    EXPECT_EQ(frameTreeOfPage("<p>Hello</p><frameset cols=50%,*><frame><frame>"), FrameNode {});
    EXPECT_EQ(frameTreeOfPage("<frame name=a>"), FrameNode {});
    // The second name is a three-byte sequence that is not valid UTF-8; it is kept byte for byte,
    // not turned into U+FFFD.
    const auto tree
        = frameTreeOfPage("<frameset cols=50%,*><frame name=\"caf\xE9 \x81\" "
                          "src=\"\xC3\xA9t\xC3\xA9.htm\"><frame name=\"\xE0\x80\xAF\">");
    ASSERT_EQ(tree.children.size(), 2u);
    EXPECT_EQ(tree.children[0].name, "caf\xE9 \x81");
    EXPECT_EQ(tree.children[0].src, "\xC3\xA9t\xC3\xA9.htm");
    EXPECT_EQ(tree.children[1].name, "\xE0\x80\xAF");
}

namespace mosaica {

// Lets GoogleTest print a BorderStrip in failure messages as its direction, corner and size. It
// sits in namespace mosaica so that argument-dependent lookup finds it.
void PrintTo(const BorderStrip &b, std::ostream *os)
{
    *os << (b.vertical ? "column " : "row ") << b.left << ',' << b.top << ' ' << b.width << 'x'
        << b.height;
}

} // namespace mosaica

// Chromium reads a FRAME's FRAMEBORDER as a number, paints a border in 3-D where a frame on
// either side asks for it, and steps past a border only when it paints one.
TEST(RaisedBorders, PaintsWhereChromiumPaints)
{
    // Writes a FRAME with the given FRAMEBORDER value, or with no such attribute when the value is
    // empty.
    const auto frame = [](const std::string &frameBorder) {
        return "<frame" + (frameBorder.empty() ? "" : " frameborder=" + frameBorder) + ">";
    };
    struct Case
    {
        const char *name;
        std::string page;
        std::vector<BorderStrip> expected;
    };
    // Every case lays out 201 by 50. With border 5, 201 - 5 = 196 and 50% of it is 98, so the one
    // strip starts at 98. With cols=*,*,* and border 4, 193 splits into 64, 64 and 65. The first
    // border is neither painted nor stepped past, so the second frame starts at 64 and the painted
    // strip at 128.
    const Case cases[] = {
        {"YES and NO read as 0", "<frameset cols=50%,* border=5>" + frame("YES") + frame("NO"), {}},
        {"no attribute and 1",
         "<frameset cols=50%,* border=5>" + frame("") + frame("0"),
         {{98, 0, 5, 50, true}}},
        {"rows", "<frameset rows=10,*>" + frame("1") + frame("1"), {{0, 10, 201, 6, false}}},
        {"a border left white moves the next one",
         "<frameset cols=*,*,* border=4>" + frame("0") + frame("0") + frame("1"),
         {{128, 0, 4, 50, true}}},
        {"outer edges are never painted",
         "<frameset cols=*,* border=4>" + frame("1") + frame("1"),
         {{98, 0, 4, 50, true}}},
        {"a nested frameset's edge",
         "<frameset cols=*,* border=6><frameset rows=*,*>" + frame("1") + frame("1") + "</frameset>"
             + frame("0"),
         {{0, 22, 97, 6, false}, {97, 0, 6, 50, true}}},
        {"a frameset that says no",
         "<frameset cols=*,* frameborder=no border=5>" + frame("") + frame("1"),
         {}},
        {"no border width", "<frameset cols=*,* border=0>" + frame("1") + frame("1"), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(raisedBorders(frameTreeOfPage(c.page), 201, 50), c.expected);
    }
}

// An empty entry between commas reads as a relative 0, while an empty list or a trailing comma
// adds nothing. "2. 5%" reads as 2.5 percent. Text that is not a number, a negative number and a
// fraction with a leading dot each give 0 pixels. A number too large to read gives a relative 0.
TEST(LayoutFrames, ParsesListsOfLengths)
{
    struct Case
    {
        const char *text;
        std::vector<FrameLength> expected;
    };
    const Case cases[] = {
        {"50%,*", {{Unit::Percent, 50}, {Unit::Relative, 0}}},
        {"", {}},
        {",", {}},
        {" 10 , 20 % , 3* ,", {{Unit::Pixels, 10}, {Unit::Percent, 20}, {Unit::Relative, 3}}},
        {"1,,2", {{Unit::Pixels, 1}, {Unit::Relative, 0}, {Unit::Pixels, 2}}},
        {"1.5*,2. 5%", {{Unit::Relative, 1.5}, {Unit::Percent, 2.5}}},
        {"abc,-5,.5*", {{Unit::Pixels, 0}, {Unit::Pixels, 0}, {Unit::Pixels, 0}}},
        {"99999999999,7px", {{Unit::Relative, 0}, {Unit::Pixels, 7}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseFrameLengths(c.text), c.expected);
    }
}

// Only a leading integer is read, after blanks and an optional sign. No digits, or a value too
// large for an int, give 0. The layout then treats a negative width as 1, as the negative-BORDER
// case shows.
TEST(LayoutFrames, ReadsBorderWidthsLeniently)
{
    struct Case
    {
        const char *text;
        int expected;
    };
    const Case cases[] = {
        {"5", 5},
        {" 7px", 7},
        {"+3", 3},
        {"-2", -2},
        {"abc", 0},
        {"", 0},
        {"99999999999", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseFrameBorderWidth(c.text), c.expected);
    }
}

// Lays out the tree built from the design itself, without writing a page. A fresh design has no
// frameset and so no frames. After a column split, and a row split of the second cell, the three
// frames sit as a border of 5 would put them: 795 split into 397 and 398 across, and 595 split
// into 297 and 298 down.
TEST(LayoutFrames, LaysOutTheDesignsOwnPage)
{
    mosaica::testing::FakeDesktop desktop;
    Document doc = mosaica::testing::startedDocument();
    EXPECT_EQ(layoutFrames(frameTreeOfDesign(doc), 800, 600), std::vector<FrameRect> {});
    SplitCell(doc, desktop, ColumnSplit);
    doc.selectedCell = 1;
    SplitCell(doc, desktop, RowSplit);
    const Document before = doc;
    const std::vector<FrameRect> exampleOne {{"Frame1", "xxxxx.htm", 0, 0, 397, 600},
                                             {"Frame2", "xxxxx.htm", 402, 0, 398, 297},
                                             {"Frame3", "xxxxx.htm", 402, 302, 398, 298}};
    EXPECT_EQ(layoutFrames(frameTreeOfDesign(doc), 800, 600), exampleOne);
    // Laying out must leave the design unchanged.
    EXPECT_EQ(doc, before);

    // Borders cleared and a fixed width: the fixed frameset has no BORDER and takes 6.
    doc.Borderbox = 0;
    doc.CellAttributes[0][SlotFixedWidth] = "290";
    doc.CellAttributes[2][SlotName] = "main";
    doc.CellAttributes[2][SlotUrl] = "news.htm";
    // The outer columns take 290 and, after the default 6, 504. The inner rows, with no border,
    // split 600 into 300 and 300. The third cell's own name and source replace the defaults.
    const std::vector<FrameRect> fixedWidth {{"Frame1", "xxxxx.htm", 0, 0, 290, 600},
                                             {"Frame2", "xxxxx.htm", 296, 0, 504, 300},
                                             {"main", "news.htm", 296, 300, 504, 300}};
    EXPECT_EQ(layoutFrames(frameTreeOfDesign(doc), 800, 600), fixedWidth);
}
