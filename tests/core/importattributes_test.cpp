/*
 * Tests how the import carries a frameset page's values into a design and back out again.
 * `carried` splits a page, then runs `carryFrameAttributes`, which fills each cell's entry in
 * `CellAttributes` and adds report lines. `carryBorders` sets the design's `Borderbox` from a
 * parsed frameset. The later tests run the whole `importFramesetPage`. They then write the page
 * again with `generate` and compare the result with the page that was read, so a value passes only
 * if it survives both directions.
 */
#include "export/htmlexport.h"
#include "import/frameimport.h"
#include "import/importattributes.h"
#include "import/importshape.h"
#include "import/pagetext.h"
#include "layout/framepage.h"
#include "model/split.h"
#include "support/importstages.h"
#include "support/layouts.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mosaica;
using mosaica::testing::startedDocument;

namespace {

// Takes the document by value, so `BuildHtmlDocument` writes `htmlText` into a copy and the
// caller's design stays unchanged.
std::string generate(Document doc)
{
    BuildHtmlDocument(doc);
    return doc.htmlText;
}

/** The design of a page's frameset with the frames' values carried, and the report's lines. */
struct Carried
{
    // The design after carrying, with cell 0 holding the first frame's values.
    Document doc;
    // Starts empty, so a test that compares the whole vector catches any extra, missing or
    // reordered line.
    std::vector<std::string> report;
};

// The split is only EXPECTed, so a failed split still reaches `carryFrameAttributes` and shows its
// report instead of stopping the test.
Carried carried(const std::string &html)
{
    mosaica::testing::SplitPage split = mosaica::testing::splitPage(html);
    EXPECT_TRUE(split.split);
    // Only the document is moved out; the split's page, shape, text and envelope stay in place for
    // the call below.
    Carried result {std::move(split.doc), {}};
    carryFrameAttributes(result.doc,
                         *split.page.frameset,
                         split.shape,
                         split.text,
                         split.page.mosaicaEnvelope,
                         result.report);
    return result;
}

} // namespace

// Each value of the first of two frames, as its cell keeps it and as the report tells what changed.
TEST(CarryFrameAttributes, KeepsWhatASpecFileCanHold)
{
    // Appended after each case's frame, so every page has two columns and the case's frame is
    // always frame 1, kept in cell 0.
    const std::string other = "<frame src=b name=b></frameset>";
    struct Case
    {
        const char *name;
        std::string frame;
        Slot slot;
        std::string value;
        std::vector<std::string> report;
    };
    // For example, "010" is stored as "10" with no report, while "5px" is stored as "5" and the
    // report says so. SCROLLING yes or ON gives "1", no or noscroll gives "2", and auto gives "0".
    // FRAMEBORDER no gives "1" and yes gives "0". An unnamed frame gets "Frame1-2" because frame 2
    // already uses "Frame1". A value that is left out stores an empty string.
    const Case cases[] = {
        {"SRC and NAME", "<frame src=a.htm name=main>", SlotUrl, "a.htm", {}},
        {"SRC holding a semicolon",
         "<frame src=\"a.htm;s=1\" name=a>",
         SlotUrl,
         "",
         {"SRC of frame 1 was left out: it holds a \";\", which a spec file cannot store.",
          "The page gives frame 1 no SRC, so browsers show it empty; the page Mosaica writes "
          "gives it the placeholder xxxxx.htm, a page that does not exist."}},
        {"NAME holding a line break",
         "<frame src=a name=\"a&#10;b\">",
         SlotName,
         "",
         {"NAME of frame 1 was left out: it holds a line break, which a spec file cannot store.",
          "The page gives frame 1 no NAME; the page Mosaica writes names it Frame1."}},
        {"no NAME, and a placeholder the page uses",
         "<frame src=a><frame src=c name=Frame1>",
         SlotName,
         "Frame1-2",
         {"The page gives frame 1 no NAME; the page Mosaica writes names it Frame1-2."}},
        {"MARGINWIDTH with leading zeros",
         "<frame src=a name=a marginwidth=010>",
         SlotMarginWidth,
         "10",
         {}},
        {"MARGINHEIGHT in px",
         "<frame src=a name=a marginheight=5px>",
         SlotMarginHeight,
         "5",
         {"MARGINHEIGHT of frame 1 was read as 5 from \"5px\"."}},
        {"MARGINWIDTH without a number",
         "<frame src=a name=a marginwidth=px>",
         SlotMarginWidth,
         "",
         {"MARGINWIDTH of frame 1 was left out: \"px\" is no number of pixels."}},
        {"zero margins",
         "<frame src=a name=a marginwidth=0 marginheight=0>",
         SlotMarginWidth,
         "0",
         {"Frame 1 has MARGINWIDTH and MARGINHEIGHT 0, which the page Mosaica writes leaves out: "
          "browsers give the frame their default margin of 8 pixels instead."}},
        {"NORESIZE", "<frame src=a name=a noresize>", SlotNoResize, "1", {}},
        {"SCROLLING=yes", "<frame src=a name=a scrolling=yes>", SlotScrolling, "1", {}},
        {"SCROLLING=on", "<frame src=a name=a scrolling=ON>", SlotScrolling, "1", {}},
        {"SCROLLING=no", "<frame src=a name=a scrolling=no>", SlotScrolling, "2", {}},
        {"SCROLLING=noscroll", "<frame src=a name=a scrolling=noscroll>", SlotScrolling, "2", {}},
        {"SCROLLING=auto", "<frame src=a name=a scrolling=auto>", SlotScrolling, "0", {}},
        {"SCROLLING=auto before two blanks, as for a choice never made",
         "<frame src=a name=a scrolling=auto  frameborder=yes>",
         SlotScrolling,
         "",
         {}},
        {"SCROLLING of no known value",
         "<frame src=a name=a scrolling=maybe>",
         SlotScrolling,
         "",
         {"SCROLLING of frame 1 was left out: \"maybe\" is none of yes, no and auto."}},
        {"FRAMEBORDER=no", "<frame src=a name=a frameborder=no>", SlotFrameBorder, "1", {}},
        {"FRAMEBORDER=yes", "<frame src=a name=a frameborder=yes>", SlotFrameBorder, "0", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The case's frame sits between the opening two-column frameset and `other`.
        const Carried result = carried("<frameset cols=\"*,*\">" + c.frame + other);
        EXPECT_EQ(result.doc.CellAttributes[0][c.slot], c.value);
        EXPECT_EQ(result.report, c.report);
    }
}

// A frame without FRAMEBORDER shows its frameset's; the design keeps it on the frame.
TEST(CarryFrameAttributes, AFrameKeepsTheFramesetsFrameBorder)
{
    // The first frame has no FRAMEBORDER and gets the frameset's no, stored as "1"; the second
    // frame's own yes, stored as "0", wins over the frameset.
    const Carried result = carried("<frameset cols=\"*,*\" frameborder=no><frame src=a name=a>"
                                   "<frame src=b name=b frameborder=yes></frameset>");
    EXPECT_EQ(result.doc.CellAttributes[0][SlotFrameBorder], "1");
    EXPECT_EQ(result.doc.CellAttributes[1][SlotFrameBorder], "0");
}

// The first BORDER found decides, even in a nested frameset; only without one does FRAMEBORDER=no
// give 0. No attributes give 1, border=3 gives 1, and border=0 gives 0.
TEST(CarryBorders, TakesTheFirstBorderElseFrameBorder)
{
    struct Case
    {
        const char *html;
        int borders;
    };
    const Case cases[] = {
        {"<frameset cols=\"*,*\"><frame><frame></frameset>", 1},
        {"<frameset cols=\"*,*\" border=0><frame><frame></frameset>", 0},
        {"<frameset cols=\"*,*\" border=3><frame><frame></frameset>", 1},
        {"<frameset cols=\"*,*\" frameborder=no><frame><frame></frameset>", 0},
        {"<frameset cols=\"*,*\" frameborder=no border=5><frame><frame></frameset>", 1},
        {"<frameset cols=\"*,*\"><frame><frameset border=0><frame></frameset></frameset>", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.html);
        Document doc = startedDocument();
        // Set to a value no case expects, so each case shows that `carryBorders` overwrites it.
        doc.Borderbox = 7;
        // Every case's page holds a frameset, so dereferencing it is safe.
        carryBorders(doc, *parseFramesetPage(c.html, nullptr).frameset);
        EXPECT_EQ(doc.Borderbox, c.borders);
    }
}

// Values typed beyond ASCII are written in ASCII forms; the import reads them back as typed, and
// beside older single-byte values too.
TEST(CarryFrameAttributes, ValuesBeyondAsciiComeBackAsTyped)
{
    struct Case
    {
        const char *name;
        std::string url;
        std::string frameName;
        std::string otherName;
    };
    // "with escapes typed" checks that a typed %20, "?", "&", "#" and quotes come back as typed,
    // not decoded. In "beside Windows-1252", the other frame's name is a single byte that is not
    // UTF-8 and must also survive.
    const Case cases[] = {
        {"Chinese", "\xE9\xA6\x96\xE9\xA0\x81.htm", "\xE9\xA6\x96\xE9\xA0\x81", "b"},
        {"with escapes typed", "a%20\xC3\xBC.htm?q=1&r=\xC3\xBC#\xC3\xBC", "a&b \"\xC3\xBC\"", "b"},
        {"beside Windows-1252", "\xE3\x83\x9A.htm", "men\xC3\xBC", "Men\xFC"},
        {"beyond U+FFFF", "\xF0\x9F\x98\x80.htm", "\xF0\x9F\x98\x80", "b"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cells 1 and 2 of this worked example are edited; the rest of its design stays as given.
        Document doc = mosaica::testing::workedExampleOne();
        doc.CellAttributes[1][SlotUrl] = c.url;
        doc.CellAttributes[1][SlotName] = c.frameName;
        doc.CellAttributes[2][SlotName] = c.otherName;
        const std::string page = generate(doc);
        Document imported = startedDocument();
        // ASSERT stops the case if the page does not import, since the checks after it would read
        // an empty design.
        ASSERT_TRUE(importFramesetPage(imported, page).imported);
        EXPECT_EQ(imported.CellAttributes[1][SlotUrl], c.url);
        EXPECT_EQ(imported.CellAttributes[1][SlotName], c.frameName);
        EXPECT_EQ(imported.CellAttributes[2][SlotName], c.otherName);
        // The page written from the imported design must match the first page byte for byte.
        EXPECT_EQ(generate(imported), page);
    }
}

// Pages in other encodings give their values as UTF-8, which the page Mosaica writes carries in
// ASCII; only a query beyond ASCII is sent differently, and the report says so.
TEST(CarryFrameAttributes, ValuesOfPagesInOtherEncodings)
{
    struct Case
    {
        const char *name;
        std::string html;
        std::string url;
        std::string frameName;
        // The expected start of the tag that `BuildFrameTag` writes for cell 0: SRC as percent
        // escapes and NAME as hexadecimal character references.
        std::string written;
        // Only the Shift_JIS query is reported; the query on the UTF-8 page is already UTF-8, so
        // it is sent the same way.
        bool queryReported;
    };
    const Case cases[] = {
        {"Big5",
         "<meta charset=big5><frameset cols=\"50%,*\" border=5>"
         "<frame src=\"\xAD\xBA\xAD\xB6.htm\" name=\"\xAD\xBA\xAD\xB6\"><frame src=b name=b>",
         "\xE9\xA6\x96\xE9\xA0\x81.htm",
         "\xE9\xA6\x96\xE9\xA0\x81",
         "<FRAME SRC=%E9%A6%96%E9%A0%81.htm NAME=\"&#x9996;&#x9801;\"",
         false},
        {"Shift_JIS with a query",
         "<meta charset=shift_jis><frameset cols=\"50%,*\" border=5>"
         "<frame src=\"a.htm?q=\x83\x79\" name=\"\x83\x79\"><frame src=b name=b>",
         "a.htm?q=\xE3\x83\x9A",
         "\xE3\x83\x9A",
         "<FRAME SRC=\"a.htm?q=%E3%83%9A\" NAME=\"&#x30DA;\"",
         true},
        {"UTF-8 with a query",
         "<meta charset=utf-8><frameset cols=\"50%,*\" border=5>"
         "<frame src=\"a.htm?q=\xC3\xBC\" name=x><frame src=b name=b>",
         "a.htm?q=\xC3\xBC",
         "x",
         "<FRAME SRC=\"a.htm?q=%C3%BC\" NAME=x",
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = startedDocument();
        const ImportResult result = importFramesetPage(doc, c.html);
        ASSERT_TRUE(result.imported);
        EXPECT_EQ(doc.CellAttributes[0][SlotUrl], c.url);
        EXPECT_EQ(doc.CellAttributes[0][SlotName], c.frameName);
        // Only the tag's start is compared, so attributes after NAME do not affect the result.
        EXPECT_EQ(BuildFrameTag(doc, 0).substr(0, c.written.size()), c.written);
        const std::string report = importReportText(result);
        // Only the presence of the phrase is checked; the full report is printed when the check
        // fails.
        EXPECT_EQ(report.find("after its \"?\"") != std::string::npos, c.queryReported) << report;
    }
}

// A page that names no encoding and is no UTF-8, such as the page of a spec file made in a code
// page, keeps the bytes of its values; one that names its encoding has its values as UTF-8.
TEST(CarryFrameAttributes, KeepsTheBytesOfAPageThatNamesNoEncoding)
{
    struct Case
    {
        const char *name;
        std::string html;
        std::string storedName;
    };
    // Without a named encoding, bytes that are not UTF-8 are stored unchanged. If one character
    // reference needs more than the code page holds, the whole value is stored as UTF-8, lone byte
    // included. A named encoding converts the lone byte to its two-byte UTF-8 form.
    const Case cases[] = {
        {"no encoding named",
         "<frameset cols=\"50%,*\"><frame name=\"caf\xE9 \x80\"><frame>",
         "caf\xE9 \x80"},
        {"a character the code page lacks stays UTF-8",
         "<frameset cols=\"50%,*\"><frame name=\"\xE9&#x4E2D;\"><frame>",
         "\xC3\xA9\xE4\xB8\xAD"},
        {"named encoding",
         "<meta charset=windows-1252><frameset cols=\"50%,*\">"
         "<frame name=\"caf\xE9\"><frame>",
         "caf\xC3\xA9"},
        {"valid UTF-8",
         "<frameset cols=\"50%,*\"><frame name=\"caf\xC3\xA9\"><frame>",
         "caf\xC3\xA9"},
        {"named encoding, the frames with SRC and the frameset with BORDER",
         "<meta charset=windows-1252><frameset cols=\"50%,*\" border=5>"
         "<frame src=a name=\"caf\xE9\"><frame src=b name=b>",
         "caf\xC3\xA9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = startedDocument();
        ASSERT_TRUE(importFramesetPage(doc, c.html).imported);
        EXPECT_EQ(doc.CellAttributes[0][SlotName], c.storedName);
    }
}
