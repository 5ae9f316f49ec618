/*
 * Checks that importing an HTML frameset page into a design and generating the design again gives
 * back the page. Pages the generator writes must return byte for byte, and foreign pages must
 * settle on the page their imported design writes, so a second import changes nothing. Small
 * helpers build pages and frame lines, import into a fresh started document, generate HTML, and
 * search the import report. Further tests cover refusals, which must leave the design untouched
 * and name their cause, the 51-frame design, UTF-16 input with a lone surrogate, and golden pages
 * whose outcome text and spec files sit beside them in the test data folder.
 */
#include "export/htmlexport.h"
#include "import/frameimport.h"
#include "layout/framepage.h"
#include "model/split.h"
#include "specfile/specfile.h"
#include "support/hostilepages.h"
#include "support/layouts.h"
#include "support/randomdesigns.h"
#include "support/tempfolder.h"
#include "support/text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace mosaica;
using mosaica::testing::joinLines;
using mosaica::testing::randomDesign;
using mosaica::testing::startedDocument;

namespace {

// The document is taken by value, so BuildHtmlDocument fills htmlText on a copy. A caller's
// design, such as `one` reused by withValues below, keeps its state between calls.
std::string generate(Document doc)
{
    BuildHtmlDocument(doc);
    return doc.htmlText;
}

/** The page of a design imported into a started document. */
std::string reimported(const std::string &page, ImportResult *result = nullptr)
{
    // Every import starts from a fresh started document, so cells from an earlier case cannot leak
    // into this one.
    Document doc = startedDocument();
    const ImportResult outcome = importFramesetPage(doc, page);
    // The outcome is copied out before the refusal check, so callers also see the report and
    // encoding of a refused page.
    if (result)
        *result = outcome;
    // A refusal comes back as text with a "refused: " prefix, so EXPECT_EQ against a page fails
    // with the reason in view, and tests can match refusals as strings.
    if (!outcome.imported)
        return "refused: " + outcome.refusal;
    return generate(doc);
}

} // namespace

namespace {

/** A FRAME line as the design writes it for a frame with only SRC and NAME set. */
std::string frame(const std::string &src, const std::string &name)
{
    // The two spaces before FRAMEBORDER are part of the expected text: the expected pages are
    // compared byte for byte, so any change in spacing here fails every case that uses this
    // helper.
    return "<FRAME SRC=" + src + " NAME=" + name + " SCROLLING=AUTO  FRAMEBORDER=YES>";
}

// Wraps the body lines in a fixed head with an empty title and a closing HTML tag, joined by
// joinLines. Expected pages for hand-built cases are assembled this way, so they share the
// generator's head and tail.
std::string page(std::vector<std::string> body)
{
    std::vector<std::string> lines {"<HTML>", "<HEAD>", "<TITLE></TITLE>", "</HEAD>"};
    lines.insert(lines.end(), body.begin(), body.end());
    lines.emplace_back("</HTML>");
    return joinLines(lines);
}

// Searches each report line for the words as a substring and stops at the first hit; an empty
// report always gives false.
bool reportMentions(const ImportResult &result, const std::string &words)
{
    for (const auto &line : result.report) {
        if (line.find(words) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

// Mosaica's pages come back byte for byte; a foreign page comes back as the page its design
// writes, also where percentages nest too deep for the design window to carry them all.
TEST(ImportRoundTrip, PagesComeBackByteForByte)
{
    // Three designs from one worked example: `two` changes cell geometry, turns the border off and
    // sets a value in each frame slot, and `three` adds a fixed height on top of `two`, so every
    // slot is written and read back.
    Document one = mosaica::testing::workedExampleOne();
    Document two = one;
    two.Thecell[1].Height = 3240;
    two.Thecell[2].Top = 3690;
    two.Thecell[2].Height = 1080;
    two.Borderbox = 0;
    auto &a = two.CellAttributes;
    a[0][SlotFixedWidth] = "290";
    a[0][SlotScrolling] = "0";
    a[1][SlotScrolling] = "0";
    a[1][SlotMarginHeight] = "10";
    a[2][SlotUrl] = "news.htm";
    a[2][SlotName] = "main";
    a[2][SlotNoResize] = "1";
    a[2][SlotScrolling] = "2";
    a[2][SlotMarginWidth] = "8";
    a[2][SlotFrameBorder] = "1";
    Document three = two;
    three.CellAttributes[2][SlotFixedHeight] = "72";
    // Values in a code page other than UTF-8, as spec files made on such systems hold them, and
    // designs that mix them with UTF-8 values.
    const auto withValues = [&one](const std::string &url, const std::string &frameName) {
        // Each call copies `one`, so the designs differ only in cell 1's URL and cell 2's name.
        Document doc = one;
        doc.CellAttributes[1][SlotUrl] = url;
        doc.CellAttributes[2][SlotName] = frameName;
        return generate(doc);
    };
    // `high` holds each byte from 0x80 to 0xFF once; used as a frame name, it checks that no
    // non-ASCII byte is dropped or re-encoded on the way through.
    std::string high;
    for (int b = 0x80; b < 256; ++b)
        high += static_cast<char>(b);
    // One row split of a started document; the next line puts two CRLF blank lines before its
    // skeleton, so the page has blank lines ahead of the frameset.
    Document blankLines = mosaica::testing::splitSteps(startedDocument(), {{0, RowSplit}});
    blankLines.framesetSkeleton = "\r\n\r\n" + blankLines.framesetSkeleton;
    // One frame line reused for every frame of the hand-built pages below; only the frameset
    // nesting and sizes vary between those cases.
    const std::string f = "<FRAME SRC=a NAME=a SCROLLING=AUTO  FRAMEBORDER=YES>";

    struct Case
    {
        const char *name;
        std::string page;
        bool mosaicas; ///< a page Mosaica writes, which comes back as it is
    };
    // Cases marked true are generator pages and must come back unchanged. The rest are foreign
    // pages whose first import may rewrite them; they carry nested 0%, 1% and 99% splits, fixed
    // sizes beside percentages and loosely quoted attributes.
    const Case cases[] = {
        {"worked example 1", generate(one), true},
        {"worked example 2", generate(two), true},
        {"worked example 2 with a fixed height", generate(three), true},
        {"windows-1252 values", withValues("\xE9t\xE9.htm", "caf\xE9"), true},
        {"every high byte", withValues("x.htm", high), true},
        {"windows-1252 beside UTF-8", withValues("caf\xC3\xA9.htm", "na\xEFve \x80"), true},
        {"blank lines before the frameset", generate(blankLines), true},
        // A percentage split in a frameset that a 0% or 100% split, or a fixed size, squeezes to
        // (almost) nothing keeps its percentage: the generator writes 0% for a frameset of no
        // extent.
        {"a 0% row holding a 50% split",
         page({"<FRAMESET ROWS= 0%,* BORDER=5>",
               "<FRAMESET ROWS= 50%,* BORDER=5>",
               f,
               f,
               "</FRAMESET>",
               f,
               "</FRAMESET>"}),
         true},
        {"a 100% column leaving a 30% split",
         page({"<FRAMESET COLS= 100%,* BORDER=0>",
               f,
               "<FRAMESET COLS= 30%,* BORDER=0>",
               f,
               f,
               "</FRAMESET>",
               "</FRAMESET>"}),
         true},
        {"a 50% column holding a 0% column that holds a 100% split",
         page({"<FRAMESET COLS= 50%,* BORDER=5>",
               "<FRAMESET COLS= 0%,* BORDER=5>",
               "<FRAMESET COLS= 100%,* BORDER=5>",
               f,
               f,
               "</FRAMESET>",
               f,
               "</FRAMESET>",
               f,
               "</FRAMESET>"}),
         true},
        {"columns beside the squeezed rows keep theirs too",
         page({"<FRAMESET ROWS= 0%,* BORDER=5>",
               "<FRAMESET COLS= 1%,* BORDER=5>",
               f,
               "<FRAMESET ROWS= 99%,* BORDER=5>",
               f,
               f,
               "</FRAMESET>",
               "</FRAMESET>",
               f,
               "</FRAMESET>"}),
         true},
        {"0% rows nested three deep",
         "<frameset rows=\"0%,*\"><frameset rows=\"0%,*\"><frameset rows=\"0%,*\">"
         "<frameset rows=\"50%,*\"><frame><frame></frameset><frame></frameset><frame></frameset>"
         "<frame></frameset>",
         false},
        {"1% rows nested three deep",
         "<frameset rows=\"1%,*\"><frameset rows=\"1%,*\"><frameset rows=\"1%,*\">"
         "<frameset rows=\"37%,*\"><frame><frame></frameset><frame></frameset><frame></frameset>"
         "<frame></frameset>",
         false},
        {"fixed rows beside percentages nested in columns",
         "<frameset rows=\"72%,*\"><frame><frameset rows=\"70,50,*\"><frame><frame>"
         "<frameset cols=\"99%,*\"><frameset rows=\"50%,*\"><frame><frame></frameset><frame>"
         "</frameset></frameset></frameset>",
         false},
        {"a fixed column wider than the window, beside percentages",
         "<frameset cols=\"5000,*\"><frameset cols=\"50%,*\"><frame><frame></frameset>"
         "<frameset cols=\"30%,*\"><frame><frame></frameset></frameset>",
         false},
        {"fixed rows that leave their rest exactly the room its percentages need",
         "<frameset rows=0,\",%\"> <frame c>\r<frameset rows=\"475,*\"border><frame>e"
         "<frameset rows='7,,*'><frame><frame ><frameset rows=%,,'><frame><frame><frame>",
         false},
        {"a pixel size that the design cannot write back in place, beside nested percentages",
         "<t><frameset rows=,30><frame><frameset rows=%,3 border=1><frame>"
         "<frameset rows=,30 border><frameset rows=,,'><frame><frame><frame>",
         false},
    };
    // A generator page must equal its own reimport. For a foreign page, only the written page has
    // to be a fixed point: importing `once` again must reproduce it exactly.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string once = reimported(c.page);
        if (c.mosaicas)
            EXPECT_EQ(once, c.page);
        else
            EXPECT_EQ(reimported(once), once);
    }
}

TEST(ImportRoundTrip, RandomDesignsComeBackByteForByte)
{
    // A fixed seed makes the 300 random designs the same on every run, and the spec text in the
    // trace lets a failing design be rebuilt by hand.
    std::mt19937 rng(20240611);
    for (int n = 0; n < 300; ++n) {
        const Document design = randomDesign(rng);
        const std::string page = generate(design);
        SCOPED_TRACE("design " + std::to_string(n) + "\n" + specFileText(design));
        ImportResult result;
        // ASSERT stops at the first failing design, so one broken design does not bury the output
        // under hundreds of failures.
        ASSERT_EQ(reimported(page, &result), page);
        // The imported design is a design of its own: saved and opened, it writes the same page.
        Document imported = startedDocument();
        // An empty refusal string is how a successful import is checked here.
        ASSERT_EQ(importFramesetPage(imported, page).refusal, "");
        Document opened = startedDocument();
        // The design is read into a reset document, so the generated page can only come from what
        // the spec text carries.
        ResetLayout(opened);
        ASSERT_EQ(readSpecText(opened, specFileText(imported)), ReadOutcome::Read);
        // The spec file written for the imported design must hold everything the page needs: read
        // back, it generates the same bytes.
        ASSERT_EQ(generate(opened), page);
    }
}

// The page of a design of one cell holds no frame; it imports back to a design of one cell, and
// so does a page of a single frame, whose SRC and NAME the design keeps though its page shows
// no frame, as the report says.
TEST(ImportRoundTrip, OneCellDesignsComeBackByteForByte)
{
    // Three one-cell designs: a plain one, one with a URL and name and no border, and one whose
    // skeleton is only blank lines.
    Document plain = startedDocument();
    Document valued = plain;
    valued.CellAttributes[0][SlotUrl] = "a.htm";
    valued.CellAttributes[0][SlotName] = "main";
    valued.Borderbox = 0;
    Document blank = plain;
    blank.framesetSkeleton = "\r\n\r\n";
    for (const Document &design : {plain, valued, blank}) {
        const std::string page = generate(design);
        SCOPED_TRACE(page);
        ImportResult result;
        EXPECT_EQ(reimported(page, &result), page);
        // A one-cell page holds no FRAME element, yet the import counts it as one frame.
        EXPECT_EQ(result.frames, 1);
        // A one-cell page of the generator's own has nothing to warn about, so the report must be
        // empty.
        EXPECT_TRUE(result.report.empty()) << importReportText(result);
        // The page as a file ends in a line break.
        EXPECT_EQ(reimported(page + "\r\n"), page);
    }

    // A single frame in a frameset with one relative row: it imports as one cell that keeps its
    // SRC and NAME, and the report warns that the written page shows no frame.
    const std::string single = "<frameset rows=\"*\"><frame src=a.htm name=main marginwidth=0>"
                               "</frameset>";
    Document doc = startedDocument();
    const ImportResult result = importFramesetPage(doc, single);
    ASSERT_TRUE(result.imported) << result.refusal;
    // lastCell is zero-based, so 0 means the design has exactly one cell.
    EXPECT_EQ(doc.lastCell, 0);
    EXPECT_EQ(doc.CellAttributes[0][SlotUrl], "a.htm");
    EXPECT_EQ(doc.CellAttributes[0][SlotName], "main");
    EXPECT_EQ(result.report,
              std::vector<std::string> {
                  "The frameset holds a single frame. The design keeps its SRC and NAME, but the "
                  "page Mosaica writes for a design of one cell has no frameset: browsers will "
                  "show no frame at all, not even this one."});
    // generate(doc) here is a one-cell page with no frameset, and it must be a fixed point of
    // import.
    EXPECT_EQ(reimported(generate(doc)), generate(doc));

    // Only the page Mosaica writes: anything more is a page without frames.
    for (const std::string &other : {std::string(PageHead) + "<P>x" + std::string(PageTail),
                                     std::string(PageHead) + " " + std::string(PageTail)}) {
        SCOPED_TRACE(other);
        // The first 9 characters are the "refused: " prefix that reimported adds, so any refusal
        // passes whatever its reason.
        EXPECT_EQ(reimported(other).substr(0, 9), "refused: ");
    }
}

// Each foreign page comes back as the page the imported design writes; `report` lists words of
// the report in order, and an empty list means the design lays the frames out as the page does.
TEST(ImportFramesetPage, HandWrittenPages)
{
    // One foreign page: its HTML, the page the imported design writes (or the refusal text), and
    // the report words expected.
    struct Case
    {
        const char *name;
        std::string html;
        std::string written;
        std::vector<std::string> report;
    };
    // Worked conversions: three `*` columns become 33% then a nested 50% split, reported as
    // approximated; `3*,*` gives 3 of 4 weight units, written as 75%. Values with a space or
    // reference stay quoted, and a quote inside a name is written as &quot;. Frames without SRC or
    // NAME get placeholders that avoid names already on the page, as with Frame2-2.
    const Case cases[] = {
        {"rows",
         "<frameset rows=\"30%,*\" border=5><frame src=a.htm name=a><frame src=b.htm name=b>",
         page({"<FRAMESET ROWS= 30%,* BORDER=5>",
               frame("a.htm", "a"),
               frame("b.htm", "b"),
               "</FRAMESET>"}),
         {}},
        {"cols, lower case and quoted in single quotes",
         "<frameset cols='75%,*' border='0'><frame src='a.htm' name='a'>"
         "<frame src='b.htm' name='b'></frameset>",
         page({"<FRAMESET COLS= 75%,* BORDER=0>",
               frame("a.htm", "a"),
               frame("b.htm", "b"),
               "</FRAMESET>"}),
         {}},
        {"rows and cols: rows of column splits",
         "<FRAMESET ROWS=\"50%,*\" COLS=\"25%,*\" BORDER=5><FRAME SRC=a NAME=a>"
         "<FRAME SRC=b NAME=b><FRAME SRC=c NAME=c><FRAME SRC=d NAME=d></FRAMESET>",
         page({"<FRAMESET ROWS= 50%,* BORDER=5>",
               "<FRAMESET COLS= 25%,* BORDER=5>",
               frame("a", "a"),
               frame("b", "b"),
               "</FRAMESET>",
               "<FRAMESET COLS= 25%,* BORDER=5>",
               frame("c", "c"),
               frame("d", "d"),
               "</FRAMESET>",
               "</FRAMESET>"}),
         {}},
        {"three relative entries",
         "<frameset cols=\"*,*,*\" border=0><frame src=a name=a><frame src=b name=b>"
         "<frame src=c name=c></frameset>",
         page({"<FRAMESET COLS= 33%,* BORDER=0>",
               frame("a", "a"),
               "<FRAMESET COLS= 50%,* BORDER=0>",
               frame("b", "b"),
               frame("c", "c"),
               "</FRAMESET>",
               "</FRAMESET>"}),
         {"approximated"}},
        {"four entries, fixed first and last",
         "<frameset rows=\"80,*,*,40\" border=0><frame src=a name=a><frame src=b name=b>"
         "<frame src=c name=c><frame src=d name=d></frameset>",
         page({"<FRAMESET ROWS=80,*>",
               frame("a", "a"),
               "<FRAMESET ROWS= 40%,* BORDER=0>",
               frame("b", "b"),
               "<FRAMESET ROWS=*,40>",
               frame("c", "c"),
               frame("d", "d"),
               "</FRAMESET>",
               "</FRAMESET>",
               "</FRAMESET>"}),
         {"approximated"}},
        {"n* weights",
         "<frameset cols=\"3*,*\" border=5><frame src=a name=a><frame src=b name=b></frameset>",
         page({"<FRAMESET COLS= 75%,* BORDER=5>", frame("a", "a"), frame("b", "b"), "</FRAMESET>"}),
         {}},
        {"nested three deep, XHTML frames, quoted values with references",
         "<?xml version=\"1.0\"?><html xmlns=\"http://www.w3.org/1999/xhtml\"><head>"
         "<title>T</title></head><frameset cols=\"20%,*\" border=\"5\">"
         "<frame src=\"menu.htm\" name=\"menu\" />"
         "<frameset rows=\"10%,*\"><frame src=\"top.htm\" name=\"top\" />"
         "<frameset cols=\"50%,*\"><frame src=\"a b.htm\" name=\"x&amp;y\" />"
         "<frame src=\"c.htm\" name='say \"hi\"' /></frameset></frameset></frameset></html>",
         page({"<FRAMESET COLS= 20%,* BORDER=5>",
               frame("menu.htm", "menu"),
               "<FRAMESET ROWS= 10%,* BORDER=5>",
               frame("top.htm", "top"),
               "<FRAMESET COLS= 50%,* BORDER=5>",
               frame("\"a b.htm\"", "\"x&amp;y\""),
               frame("c.htm", "\"say &quot;hi&quot;\""),
               "</FRAMESET>",
               "</FRAMESET>",
               "</FRAMESET>"}),
         {"title \"T\""}},
        {"frame properties",
         "<frameset cols=\"50%,*\" border=5><frame src=a name=a scrolling=no noresize "
         "marginwidth=8 marginheight=\"010\" frameborder=0>"
         "<frame src=b name=b scrolling=YES frameborder=yes></frameset>",
         page({"<FRAMESET COLS= 50%,* BORDER=5>",
               "<FRAME SRC=a NAME=a NORESIZE  SCROLLING=NO  MARGINWIDTH= 8 MARGINHEIGHT= 10 "
               "FRAMEBORDER=NO>",
               "<FRAME SRC=b NAME=b SCROLLING=YES  FRAMEBORDER=YES>",
               "</FRAMESET>"}),
         {}},
        {"frameset FRAMEBORDER reaches the frames",
         "<frameset cols=\"50%,*\" frameborder=no><frame src=a name=a><frame src=b name=b>",
         page({"<FRAMESET COLS= 50%,* BORDER=0>",
               "<FRAME SRC=a NAME=a SCROLLING=AUTO  "
               "FRAMEBORDER=NO>",
               "<FRAME SRC=b NAME=b SCROLLING=AUTO  FRAMEBORDER=NO>",
               "</FRAMESET>"}),
         {}},
        {"a head before the frameset, NOFRAMES, attributes without a slot",
         "<html><head><title>Site</title><meta charset=utf-8></head>"
         "<frameset cols=\"50%,*\" border=5 bordercolor=red framespacing=0>"
         "<frame src=a name=a title=Menu longdesc=d.htm id=m><frame src=b name=b>"
         "<noframes><body>Get a browser</body></noframes></frameset></html>",
         page({"<FRAMESET COLS= 50%,* BORDER=5>", frame("a", "a"), frame("b", "b"), "</FRAMESET>"}),
         {"BORDERCOLOR on 1 frameset and FRAMESPACING on 1 frameset",
          "ID on 1 frame, LONGDESC on 1 frame and TITLE on 1 frame",
          "NOFRAMES",
          "title \"Site\"",
          "1 META element"}},
        {"frames beyond the entries and a value holding a semicolon",
         "<frameset rows=\"50%,*\" border=5><frame src=\"a.htm;jsessionid=1\" name=a>"
         "<frame src=b name=b><frame src=c name=c></frameset>",
         page({"<FRAMESET ROWS= 50%,* BORDER=5>",
               frame("xxxxx.htm", "a"),
               frame("b", "b"),
               "</FRAMESET>"}),
         {"SRC of frame 1", "gives frame 1 no SRC", "1 frame beyond"}},
        {"zero margins, and placeholders that keep clear of the page's names",
         "<frameset cols=\"50%,*\" border=5><frame marginwidth=0 marginheight=0 name=Frame2>"
         "<frame src=b></frameset>",
         page({"<FRAMESET COLS= 50%,* BORDER=5>",
               frame("xxxxx.htm", "Frame2"),
               frame("b", "Frame2-2"),
               "</FRAMESET>"}),
         {"Frame 1 has MARGINWIDTH and MARGINHEIGHT 0",
          "gives frame 1 no SRC",
          "gives frame 2 no NAME; the page Mosaica writes names it Frame2-2."}},
        {"a border that appears",
         "<frameset cols=\"100,*\" border=0><frame src=a name=a><frame src=b name=b></frameset>",
         page({"<FRAMESET COLS=100,*>", frame("a", "a"), frame("b", "b"), "</FRAMESET>"}),
         {"a 6-pixel border now separates frame 1 from frame 2."}},
        {"body before the frameset",
         "<body><p>Welcome</p></body><frameset cols=\"50%,*\"><frame><frame></frameset>",
         "refused: Browsers drop the page's frameset because body content comes before it (a "
         "BODY tag), so there is no frame layout to import.",
         {}},
        {"no frameset at all",
         "<html><body>Hello</body></html>",
         "refused: The page has no frameset that a browser would show, so there is no frame "
         "layout to import.",
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImportResult result;
        EXPECT_EQ(reimported(c.html, &result), c.written);
        // Every expected phrase not found is collected first, so a single failure lists them all
        // along with the full report.
        std::vector<std::string> missing;
        for (const auto &words : c.report) {
            if (!reportMentions(result, words))
                missing.push_back(words);
        }
        EXPECT_TRUE(missing.empty()) << importReportText(result);
        // An empty list of words is stricter than a match: the report itself must then be empty.
        if (c.report.empty()) {
            EXPECT_TRUE(result.report.empty()) << importReportText(result);
        }
    }
}

TEST(ImportFramesetPage, RefusalsLeaveTheDesignAsItWas)
{
    // 52 relative columns with 52 frames, one over the 51-frame limit the refusal names.
    std::string many = "<frameset cols=\"";
    for (int i = 0; i < 52; ++i)
        many += i ? ",*" : "*";
    many += "\">";
    for (int i = 0; i < 52; ++i)
        many += "<frame src=f" + std::to_string(i) + ".htm>";
    std::string deeplyNested;
    // Each pass opens a frameset holding one frame and the next frameset, and none are closed,
    // giving MaxFramesetNesting + 2 levels, past the nesting limit.
    for (int i = 0; i <= MaxFramesetNesting + 1; ++i)
        deeplyNested += "<frameset cols=\"*,*\"><frame>";
    struct Case
    {
        const char *name;
        std::string html;
        std::string refusal;
        // Default limits unless a case sets its own; only the "too complex" case does.
        ReaderLimits limits = {};
    };
    ReaderLimits littleMemory;
    // A 64 MiB cap on reading memory, matching the "64 MB" in that case's refusal.
    littleMemory.memoryBytes = std::size_t {64} * 1024 * 1024;
    const Case cases[] = {
        {"52 frames", many, "The page has 52 frames, and a design holds at most 51."},
        // Counted before the design is built: building from 200,000 frames overflowed the stack.
        {"200,000 frames",
         mosaica::testing::manyFrames(200000),
         "The page's frameset holds more than 10000 frames and framesets, and a design holds at "
         "most 51 frames."},
        {"too complex",
         mosaica::testing::reconstructedFormatting(2400),
         "The page is too complex to read safely: reading it takes more than 64 MB of memory.",
         littleMemory},
        {"no frameset", "<p>Nothing here", "The page has no frameset"},
        {"frameset without frames",
         "<frameset rows=\"*,*\"></frameset>",
         "The page's frameset holds no frame"},
        {"framesets too deep",
         deeplyNested,
         "The page's framesets nest more than 500 levels deep."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The design before import is a two-column split with a URL in cell 1, so a refusal that
        // reset it to a started document would be caught.
        Document doc = mosaica::testing::splitSteps(startedDocument(), {{0, ColumnSplit}});
        doc.CellAttributes[1][SlotUrl] = "mine.htm";
        const Document before = doc;
        const ImportResult result = importFramesetPage(doc, c.html, c.limits);
        EXPECT_FALSE(result.imported);
        // A substring match, because the refusal may add text after the cause it names.
        EXPECT_NE(result.refusal.find(c.refusal), std::string::npos) << result.refusal;
        // The whole document is compared, so a refusal must leave every field as it was, not only
        // the cells.
        EXPECT_EQ(doc, before);
    }
}

// A page whose frameset browsers do not show is refused for what in the page makes it so, and a
// page whose frameset a script writes is never said to show no frames.
TEST(ImportFramesetPage, RefusalsNameTheirCause)
{
    // A valid two-frame frameset; each case puts something before it or hides it, and the refusal
    // must name that.
    const std::string frames
        = "<frameset cols=\"50%,*\"><frame src=a.htm><frame src=b.htm></frameset>";
    // The same frameset written by document.write inside a script, so the page holds it only as
    // script text.
    const std::string written = "<script>document.write('" + frames + "')</script>";
    // The shared start of refusals for body content before the frameset; each case appends its
    // cause in parentheses.
    const std::string dropped = "Browsers drop the page's frameset because body content comes "
                                "before it ";
    const std::string none = "The page has no frameset that a browser would show, so there is no "
                             "frame layout to import.";
    const std::string scripted = "The page's frameset is written by a script (document.write): "
                                 "browsers run the script and show its frames, but Mosaica runs no "
                                 "script and finds no frame layout to import.";
    struct Case
    {
        const char *name;
        std::string html;
        std::string refusal;
    };
    const Case cases[] = {
        {"text",
         "Welcome\n<p>to our site" + frames,
         dropped + "(the text \"Welcome\"), so there is no frame layout to import."},
        {"a BODY tag",
         "<body></body>" + frames,
         dropped + "(a BODY tag), so there is no frame layout to import."},
        {"a table after a head",
         "<head><title>T</title></head><table></table>" + frames,
         dropped + "(a TABLE element), so there is no frame layout to import."},
        {"a visible input",
         "<input>" + frames,
         dropped + "(an INPUT element), so there is no frame layout to import."},
        {"an ASP template",
         "<%@ Page Language=\"C#\" %>\r\n<html><head></head>" + frames + "</html>",
         "The page begins with a server's code (the text \"<%@ Page Language=\"C#\" %>\"), which "
         "the server runs before browsers see the page; read as it is, browsers show that code as "
         "text and drop the frameset. Import the page as the server sends it."},
        {"a script in the head writes the frameset",
         "<html><head>" + written + "</head></html>",
         scripted},
        {"a script after a BODY tag writes it",
         "<html><body>" + written,
         dropped + "(a BODY tag), so there is no frame layout to import."},
        {"an encoding browsers refuse",
         "<meta charset=iso-2022-kr>" + frames,
         "The page names an encoding that browsers refuse to read (ISO-2022-KR, ISO-2022-CN or "
         "HZ-GB-2312), so they show a single replacement character instead of the page: there "
         "is no frame layout to import."},
        {"no frameset", "<p>Nothing here", none},
        {"a frameset in a comment, an attribute and a title",
         "<!-- <frameset> --><title><frameset></title><p title='<frameset>'>x",
         none},
        {"a script that only mentions one", "<script>var s = '<frameset>';</script><p>x", none},
    };
    // Unlike the previous test, the refusal must match exactly, so the cause's wording is checked
    // too.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = startedDocument();
        const Document before = doc;
        const ImportResult result = importFramesetPage(doc, c.html);
        EXPECT_FALSE(result.imported);
        EXPECT_EQ(result.refusal, c.refusal);
        EXPECT_EQ(doc, before);
    }
}

TEST(ImportFramesetPage, FiftyOneFramesMakeAFullDesign)
{
    // 51 relative rows with 51 named frames, exactly the design's limit, against the 52 refused
    // above.
    std::string html = "<frameset rows=\"*";
    for (int i = 1; i < 51; ++i)
        html += ",*";
    html += "\">";
    for (int i = 0; i < 51; ++i)
        html += "<frame name=f" + std::to_string(i) + ">";
    Document doc = startedDocument();
    const ImportResult result = importFramesetPage(doc, html);
    ASSERT_TRUE(result.imported) << result.refusal;
    // lastCell is zero-based, so 50 means 51 cells.
    EXPECT_EQ(doc.lastCell, 50);
    EXPECT_EQ(result.frames, 51);
    // The design is one the user can go on editing, and save.
    EXPECT_EQ(doc.dirty, 1);
    EXPECT_FALSE(doc.hasCurrentFile);
    EXPECT_FALSE(doc.undoEnabled);
    // No spec-file problem means the design can be saved as it stands.
    EXPECT_TRUE(specFileProblem(doc).empty());
}

namespace {

/** UTF-8 text as UTF-16 with its byte order mark, a lone lead surrogate put where "@" stands. */
std::string utf16WithLoneSurrogate(const std::string &ascii, bool bigEndian)
{
    // The byte order mark picks the order: FE FF for big-endian, FF FE for little-endian.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : ascii) {
        // Each ASCII character becomes a 16-bit unit with a zero high byte, and "@" becomes
        // 0xD800, a lead surrogate with no trail; for example, "a" is 61 00 and "@" is 00 D8 in
        // little-endian order.
        const char high = c == '@' ? '\xD8' : '\0';
        const char low = c == '@' ? '\0' : c;
        bytes += bigEndian ? std::string {high, low} : std::string {low, high};
    }
    return bytes;
}

} // namespace

// A lone surrogate costs one character, not the rest of the page.
TEST(ImportFramesetPage, ALoneSurrogateInAUtf16PageCostsOneCharacter)
{
    // Three frames, with the lone surrogate in the first frame's name, so later frames show
    // whether decoding goes on past it.
    const std::string html = "<frameset cols=\"*,*,*\"><frame src=a.htm name=\"x@y\">"
                             "<frame src=b.htm name=b><frame src=c.htm name=c></frameset>";
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "UTF-16BE" : "UTF-16LE");
        Document doc = startedDocument();
        const ImportResult result
            = importFramesetPage(doc, utf16WithLoneSurrogate(html, bigEndian));
        ASSERT_TRUE(result.imported) << result.refusal;
        EXPECT_EQ(result.frames, 3);
        // The encoding the import reports follows the byte order mark.
        EXPECT_EQ(result.encoding, bigEndian ? "UTF-16BE" : "UTF-16LE");
        // The lone surrogate decodes to a single U+FFFD, whose UTF-8 form is EF BF BD, between "x"
        // and "y".
        EXPECT_EQ(doc.CellAttributes[0][SlotName], "x\xEF\xBF\xBDy");
        // Frames after the bad character still import with their SRC, so only that one character
        // is lost.
        EXPECT_EQ(doc.CellAttributes[1][SlotUrl], "b.htm");
        EXPECT_EQ(doc.CellAttributes[2][SlotUrl], "c.htm");
    }
}

namespace {

std::string fileBytes(const std::filesystem::path &path)
{
    // Read in binary so CRLF line ends reach the import and the comparisons unchanged; a file that
    // is not there reads as empty.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/** How an import ended, as tests/data/import/NAME.txt holds it. */
std::string outcomeText(const ImportResult &result)
{
    // A refused page is written as its encoding line followed by the refusal text, each ending in
    // a line break.
    if (!result.imported)
        return "refused, read as " + result.encoding + ":\n" + result.refusal + "\n";
    // An imported page shows its frame count and encoding, with ", approximated" only when the
    // import had to approximate sizes.
    std::string text = "imported " + std::to_string(result.frames) + " frames, read as "
        + result.encoding + (result.approximated ? ", approximated" : "") + "\n";
    // The report is appended only when it has lines, so a clean import is a single line.
    if (!result.report.empty())
        text += importReportText(result) + "\n";
    return text;
}

} // namespace

// Each page of tests/data/import (the import fuzzer's seeds too) imports as NAME.txt says, into
// the design of NAME.spc; a refused page has no NAME.spc.
TEST(ImportFramesetPage, GoldenPages)
{
    // The data folder comes from the MOSAICA_TEST_DATA build definition.
    const std::filesystem::path folder = std::filesystem::path(MOSAICA_TEST_DATA) / "import";
    std::vector<std::filesystem::path> pages;
    // Only .htm files are pages; the .txt and .spc files beside them are the expected outcomes.
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".htm")
            pages.push_back(entry.path());
    }
    // Sorted so pages run in the same order on every system and failures come out in a stable
    // order.
    std::sort(pages.begin(), pages.end());
    // An empty or misplaced folder would otherwise pass with nothing tested.
    ASSERT_FALSE(pages.empty());
    for (const auto &page : pages) {
        SCOPED_TRACE(page.filename().string());
        Document doc = startedDocument();
        const ImportResult result = importFramesetPage(doc, fileBytes(page));
        // The outcome and design files share the page's stem, with only the extension swapped.
        const auto outcome = std::filesystem::path(page).replace_extension(".txt");
        const auto design = std::filesystem::path(page).replace_extension(".spc");
        EXPECT_EQ(outcomeText(result), fileBytes(outcome));
        // An imported page's spec text must match NAME.spc byte for byte; a refused page must have
        // no NAME.spc at all.
        if (result.imported)
            EXPECT_EQ(specFileText(doc), fileBytes(design));
        else
            EXPECT_FALSE(std::filesystem::exists(design));
    }
}
