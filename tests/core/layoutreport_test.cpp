/*
 * Tests the layout report in four parts: parsing viewport sizes such as 800x600, writing frame
 * rectangles as a JSON list with one object per line, and repairing names into well-formed UTF-8.
 * It also tests the warnings designWarnings gives for a named version of the first worked example,
 * and the marks frameMarks reads from a page's frameset tree. Every warning case also checks that
 * the document is left exactly as it was.
 */
#include "layout/layoutreport.h"
#include "model/split.h"
#include "support/fakedesktop.h"
#include "support/layouts.h"
#include "text/encoding.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace mosaica;

// Only two positive whole numbers joined by x or X are accepted; a width of 100000 passes and
// 100001 fails. Signs, blanks, fractions, a missing or third part, and a number too long to hold
// all give nullopt.
TEST(LayoutReport, ReadsViewportSizes)
{
    struct Case
    {
        const char *text;
        std::optional<ViewportSize> expected;
    };
    const Case cases[] = {
        {"800x600", ViewportSize {800, 600}},
        {"1X1", ViewportSize {1, 1}},
        {"100000x3", ViewportSize {100000, 3}},
        {"100001x3", std::nullopt},
        {"0x600", std::nullopt},
        {"800x", std::nullopt},
        {"x600", std::nullopt},
        {"800", std::nullopt},
        {"-800x600", std::nullopt},
        {"800 x600", std::nullopt},
        {"80.5x600", std::nullopt},
        {"99999999999999x1", std::nullopt},
        {"800x600x2", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseViewportSize(c.text), c.expected);
    }
}

TEST(LayoutReport, WritesOneJsonObjectPerLine)
{
    // An empty list still produces brackets and a trailing newline.
    EXPECT_EQ(frameRectsJson({}), "[]\n");
    const std::vector<FrameRect> rects {
        {"a\"b\\c", "x\ty.htm", 0, 0, 10, 20},
        {"caf\xE9 \x80", "\xC3\xA9t\xC3\xA9.htm", 15, 0, 0, 20},
    };
    // Objects are separated by a comma and newline, with no comma after the last.
    EXPECT_EQ(frameRectsJson(rects),
              "[\n"
              "{\"name\": \"a\\\"b\\\\c\", \"src\": \"x\\u0009y.htm\", \"left\": 0, \"top\": 0, "
              "\"width\": 10, \"height\": 20},\n"
              "{\"name\": \"caf\xC3\xA9 \xE2\x82\xAC\", \"src\": \"\xC3\xA9t\xC3\xA9.htm\", "
              "\"left\": 15, \"top\": 0, \"width\": 0, \"height\": 20}\n"
              "]\n");
}

// JSON must be UTF-8: only well-formed sequences pass as they are; every other byte is read as
// Windows-1252, and the bytes that code page leaves open become the replacement character.
TEST(LayoutReport, JsonNamesAreAlwaysWellFormedUtf8)
{
    struct Case
    {
        const char *name;
        std::string bytes;
        std::string json;
    };
    const Case cases[] = {
        {"four-byte character", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"overlong slash", "\xE0\x80\xAF", "\xC3\xA0\xE2\x82\xAC\xC2\xAF"},
        {"overlong two-byte form", "\xC1\xBF", "\xC3\x81\xC2\xBF"},
        {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xEF\xBF\xBD\xE2\x82\xAC\xE2\x82\xAC"},
        {"cut at the end", "a\xC3", "a\xC3\x83"},
        {"open byte", "\x81", "\xEF\xBF\xBD"},
    };
    // Each name is written alone into a one-rectangle list, and the whole output must then pass
    // isUtf8, so no bad sequence reaches the JSON. A sequence cut off at the end is read byte by
    // byte like any other invalid one.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string json = frameRectsJson({{c.bytes, "", 0, 0, 1, 1}});
        EXPECT_EQ(json,
                  "[\n{\"name\": \"" + c.json
                      + "\", \"src\": \"\", \"left\": 0, \"top\": 0, \"width\": 1, "
                        "\"height\": 1}\n]\n");
        EXPECT_TRUE(isUtf8(json));
    }
}

namespace {

/** Worked example 1's layout (cell 0 beside cells 1 over 2) with names and sources set. */
Document namedDesign()
{
    // Builds the layout through SplitCell on a FakeDesktop, as a user would. Cell 1 is selected
    // before the row split so that the right column becomes cells 1 and 2.
    mosaica::testing::FakeDesktop desktop;
    Document doc = mosaica::testing::startedDocument();
    SplitCell(doc, desktop, ColumnSplit);
    doc.selectedCell = 1;
    SplitCell(doc, desktop, RowSplit);
    const char *names[] = {"menu", "top", "main"};
    for (int i = 0; i < 3; ++i) {
        doc.CellAttributes[i][SlotName] = names[i];
        doc.CellAttributes[i][SlotUrl] = std::string(names[i]) + ".htm";
        // FRAMEBORDER=NO, which every browser reads alike.
        doc.CellAttributes[i][SlotFrameBorder] = "1";
    }
    return doc;
}

} // namespace

// Each case changes the named design once and compares the full list of warnings in order; an
// empty list means no warning is expected.
TEST(LayoutReport, WarnsAboutWhatGoesWrongInTheBrowser)
{
    struct Case
    {
        const char *name;
        std::function<void(Document &)> change;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a finished design", [](Document &) {}, {}},
        {"placeholder source",
         [](Document &doc) { doc.CellAttributes[1][SlotUrl].clear(); },
         {"Frame \"top\" still has the placeholder source xxxxx.htm."}},
        {"repeated name",
         [](Document &doc) {
             // Cell 2 already holds main, so three frames share the name.
             doc.CellAttributes[0][SlotName] = "main";
             doc.CellAttributes[1][SlotName] = "main";
         },
         {"3 frames share the name \"main\", so a link can reach only one of them."}},
        {"names no link can target",
         [](Document &doc) {
             // _Top is refused, while 2nd here and _main in the next case are accepted, so not
             // every leading underscore or digit is rejected.
             doc.CellAttributes[0][SlotName] = "_Top";
             doc.CellAttributes[1][SlotName] = "2nd";
         },
         {"Frame \"_Top\" has a name browsers keep for themselves, so no link can open a page in "
          "it."}},
        {"names any link can target",
         [](Document &doc) {
             doc.CellAttributes[0][SlotName] = "2nd";
             doc.CellAttributes[1][SlotName] = "_main";
             // A name holding non-ASCII UTF-8 bytes is accepted.
             doc.CellAttributes[2][SlotName] = "men\xC3\xBC";
         },
         {}},
        {"name read from quotes",
         [](Document &doc) { doc.CellAttributes[2][SlotName] = " main"; },
         {"Frame \" main\" has blanks at the ends of its name, so only a link whose target has the "
          "same blanks can open a page in it."}},
        {"fixed size leaves no room",
         [](Document &doc) { doc.CellAttributes[0][SlotFixedWidth] = "700"; },
         {"Frame \"top\" gets no room at 640x480 (it would be 0x237 pixels): the fixed sizes take "
          "it "
          "all.",
          "Frame \"main\" gets no room at 640x480 (it would be 0x238 pixels): the fixed sizes take "
          "it all.",
          "The outermost frameset has a fixed size, so browsers draw their default 6-pixel border "
          "there, not the 5-pixel one Borders sets."}},
        {"a split of 0%",
         [](Document &doc) { doc.Thecell[0].Width = 0; },
         {"Frame \"menu\" gets no room at 640x480 (it would be 0x480 pixels): its column is sized "
          "0%."}},
        {"a split of 100% inside",
         [](Document &doc) {
             // Giving cell 2's height to cell 1 and moving cell 2 to the bottom edge with height 0
             // keeps the cells filling the rectangle, but makes the row split 100% and 0%.
             doc.Thecell[1].Height += doc.Thecell[2].Height;
             doc.Thecell[2].Top += doc.Thecell[2].Height;
             doc.Thecell[2].Height = 0;
         },
         {"Frame \"main\" gets no room at 640x480 (it would be 318x0 pixels): the row beside it "
          "is sized 100%."}},
        {"not split",
         [](Document &doc) { doc = mosaica::testing::startedDocument(); },
         {"The design is not split, so its page holds no frameset and browsers show an empty "
          "page."}},
        {"fixed size that fits",
         [](Document &doc) { doc.CellAttributes[2][SlotFixedHeight] = "200"; },
         {}},
        {"Borders cleared with a fixed outermost frameset",
         [](Document &doc) {
             // With Borders cleared, a fixed outermost frameset still gets the browser's own
             // border, which is a different warning from the one with Borders set.
             doc.Borderbox = 0;
             doc.CellAttributes[0][SlotFixedWidth] = "200";
         },
         {"Borders is cleared, but the outermost frameset has a fixed size, so browsers draw their "
          "default 6-pixel border there."}},
        {"Borders cleared, nothing fixed", [](Document &doc) { doc.Borderbox = 0; }, {}},
        {"Borders set with a fixed outermost frameset",
         [](Document &doc) { doc.CellAttributes[0][SlotFixedWidth] = "200"; },
         {"The outermost frameset has a fixed size, so browsers draw their default 6-pixel border "
          "there, not the 5-pixel one Borders sets."}},
        {"Frame Border set where the frames leave gaps",
         [](Document &doc) {
             // A value of 0 on cell 0 and an empty value on cell 2 both count as FRAMEBORDER=YES,
             // which gives the count of 2 in the warning.
             doc.CellAttributes[0][SlotFrameBorder] = "0";
             doc.CellAttributes[2][SlotFrameBorder].clear();
         },
         {"2 frames have FRAMEBORDER=YES, which browsers based on Chromium read as no 3-D border: "
          "they leave white gaps between the frames where other browsers draw 3-D borders."}},
        {"Frame Border set where the frames leave no gaps",
         [](Document &doc) {
             // With Borders cleared, the same FRAMEBORDER=YES value gives no warning.
             doc.Borderbox = 0;
             doc.CellAttributes[0][SlotFrameBorder] = "0";
         },
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = namedDesign();
        c.change(doc);
        // The copy taken before the call shows that designWarnings only reads the document.
        const Document before = doc;
        EXPECT_EQ(designWarnings(doc), c.expected);
        EXPECT_EQ(doc, before);
    }
}

TEST(LayoutReport, MarksFixedAndNoResizeFrames)
{
    // Frame a sits in the 200-pixel column, b carries NORESIZE, c and d lie inside the 40-pixel
    // row, and e, a third child of the two-column frameset, gets no mark. Frames are listed in
    // document order, and an empty tree gives an empty list.
    const FrameNode tree = frameTreeOfPage(
        "<FRAMESET COLS=200,*><FRAME NAME=a><FRAMESET ROWS=*,40><FRAME NAME=b NORESIZE>"
        "<FRAMESET COLS=50%,*><FRAME NAME=c><FRAME NAME=d></FRAMESET></FRAMESET><FRAME NAME=e>");
    const std::vector<FrameMarks> expected {{true, false, false},
                                            {false, false, true},
                                            {false, true, false},
                                            {false, true, false},
                                            {false, false, false}};
    EXPECT_EQ(frameMarks(tree), expected);
    EXPECT_EQ(frameMarks(FrameNode {}), std::vector<FrameMarks> {});
}
