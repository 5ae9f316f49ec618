#include "import/frameimport.h"
#include "import/importreport.h"
#include "import/importshape.h"
#include "layout/framepage.h"
#include "support/hostilepages.h"
#include "support/layouts.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mosaica;
using mosaica::testing::startedDocument;

namespace {

bool reportMentions(const ImportResult &result, const std::string &words)
{
    for (const auto &line : result.report) {
        if (line.find(words) != std::string::npos)
            return true;
    }
    return false;
}

std::vector<std::string> items(int count)
{
    std::vector<std::string> list;
    for (int i = 1; i <= count; ++i)
        list.push_back("i" + std::to_string(i));
    return list;
}

} // namespace

TEST(ImportReport, ListsCountsAndQuotes)
{
    const std::string e60 = std::string(59, 'e');
    struct Case
    {
        const char *name;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"no item", listedForReport({}), ""},
        {"one item", listedForReport(items(1)), "i1"},
        {"two items", listedForReport(items(2)), "i1 and i2"},
        {"three items", listedForReport(items(3)), "i1, i2 and i3"},
        {"eight items", listedForReport(items(8)), "i1, i2, i3, i4, i5, i6, i7 and i8"},
        {"nine items", listedForReport(items(9)), "i1, i2, i3, i4, i5, i6, i7, i8 and 1 more"},
        {"the rest named",
         listedForReport(items(10), "other kinds"),
         "i1, i2, i3, i4, i5, i6, i7, i8 and 2 other kinds"},
        {"one frame", countedForReport(1, "frame"), "1 frame"},
        {"no frames", countedForReport(0, "frame"), "0 frames"},
        {"beyond an int", countedForReport(9999999998LL, "frame"), "9999999998 frames"},
        {"a count alone", countedForReport(3, ""), "3"},
        {"frame numbers", framesListedForReport({1}), "frame 1"},
        {"frames numbers", framesListedForReport({1, 2, 5}), "frames 1, 2 and 5"},
        {"a short text quoted", quotedForReport("Menu"), "\"Menu\""},
        {"a text of the longest length",
         quotedForReport(std::string(60, 'n')),
         "\"" + std::string(60, 'n') + "\""},
        {"a longer text cut",
         quotedForReport(std::string(61, 'n')),
         "\"" + std::string(60, 'n') + "\xE2\x80\xA6\""},
        // The 60th byte starts a two-byte character: the cut comes before it.
        {"a cut never inside a character",
         shortenedForReport(e60 + "\xC3\xA9xyz"),
         e60 + "\xE2\x80\xA6"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, c.expected);
    }
}

TEST(FrameLines, KeepsAFewLinesOfEachKindAndCountsTheRest)
{
    FrameLines lines;
    for (int frame = 1; frame <= 5; ++frame)
        lines.add("src", "SRC of frame " + std::to_string(frame));
    lines.add("name", "NAME of frame 1");
    lines.add("src", "SRC of frame 6");
    std::vector<std::string> report {"first"};
    lines.appendTo(report);
    EXPECT_EQ(report,
              (std::vector<std::string> {"first",
                                         "SRC of frame 1",
                                         "SRC of frame 2",
                                         "SRC of frame 3",
                                         "The same goes for 3 more frames.",
                                         "NAME of frame 1"}));
}

// What the page holds that the design has no place for, line by line in the report's order.
TEST(ReportLeftOut, NamesWhatTheDesignHasNoPlaceFor)
{
    struct Case
    {
        const char *name;
        std::string html;
        bool borders;
        std::vector<std::string> report;
    };
    const Case cases[] = {
        {"nothing", "<frameset cols=\"*,*\"><frame><frame></frameset>", true, {}},
        {"frames and entries beyond ROWS and COLS",
         "<frameset rows=\"*,*\"><frame><frameset rows=\"*,*,*\"><frame></frameset><frame><frame>"
         "</frameset>",
         true,
         {"2 frames beyond the ROWS and COLS entries were left out; browsers do not show them "
          "either.",
          "2 ROWS or COLS entries without a frame were left out."}},
        {"one of each",
         "<frameset rows=\"*,*,*\"><frame><frame></frameset>",
         true,
         {"1 ROWS or COLS entry without a frame was left out."}},
        {"attributes without a slot",
         "<frameset cols=\"*,*\" id=f onload=x><frame title=a><frame title=b id=c></frameset>",
         true,
         {"FRAMESET attributes the design has no place for were left out: ID on 1 frameset and "
          "ONLOAD on 1 frameset.",
          "FRAME attributes the design has no place for were left out: ID on 1 frame and TITLE on "
          "2 frames."}},
        {"a BORDER the Borders setting cannot write",
         "<frameset cols=\"*,*\" border=3><frame><frame>",
         true,
         {"BORDER=3 becomes the Borders setting, which writes BORDER=5."}},
        {"two borders, neither of them none",
         "<frameset cols=\"*,*\" border=5><frame><frameset border=3><frame></frameset></frameset>",
         true,
         {"BORDER=3 becomes the Borders setting, which writes BORDER=5."}},
        {"with and without borders",
         "<frameset cols=\"*,*\" border=0><frame><frameset border=5><frame></frameset></frameset>",
         false,
         {"Framesets with and without borders share the design's one Borders setting."}},
        {"NOFRAMES, the title and the head",
         "<html><head><title> Old </title><meta charset=utf-8><script></script><link></head>"
         "<frameset cols=\"*,*\"><frame><frame><noframes>Hi</noframes></frameset>",
         true,
         {"The NOFRAMES content was left out; the page Mosaica writes has none.",
          "The title \"Old\" was left out; the page Mosaica writes has an empty title.",
          "HEAD elements were left out: 1 LINK element, 1 META element and 1 SCRIPT element."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const FramesetPage page = parseFramesetPage(c.html, nullptr);
        std::vector<std::string> report;
        reportLeftOut(page, shapeOfFrameset(*page.frameset), c.borders, report);
        EXPECT_EQ(report, c.report);
    }
}

// However much a page holds, the report stays a few lines per kind, each of a readable length,
// in the terminal and in the designer's box alike.
TEST(ImportReport, IsBoundedWhateverThePageHolds)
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
        {"a frame of 20,000 attributes",
         mosaica::testing::frameWithAttributes(20000),
         {"A1 on 1 frame, A10 on 1 frame", "and 19992 other attributes."}},
        {"51 frames, each with four values left out or changed",
         manyFrames,
         {"SRC of frame 3 was left out",
          "MARGINHEIGHT of frame 3 was read as 5",
          "SCROLLING of frame 3 was left out",
          "Frame 3 has MARGINWIDTH 0",
          "The same goes for 48 more frames.",
          "frames 1, 2, 3, 4, 5, 6, 7, 8 and 43 more no NAME",
          std::string("names them Frame1, Frame2, Frame3, Frame4, Frame5, ")
              + "Frame6, Frame7, Frame8 and 43 more."}},
        {"long texts",
         "<title>" + longText + "</title><frameset cols=\"*,*\"><frame " + std::string(10000, 'n')
             + "=1 scrolling=\"" + longText + "\"><frame>",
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
