#include "export/htmlexport.h"
#include "import/frameimport.h"
#include "import/pagetext.h"
#include "layout/framepage.h"
#include "model/split.h"
#include "specfile/specfile.h"
#include "support/hostilepages.h"
#include "support/layouts.h"
#include "support/randomdesigns.h"
#include "support/tempfolder.h"
#include "support/text.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace mosaica;
using mosaica::testing::joinLines;
using mosaica::testing::randomDesign;
using mosaica::testing::startedDocument;

namespace {

std::string generate(Document doc)
{
    BuildHtmlDocument(doc);
    return doc.htmlText;
}

/** The page of a design imported into a started document. */
std::string reimported(const std::string &page, ImportResult *result = nullptr)
{
    Document doc = startedDocument();
    const ImportResult outcome = importFramesetPage(doc, page);
    if (result)
        *result = outcome;
    if (!outcome.imported)
        return "refused: " + outcome.refusal;
    return generate(doc);
}

} // namespace

TEST(ImportRoundTrip, WorkedExamplesComeBackByteForByte)
{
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

    for (const Document &doc : {one, two, three}) {
        const std::string page = generate(doc);
        SCOPED_TRACE(page);
        EXPECT_EQ(reimported(page), page);
    }
}

TEST(ImportRoundTrip, RandomDesignsComeBackByteForByte)
{
    std::mt19937 rng(20240611);
    for (int n = 0; n < 300; ++n) {
        const Document design = randomDesign(rng);
        const std::string page = generate(design);
        SCOPED_TRACE("design " + std::to_string(n) + "\n" + specFileText(design));
        ImportResult result;
        ASSERT_EQ(reimported(page, &result), page);
        // The imported design is a design of its own: saved and opened, it writes the same page.
        Document imported = startedDocument();
        ASSERT_EQ(importFramesetPage(imported, page).refusal, "");
        Document opened = startedDocument();
        ResetLayout(opened);
        ASSERT_EQ(readSpecText(opened, specFileText(imported)), ReadOutcome::Read);
        ASSERT_EQ(generate(opened), page);
    }
}

// The page of a design of one cell holds no frame; it imports back to a design of one cell, and
// so does a page of a single frame, whose SRC and NAME the design keeps though its page shows
// no frame, as the report says.
TEST(ImportRoundTrip, OneCellDesignsComeBackByteForByte)
{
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
        EXPECT_EQ(result.frames, 1);
        EXPECT_TRUE(result.report.empty()) << importReportText(result);
        // The page as a file ends in a line break.
        EXPECT_EQ(reimported(page + "\r\n"), page);
    }

    const std::string single = "<frameset rows=\"*\"><frame src=a.htm name=main marginwidth=0>"
                               "</frameset>";
    Document doc = startedDocument();
    const ImportResult result = importFramesetPage(doc, single);
    ASSERT_TRUE(result.imported) << result.refusal;
    EXPECT_EQ(doc.lastCell, 0);
    EXPECT_EQ(doc.CellAttributes[0][SlotUrl], "a.htm");
    EXPECT_EQ(doc.CellAttributes[0][SlotName], "main");
    EXPECT_EQ(result.report,
              std::vector<std::string> {
                  "The frameset holds a single frame. The design keeps its SRC and NAME, but the "
                  "page Mosaica writes for a design of one cell has no frameset: browsers will "
                  "show no frame at all, not even this one."});
    EXPECT_EQ(reimported(generate(doc)), generate(doc));

    // Only the page Mosaica writes: anything more is a page without frames.
    for (const std::string &other : {std::string(PageHead) + "<P>x" + std::string(PageTail),
                                     std::string(PageHead) + " " + std::string(PageTail)}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(reimported(other).substr(0, 9), "refused: ");
    }
}

// Values in a code page other than UTF-8, as spec files made on such systems hold them, and
// designs that mix them with UTF-8 values, write pages that come back byte for byte.
TEST(ImportRoundTrip, EightBitValuesComeBackByteForByte)
{
    std::string high;
    for (int b = 0x80; b < 256; ++b)
        high += static_cast<char>(b);
    struct Case
    {
        const char *name;
        std::string url;
        std::string frameName;
    };
    const Case cases[] = {
        {"windows-1252", "\xE9t\xE9.htm", "caf\xE9"},
        {"every high byte", "x.htm", high},
        {"beside UTF-8", "caf\xC3\xA9.htm", "na\xEFve \x80"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = mosaica::testing::workedExampleOne();
        doc.CellAttributes[1][SlotUrl] = c.url;
        doc.CellAttributes[2][SlotName] = c.frameName;
        const std::string page = generate(doc);
        EXPECT_EQ(reimported(page), page);
    }
}

// Values typed beyond ASCII are written in ASCII forms; the import reads them back as typed, and
// beside older single-byte values too.
TEST(ImportRoundTrip, ValuesBeyondAsciiComeBackAsTyped)
{
    struct Case
    {
        const char *name;
        std::string url;
        std::string frameName;
        std::string otherName;
    };
    const Case cases[] = {
        {"Chinese", "\xE9\xA6\x96\xE9\xA0\x81.htm", "\xE9\xA6\x96\xE9\xA0\x81", "b"},
        {"with escapes typed", "a%20\xC3\xBC.htm?q=1&r=\xC3\xBC#\xC3\xBC", "a&b \"\xC3\xBC\"", "b"},
        {"beside Windows-1252", "\xE3\x83\x9A.htm", "men\xC3\xBC", "Men\xFC"},
        {"beyond U+FFFF", "\xF0\x9F\x98\x80.htm", "\xF0\x9F\x98\x80", "b"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = mosaica::testing::workedExampleOne();
        doc.CellAttributes[1][SlotUrl] = c.url;
        doc.CellAttributes[1][SlotName] = c.frameName;
        doc.CellAttributes[2][SlotName] = c.otherName;
        const std::string page = generate(doc);
        Document imported = startedDocument();
        ASSERT_TRUE(importFramesetPage(imported, page).imported);
        EXPECT_EQ(imported.CellAttributes[1][SlotUrl], c.url);
        EXPECT_EQ(imported.CellAttributes[1][SlotName], c.frameName);
        EXPECT_EQ(imported.CellAttributes[2][SlotName], c.otherName);
        EXPECT_EQ(generate(imported), page);
    }
}

// Pages in other encodings give their values as UTF-8, which the page Mosaica writes carries in
// ASCII; only a query beyond ASCII is sent differently, and the report says so.
TEST(ImportFramesetPage, ValuesOfPagesInOtherEncodings)
{
    struct Case
    {
        const char *name;
        std::string html;
        std::string url;
        std::string frameName;
        std::string written;
        bool queryReported;
    };
    const Case cases[] = {
        {"Big5", "<meta charset=big5><frameset cols=\"50%,*\" border=5>"
                 "<frame src=\"\xAD\xBA\xAD\xB6.htm\" name=\"\xAD\xBA\xAD\xB6\"><frame src=b name=b>",
         "\xE9\xA6\x96\xE9\xA0\x81.htm", "\xE9\xA6\x96\xE9\xA0\x81",
         "<FRAME SRC=%E9%A6%96%E9%A0%81.htm NAME=\"&#x9996;&#x9801;\"", false},
        {"Shift_JIS with a query", "<meta charset=shift_jis><frameset cols=\"50%,*\" border=5>"
                 "<frame src=\"a.htm?q=\x83\x79\" name=\"\x83\x79\"><frame src=b name=b>",
         "a.htm?q=\xE3\x83\x9A", "\xE3\x83\x9A",
         "<FRAME SRC=\"a.htm?q=%E3%83%9A\" NAME=\"&#x30DA;\"", true},
        {"UTF-8 with a query", "<meta charset=utf-8><frameset cols=\"50%,*\" border=5>"
                 "<frame src=\"a.htm?q=\xC3\xBC\" name=x><frame src=b name=b>",
         "a.htm?q=\xC3\xBC", "x", "<FRAME SRC=\"a.htm?q=%C3%BC\" NAME=x", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = startedDocument();
        const ImportResult result = importFramesetPage(doc, c.html);
        ASSERT_TRUE(result.imported);
        EXPECT_EQ(doc.CellAttributes[0][SlotUrl], c.url);
        EXPECT_EQ(doc.CellAttributes[0][SlotName], c.frameName);
        EXPECT_EQ(BuildFrameTag(doc, 0).substr(0, c.written.size()), c.written);
        const std::string report = importReportText(result);
        EXPECT_EQ(report.find("after its \"?\"") != std::string::npos, c.queryReported) << report;
    }
}

TEST(ImportRoundTrip, BlankLinesBeforeTheFramesetComeBack)
{
    Document doc = mosaica::testing::splitSteps(startedDocument(), {{0, RowSplit}});
    doc.framesetSkeleton = "\r\n\r\n" + doc.framesetSkeleton;
    const std::string page = generate(doc);
    EXPECT_EQ(reimported(page), page);
}

namespace {

/** A FRAME line as the design writes it for a frame with only SRC and NAME set. */
std::string frame(const std::string &src, const std::string &name)
{
    return "<FRAME SRC=" + src + " NAME=" + name + " SCROLLING=AUTO  FRAMEBORDER=YES>";
}

std::string page(std::vector<std::string> body)
{
    std::vector<std::string> lines {"<HTML>", "<HEAD>", "<TITLE></TITLE>", "</HEAD>"};
    lines.insert(lines.end(), body.begin(), body.end());
    lines.push_back("</HTML>");
    return joinLines(lines);
}

bool reportMentions(const ImportResult &result, const std::string &words)
{
    for (const auto &line : result.report) {
        if (line.find(words) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

// A percentage split in a frameset that a 0% or 100% split, or a fixed size, squeezes to (almost)
// nothing keeps its percentage: the generator writes 0% for a frameset of no extent.
TEST(ImportRoundTrip, PercentagesInSqueezedFramesetsComeBack)
{
    const std::string f = "<FRAME SRC=a NAME=a SCROLLING=AUTO  FRAMEBORDER=YES>";
    struct Case
    {
        const char *name;
        std::vector<std::string> body;
    };
    const Case cases[] = {
        {"a 0% row holding a 50% split",
         {"<FRAMESET ROWS= 0%,* BORDER=5>", "<FRAMESET ROWS= 50%,* BORDER=5>", f, f,
          "</FRAMESET>", f, "</FRAMESET>"}},
        {"a 100% column leaving a 30% split",
         {"<FRAMESET COLS= 100%,* BORDER=0>", f, "<FRAMESET COLS= 30%,* BORDER=0>", f, f,
          "</FRAMESET>", "</FRAMESET>"}},
        {"a 50% column holding a 0% column that holds a 100% split",
         {"<FRAMESET COLS= 50%,* BORDER=5>", "<FRAMESET COLS= 0%,* BORDER=5>",
          "<FRAMESET COLS= 100%,* BORDER=5>", f, f, "</FRAMESET>", f, "</FRAMESET>", f,
          "</FRAMESET>"}},
        {"columns beside the squeezed rows keep theirs too",
         {"<FRAMESET ROWS= 0%,* BORDER=5>", "<FRAMESET COLS= 1%,* BORDER=5>", f,
          "<FRAMESET ROWS= 99%,* BORDER=5>", f, f, "</FRAMESET>", "</FRAMESET>", f,
          "</FRAMESET>"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string written = page(c.body);
        EXPECT_EQ(reimported(written), written);
    }
}

// Whatever an import makes of a foreign page, the page the design writes comes back byte for
// byte, also where percentages nest too deep for the design window to carry them all.
TEST(ImportRoundTrip, ImportedPagesComeBackByteForByte)
{
    const char *const pages[] = {
        "<frameset rows=\"0%,*\"><frameset rows=\"0%,*\"><frameset rows=\"0%,*\">"
        "<frameset rows=\"50%,*\"><frame><frame></frameset><frame></frameset><frame></frameset>"
        "<frame></frameset>",
        "<frameset rows=\"1%,*\"><frameset rows=\"1%,*\"><frameset rows=\"1%,*\">"
        "<frameset rows=\"37%,*\"><frame><frame></frameset><frame></frameset><frame></frameset>"
        "<frame></frameset>",
        "<frameset rows=\"72%,*\"><frame><frameset rows=\"70,50,*\"><frame><frame>"
        "<frameset cols=\"99%,*\"><frameset rows=\"50%,*\"><frame><frame></frameset><frame>"
        "</frameset></frameset></frameset>",
        "<frameset cols=\"5000,*\"><frameset cols=\"50%,*\"><frame><frame></frameset>"
        "<frameset cols=\"30%,*\"><frame><frame></frameset></frameset>",
        // Fixed rows that leave their rest exactly the room its percentages need.
        "<frameset rows=0,\",%\"> <frame c>\r<frameset rows=\"475,*\"border><frame>e"
        "<frameset rows='7,,*'><frame><frame ><frameset rows=%,,'><frame><frame><frame>",
        // A pixel size that the design cannot write back in place, beside nested percentages.
        "<t><frameset rows=,30><frame><frameset rows=%,3 border=1><frame>"
        "<frameset rows=,30 border><frameset rows=,,'><frame><frame><frame>",
    };
    for (const char *html : pages) {
        SCOPED_TRACE(html);
        const std::string once = reimported(html);
        EXPECT_EQ(reimported(once), once);
    }
}

// Each foreign page comes back as the page the imported design writes; `report` lists words of
// the report in order, and an empty list means the design lays the frames out as the page does.
TEST(ImportFramesetPage, HandWrittenPages)
{
    struct Case
    {
        const char *name;
        std::string html;
        std::string written;
        std::vector<std::string> report;
    };
    const Case cases[] = {
        {"rows",
         "<frameset rows=\"30%,*\" border=5><frame src=a.htm name=a><frame src=b.htm name=b>",
         page({"<FRAMESET ROWS= 30%,* BORDER=5>", frame("a.htm", "a"), frame("b.htm", "b"),
               "</FRAMESET>"}),
         {}},
        {"cols, lower case and quoted in single quotes",
         "<frameset cols='75%,*' border='0'><frame src='a.htm' name='a'>"
         "<frame src='b.htm' name='b'></frameset>",
         page({"<FRAMESET COLS= 75%,* BORDER=0>", frame("a.htm", "a"), frame("b.htm", "b"),
               "</FRAMESET>"}),
         {}},
        {"rows and cols: rows of column splits",
         "<FRAMESET ROWS=\"50%,*\" COLS=\"25%,*\" BORDER=5><FRAME SRC=a NAME=a>"
         "<FRAME SRC=b NAME=b><FRAME SRC=c NAME=c><FRAME SRC=d NAME=d></FRAMESET>",
         page({"<FRAMESET ROWS= 50%,* BORDER=5>", "<FRAMESET COLS= 25%,* BORDER=5>",
               frame("a", "a"), frame("b", "b"), "</FRAMESET>", "<FRAMESET COLS= 25%,* BORDER=5>",
               frame("c", "c"), frame("d", "d"), "</FRAMESET>", "</FRAMESET>"}),
         {}},
        {"three relative entries",
         "<frameset cols=\"*,*,*\" border=0><frame src=a name=a><frame src=b name=b>"
         "<frame src=c name=c></frameset>",
         page({"<FRAMESET COLS= 33%,* BORDER=0>", frame("a", "a"),
               "<FRAMESET COLS= 50%,* BORDER=0>", frame("b", "b"), frame("c", "c"),
               "</FRAMESET>", "</FRAMESET>"}),
         {"approximated"}},
        {"four entries, fixed first and last",
         "<frameset rows=\"80,*,*,40\" border=0><frame src=a name=a><frame src=b name=b>"
         "<frame src=c name=c><frame src=d name=d></frameset>",
         page({"<FRAMESET ROWS=80,*>", frame("a", "a"), "<FRAMESET ROWS= 40%,* BORDER=0>",
               frame("b", "b"), "<FRAMESET ROWS=*,40>", frame("c", "c"), frame("d", "d"),
               "</FRAMESET>", "</FRAMESET>", "</FRAMESET>"}),
         {"approximated"}},
        {"n* weights",
         "<frameset cols=\"3*,*\" border=5><frame src=a name=a><frame src=b name=b></frameset>",
         page({"<FRAMESET COLS= 75%,* BORDER=5>", frame("a", "a"), frame("b", "b"),
               "</FRAMESET>"}),
         {}},
        {"nested three deep, XHTML frames, quoted values with references",
         "<?xml version=\"1.0\"?><html xmlns=\"http://www.w3.org/1999/xhtml\"><head>"
         "<title>T</title></head><frameset cols=\"20%,*\" border=\"5\">"
         "<frame src=\"menu.htm\" name=\"menu\" />"
         "<frameset rows=\"10%,*\"><frame src=\"top.htm\" name=\"top\" />"
         "<frameset cols=\"50%,*\"><frame src=\"a b.htm\" name=\"x&amp;y\" />"
         "<frame src=\"c.htm\" name='say \"hi\"' /></frameset></frameset></frameset></html>",
         page({"<FRAMESET COLS= 20%,* BORDER=5>", frame("menu.htm", "menu"),
               "<FRAMESET ROWS= 10%,* BORDER=5>", frame("top.htm", "top"),
               "<FRAMESET COLS= 50%,* BORDER=5>", frame("\"a b.htm\"", "\"x&amp;y\""),
               frame("c.htm", "\"say &quot;hi&quot;\""), "</FRAMESET>", "</FRAMESET>",
               "</FRAMESET>"}),
         {"title \"T\""}},
        {"frame properties",
         "<frameset cols=\"50%,*\" border=5><frame src=a name=a scrolling=no noresize "
         "marginwidth=8 marginheight=\"010\" frameborder=0>"
         "<frame src=b name=b scrolling=YES frameborder=yes></frameset>",
         page({"<FRAMESET COLS= 50%,* BORDER=5>",
               "<FRAME SRC=a NAME=a NORESIZE  SCROLLING=NO  MARGINWIDTH= 8 MARGINHEIGHT= 10 "
               "FRAMEBORDER=NO>",
               "<FRAME SRC=b NAME=b SCROLLING=YES  FRAMEBORDER=YES>", "</FRAMESET>"}),
         {}},
        {"frameset FRAMEBORDER reaches the frames",
         "<frameset cols=\"50%,*\" frameborder=no><frame src=a name=a><frame src=b name=b>",
         page({"<FRAMESET COLS= 50%,* BORDER=0>", "<FRAME SRC=a NAME=a SCROLLING=AUTO  "
               "FRAMEBORDER=NO>", "<FRAME SRC=b NAME=b SCROLLING=AUTO  FRAMEBORDER=NO>",
               "</FRAMESET>"}),
         {}},
        {"a head before the frameset, NOFRAMES, attributes without a slot",
         "<html><head><title>Site</title><meta charset=utf-8></head>"
         "<frameset cols=\"50%,*\" border=5 bordercolor=red framespacing=0>"
         "<frame src=a name=a title=Menu longdesc=d.htm id=m><frame src=b name=b>"
         "<noframes><body>Get a browser</body></noframes></frameset></html>",
         page({"<FRAMESET COLS= 50%,* BORDER=5>", frame("a", "a"), frame("b", "b"),
               "</FRAMESET>"}),
         {"BORDERCOLOR on 1 frameset and FRAMESPACING on 1 frameset",
          "ID on 1 frame, LONGDESC on 1 frame and TITLE on 1 frame", "NOFRAMES", "title \"Site\"",
          "1 META element"}},
        {"frames beyond the entries and a value holding a semicolon",
         "<frameset rows=\"50%,*\" border=5><frame src=\"a.htm;jsessionid=1\" name=a>"
         "<frame src=b name=b><frame src=c name=c></frameset>",
         page({"<FRAMESET ROWS= 50%,* BORDER=5>", frame("xxxxx.htm", "a"), frame("b", "b"),
               "</FRAMESET>"}),
         {"SRC of frame 1", "gives frame 1 no SRC", "1 frame beyond"}},
        {"zero margins, and placeholders that keep clear of the page's names",
         "<frameset cols=\"50%,*\" border=5><frame marginwidth=0 marginheight=0 name=Frame2>"
         "<frame src=b></frameset>",
         page({"<FRAMESET COLS= 50%,* BORDER=5>", frame("xxxxx.htm", "Frame2"),
               frame("b", "Frame2-2"), "</FRAMESET>"}),
         {"Frame 1 has MARGINWIDTH and MARGINHEIGHT 0", "gives frame 1 no SRC",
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
        {"no frameset at all", "<html><body>Hello</body></html>",
         "refused: The page has no frameset that a browser would show, so there is no frame "
         "layout to import.",
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImportResult result;
        EXPECT_EQ(reimported(c.html, &result), c.written);
        std::vector<std::string> missing;
        for (const auto &words : c.report) {
            if (!reportMentions(result, words))
                missing.push_back(words);
        }
        EXPECT_TRUE(missing.empty()) << importReportText(result);
        if (c.report.empty()) {
            EXPECT_TRUE(result.report.empty()) << importReportText(result);
        }
    }
}

TEST(ImportFramesetPage, RefusalsLeaveTheDesignAsItWas)
{
    std::string many = "<frameset cols=\"" ;
    for (int i = 0; i < 52; ++i)
        many += i ? ",*" : "*";
    many += "\">";
    for (int i = 0; i < 52; ++i)
        many += "<frame src=f" + std::to_string(i) + ".htm>";
    std::string deeplyNested;
    for (int i = 0; i <= MaxFramesetNesting + 1; ++i)
        deeplyNested += "<frameset cols=\"*,*\"><frame>";
    struct Case
    {
        const char *name;
        std::string html;
        std::string refusal;
        ReaderLimits limits = {};
    };
    ReaderLimits littleMemory;
    littleMemory.memoryBytes = std::size_t {64} * 1024 * 1024;
    const Case cases[] = {
        {"52 frames", many, "The page has 52 frames, and a design holds at most 51."},
        // Counted before the design is built: building from 200,000 frames overflowed the stack.
        {"200,000 frames", mosaica::testing::manyFrames(200000),
         "The page's frameset holds more than 10000 frames and framesets, and a design holds at "
         "most 51 frames."},
        {"too complex", mosaica::testing::reconstructedFormatting(2400),
         "The page is too complex to read safely: reading it takes more than 64 MB of memory.",
         littleMemory},
        {"no frameset", "<p>Nothing here", "The page has no frameset"},
        {"frameset without frames", "<frameset rows=\"*,*\"></frameset>",
         "The page's frameset holds no frame"},
        {"framesets too deep", deeplyNested,
         "The page's framesets nest more than 500 levels deep."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = mosaica::testing::splitSteps(startedDocument(), {{0, ColumnSplit}});
        doc.CellAttributes[1][SlotUrl] = "mine.htm";
        const Document before = doc;
        const ImportResult result = importFramesetPage(doc, c.html, c.limits);
        EXPECT_FALSE(result.imported);
        EXPECT_NE(result.refusal.find(c.refusal), std::string::npos) << result.refusal;
        EXPECT_EQ(doc, before);
    }
}

// A page whose frameset browsers do not show is refused for what in the page makes it so, and a
// page whose frameset a script writes is never said to show no frames.
TEST(ImportFramesetPage, RefusalsNameTheirCause)
{
    const std::string frames = "<frameset cols=\"50%,*\"><frame src=a.htm><frame src=b.htm></frameset>";
    const std::string written = "<script>document.write('" + frames + "')</script>";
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
        {"text", "Welcome\n<p>to our site" + frames,
         dropped + "(the text \"Welcome\"), so there is no frame layout to import."},
        {"a BODY tag", "<body></body>" + frames,
         dropped + "(a BODY tag), so there is no frame layout to import."},
        {"a table after a head", "<head><title>T</title></head><table></table>" + frames,
         dropped + "(a TABLE element), so there is no frame layout to import."},
        {"a visible input", "<input>" + frames,
         dropped + "(an INPUT element), so there is no frame layout to import."},
        {"an ASP template",
         "<%@ Page Language=\"C#\" %>\r\n<html><head></head>" + frames + "</html>",
         "The page begins with a server's code (the text \"<%@ Page Language=\"C#\" %>\"), which "
         "the server runs before browsers see the page; read as it is, browsers show that code as "
         "text and drop the frameset. Import the page as the server sends it."},
        {"a script in the head writes the frameset", "<html><head>" + written + "</head></html>",
         scripted},
        {"a script after a BODY tag writes it", "<html><body>" + written,
         dropped + "(a BODY tag), so there is no frame layout to import."},
        {"an encoding browsers refuse", "<meta charset=iso-2022-kr>" + frames,
         "The page names an encoding that browsers refuse to read (ISO-2022-KR, ISO-2022-CN or "
         "HZ-GB-2312), so they show a single replacement character instead of the page: there "
         "is no frame layout to import."},
        {"no frameset", "<p>Nothing here", none},
        {"a frameset in a comment, an attribute and a title",
         "<!-- <frameset> --><title><frameset></title><p title='<frameset>'>x", none},
        {"a script that only mentions one", "<script>var s = '<frameset>';</script><p>x", none},
    };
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

// However much a page holds, the report stays a few lines per kind, each of a readable length,
// in the terminal and in the designer's box alike.
TEST(ImportFramesetPage, TheReportIsBoundedWhateverThePageHolds)
{
    std::string manyFrames = "<frameset rows=\"" + mosaica::testing::repeated("*,", 50) + "*\">";
    for (int i = 0; i < 51; ++i)
        manyFrames += "<frame src=\"a" + std::to_string(i)
            + ".htm;x\" marginwidth=0 marginheight=5px scrolling=maybe>";
    const std::string longText = mosaica::testing::repeated("\xC3\xA9", 50000);
    struct Case
    {
        const char *name;
        std::string html;
        std::vector<std::string> mentions;
    };
    const Case cases[] = {
        // 100,000 attributes take the reader more than its processor time; the report's bound is
        // the same for these.
        {"a frame of 20,000 attributes", mosaica::testing::frameWithAttributes(20000),
         {"A1 on 1 frame, A10 on 1 frame", "and 19992 other attributes."}},
        {"51 frames, each with four values left out or changed", manyFrames,
         {"SRC of frame 3 was left out", "MARGINHEIGHT of frame 3 was read as 5",
          "SCROLLING of frame 3 was left out", "Frame 3 has MARGINWIDTH 0",
          "The same goes for 48 more frames.", "frames 1, 2, 3, 4, 5, 6, 7, 8 and 43 more no NAME",
          "names them Frame1, Frame2, Frame3, Frame4, Frame5, Frame6, Frame7, Frame8 and 43 more."}},
        {"long texts", "<title>" + longText + "</title><frameset cols=\"*,*\"><frame "
             + std::string(10000, 'n') + "=1 scrolling=\"" + longText + "\"><frame>",
         {"The title \"" + longText.substr(0, 60) + "\xE2\x80\xA6\" was left out",
          "SCROLLING of frame 1 was left out: \"" + longText.substr(0, 60) + "\xE2\x80\xA6\"",
          std::string(60, 'N') + "\xE2\x80\xA6 on 1 frame"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = startedDocument();
        const ImportResult result = importFramesetPage(doc, c.html);
        ASSERT_TRUE(result.imported) << result.refusal;
        const std::string report = importReportText(result);
        EXPECT_LE(result.report.size(), 24u) << report;
        EXPECT_LE(report.size(), 4000u) << report.substr(0, 4000);
        for (const auto &words : c.mentions)
            EXPECT_TRUE(reportMentions(result, words)) << words << "\n" << report.substr(0, 4000);
    }
}

// The imported cells tile the whole design window, as the frames tile the browser's.
TEST(ImportFramesetPage, TheCellsFillTheDesignWindow)
{
    const char *const pages[] = {
        "<frameset cols=\"50%,*\"><frame><frame></frameset>",
        "<frameset rows=\"100,*\"><frame><frame></frameset>",
        "<frameset rows=\"*,2*\" cols=\"30%,*,40\"><frame><frame><frame><frame><frame><frame>"
        "</frameset>",
    };
    Document empty = startedDocument();
    ResetLayout(empty);
    const Cell &window = empty.Thecell[0];
    for (const char *html : pages) {
        SCOPED_TRACE(html);
        Document doc = startedDocument();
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

TEST(ImportFramesetPage, FiftyOneFramesMakeAFullDesign)
{
    std::string html = "<frameset rows=\"*";
    for (int i = 1; i < 51; ++i)
        html += ",*";
    html += "\">";
    for (int i = 0; i < 51; ++i)
        html += "<frame name=f" + std::to_string(i) + ">";
    Document doc = startedDocument();
    const ImportResult result = importFramesetPage(doc, html);
    ASSERT_TRUE(result.imported) << result.refusal;
    EXPECT_EQ(doc.lastCell, 50);
    EXPECT_EQ(result.frames, 51);
    // The design is one the user can go on editing, and save.
    EXPECT_EQ(doc.dirty, 1);
    EXPECT_FALSE(doc.hasCurrentFile);
    EXPECT_FALSE(doc.undoEnabled);
    EXPECT_TRUE(specFileProblem(doc).empty());
}

TEST(DecodePage, ReadsTheEncodingAsBrowsersDo)
{
    struct Case
    {
        const char *name;
        std::string bytes;
        std::string text;
        std::string encoding;
        bool guessed = false;
    };
    const Case cases[] = {
        {"UTF-8 byte order mark", "\xEF\xBB\xBFn\xC3\xA9", "n\xC3\xA9", "UTF-8"},
        {"UTF-16LE byte order mark", std::string("\xFF\xFEn\0\xE9\0", 6), "n\xC3\xA9",
         "UTF-16LE"},
        {"no declaration, not UTF-8", "caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC",
         "windows-1252", true},
        {"no declaration, valid UTF-8", "caf\xC3\xA9", "caf\xC3\xA9", "UTF-8", true},
        {"meta charset", "<meta charset=\"big5\">\xA4\xA4", "<meta charset=\"big5\">\xE4\xB8\xAD",
         "Big5"},
        {"meta http-equiv", "<META HTTP-EQUIV=Content-Type CONTENT='text/html; charset=GB2312'>"
                            "\xD6\xD0",
         "<META HTTP-EQUIV=Content-Type CONTENT='text/html; charset=GB2312'>\xE4\xB8\xAD", "GBK"},
        {"content without http-equiv is no declaration",
         "<meta content=\"text/html; charset=big5\">\xE9", "<meta content=\"text/html; "
                                                           "charset=big5\">\xC3\xA9",
         "windows-1252", true},
        {"declaration in a comment is none", "<!-- <meta charset=big5> -->\xE9",
         "<!-- <meta charset=big5> -->\xC3\xA9", "windows-1252", true},
        {"declaration beyond 1024 bytes is none",
         std::string(1030, ' ') + "<meta charset=big5>\xE9",
         std::string(1030, ' ') + "<meta charset=big5>\xC3\xA9", "windows-1252", true},
        {"Shift_JIS", "<meta charset=shift_jis>\x93\xFA", "<meta charset=shift_jis>\xE6\x97\xA5",
         "Shift_JIS"},
        {"a byte the encoding lacks", "<meta charset=utf-8>a\xFF", "<meta charset=utf-8>a\xEF\xBF\xBD",
         "UTF-8"},
        // Labels browsers do not know name no encoding, and the scan goes on.
        {"utf-32 is no label", "<meta charset=utf-32><frameset>", "<meta charset=utf-32><frameset>",
         "UTF-8", true},
        {"ebcdic-us is no label", "<meta charset=ebcdic-us>\xE9", "<meta charset=ebcdic-us>\xC3\xA9",
         "windows-1252", true},
        {"an unknown label, then a known one", "<meta charset=bogus><meta charset=big5>\xA4\xA4",
         "<meta charset=bogus><meta charset=big5>\xE4\xB8\xAD", "Big5"},
        {"an unknown charset hides the content's",
         "<meta charset=bogus http-equiv=content-type content='text/html; charset=big5'>\xE9",
         "<meta charset=bogus http-equiv=content-type content='text/html; charset=big5'>\xC3\xA9",
         "windows-1252", true},
        {"a label with blanks around it", "<meta charset=\" Latin1\t\">\xE9",
         "<meta charset=\" Latin1\t\">\xC3\xA9", "windows-1252"},
        {"a UTF-16 label in the page's own bytes", "<meta charset=ucs-2>a", "<meta charset=ucs-2>a",
         "UTF-8"},
        {"x-user-defined", "<meta charset=x-user-defined>\x80",
         "<meta charset=x-user-defined>\xE2\x82\xAC", "windows-1252"},
        {"an encoding browsers refuse to read", "<meta charset=iso-2022-kr><frameset>",
         "\xEF\xBF\xBD", "replacement"},
        {"a single-byte encoding", "<meta http-equiv=content-type content='charset=koi8-r'>\xC1",
         "<meta http-equiv=content-type content='charset=koi8-r'>\xD0\xB0", "KOI8-R"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PageText text = decodePage(c.bytes);
        EXPECT_EQ(text.utf8, c.text);
        EXPECT_EQ(text.encoding, c.encoding);
        EXPECT_EQ(text.guessed, c.guessed);
    }
}

namespace {

/** UTF-8 text as UTF-16 with its byte order mark, a lone lead surrogate put where "@" stands. */
std::string utf16WithLoneSurrogate(const std::string &ascii, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : ascii) {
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
    const std::string html = "<frameset cols=\"*,*,*\"><frame src=a.htm name=\"x@y\">"
                             "<frame src=b.htm name=b><frame src=c.htm name=c></frameset>";
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "UTF-16BE" : "UTF-16LE");
        Document doc = startedDocument();
        const ImportResult result = importFramesetPage(doc, utf16WithLoneSurrogate(html, bigEndian));
        ASSERT_TRUE(result.imported) << result.refusal;
        EXPECT_EQ(result.frames, 3);
        EXPECT_EQ(result.encoding, bigEndian ? "UTF-16BE" : "UTF-16LE");
        EXPECT_EQ(doc.CellAttributes[0][SlotName], "x\xEF\xBF\xBDy");
        EXPECT_EQ(doc.CellAttributes[1][SlotUrl], "b.htm");
        EXPECT_EQ(doc.CellAttributes[2][SlotUrl], "c.htm");
    }
}

TEST(EncodeWindows1252, GivesBackTheBytesOfTheDecoding)
{
    std::string every;
    for (int b = 1; b < 256; ++b)
        every += static_cast<char>(b);
    every += '\xFF'; // not UTF-8, so read as windows-1252
    const PageText text = decodePage(every);
    ASSERT_EQ(text.encoding, "windows-1252");
    EXPECT_EQ(encodeWindows1252(text.utf8), every);
    // Characters without a byte in the code page, and text that is no UTF-8.
    for (const std::string utf8 : {"\xE4\xB8\xAD", "a\xC2\x80", "\xE9"}) {
        SCOPED_TRACE(utf8);
        EXPECT_EQ(encodeWindows1252(utf8), std::nullopt);
    }
}

// A page that names no encoding and is no UTF-8, such as the page of a spec file made in a code
// page, keeps the bytes of its values; one that names its encoding has its values as UTF-8.
TEST(ImportFramesetPage, KeepsTheBytesOfAPageThatNamesNoEncoding)
{
    struct Case
    {
        const char *name;
        std::string html;
        std::string storedName;
    };
    const Case cases[] = {
        {"no encoding named", "<frameset cols=\"50%,*\"><frame name=\"caf\xE9 \x80\"><frame>",
         "caf\xE9 \x80"},
        {"a character the code page lacks stays UTF-8",
         "<frameset cols=\"50%,*\"><frame name=\"\xE9&#x4E2D;\"><frame>", "\xC3\xA9\xE4\xB8\xAD"},
        {"named encoding", "<meta charset=windows-1252><frameset cols=\"50%,*\">"
                           "<frame name=\"caf\xE9\"><frame>",
         "caf\xC3\xA9"},
        {"valid UTF-8", "<frameset cols=\"50%,*\"><frame name=\"caf\xC3\xA9\"><frame>",
         "caf\xC3\xA9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = startedDocument();
        ASSERT_TRUE(importFramesetPage(doc, c.html).imported);
        EXPECT_EQ(doc.CellAttributes[0][SlotName], c.storedName);
    }
}

TEST(ImportFramesetPage, StoresValuesAsUtf8)
{
    Document doc = startedDocument();
    const std::string html = "<meta charset=windows-1252><frameset cols=\"50%,*\" border=5>"
                             "<frame src=a name=\"caf\xE9\"><frame src=b name=b>";
    ASSERT_TRUE(importFramesetPage(doc, html).imported);
    EXPECT_EQ(doc.CellAttributes[0][SlotName], "caf\xC3\xA9");
}
