/*
 * Tests the HTML5 page writer. buildHtml5Page turns a frame tree, or a Document read from a spec
 * file, into one page: each frameset becomes a CSS grid element, each frame an iframe, and a
 * script array named T holds each frameset's tracks, border and draggable splits. Helpers build
 * the tree from frameset markup with frameTreeOfPage and cut pieces out of the output for exact
 * comparison. Other tests check single pieces: html5FrameSource for iframe addresses,
 * resizableSplits for draggable borders, and the escaping of the title and language.
 */
#include "layout/html5page.h"
#include "specfile/specfile.h"
#include "support/randomdesigns.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace mosaica;

namespace {

// Builds the page of a frameset written as markup; the default options give title "T" and language
// "en".
std::string pageOf(const std::string &frameset, const Html5PageOptions &options = {"T", "en"})
{
    return buildHtml5Page(frameTreeOfPage(frameset), options);
}

// Returns the text from the first `from` through the next `to`, both included; for example,
// between("a<b>c</b>d", "<b>", "</b>") gives "<b>c</b>". A missing `from` gives "(no <from>)", so
// a failed comparison names it, and a missing `to` gives everything from `from` to the end.
std::string between(const std::string &text, const std::string &from, const std::string &to)
{
    const auto start = text.find(from);
    if (start == std::string::npos)
        return "(no " + from + ")";
    // The search for `to` starts after `from`, so a `to` that occurs inside `from` is not matched.
    const auto end = text.find(to, start + from.size());
    return text.substr(start,
                       end == std::string::npos ? std::string::npos : end + to.size() - start);
}

std::vector<std::string> iframes(const std::string &page)
{
    std::vector<std::string> tags;
    // Collects each iframe opening tag up to its first '>', in page order; searching again from at
    // + 1 moves past the tag just found.
    for (auto at = page.find("<iframe"); at != std::string::npos; at = page.find("<iframe", at + 1))
        tags.push_back(page.substr(at, page.find('>', at) + 1 - at));
    return tags;
}

} // namespace

TEST(Html5Page, GoldenDesignBecomesAConformingPageOfIframes)
{
    Document doc;
    // The golden design has frame 1 beside frames 2 over 3, each frameset split at 50% with a 5px
    // border, as the expected body shows.
    ASSERT_EQ(ReadSpecFile(doc, MOSAICA_TEST_DATA "/spec/frames/design.spc"), ReadOutcome::Read);
    const std::string page = buildHtml5Page(doc, {"Frames of mine", "en"});
    EXPECT_TRUE(
        page.starts_with("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                         "<meta name=\"viewport\" content=\"width=device-width, "
                         "initial-scale=1\">\n<title>Frames of mine</title>\n"));
    // The outer frameset becomes the main element and the nested one a div inside it, with the
    // iframes in document order. The 50% track is a calc() over the room left after the 5px gap,
    // and the other track is minmax(0,1fr), so it takes whatever the rounding leaves.
    EXPECT_EQ(between(page, "<body>", "</html>"),
              "<body>\n"
              "<main class=\"fs\" style=\"grid-template-columns:calc(min(round(down,max(0px,100% - "
              "5px)*50 + .5px,100px)/100,round(down,max(0px,100% - 5px)*50 + .5px,50px)/50)) "
              "minmax(0,1fr);grid-template-rows:minmax(0,1fr);gap:5px\">\n"
              "<h1 class=\"vh\">Frames of mine</h1>\n"
              "<iframe name=\"Frame1\" src=\"xxxxx.htm\" title=\"Frame1\"></iframe>\n"
              "<div class=\"fs\" style=\"grid-template-columns:minmax(0,1fr);grid-template-rows:"
              "calc(min(round(down,max(0px,100% - 5px)*50 + .5px,100px)/100,round(down,max(0px,"
              "100% - 5px)*50 + .5px,50px)/50)) minmax(0,1fr);gap:5px\">\n"
              "<iframe name=\"Frame2\" src=\"xxxxx.htm\" title=\"Frame2\"></iframe>\n"
              "<iframe name=\"Frame3\" src=\"xxxxx.htm\" title=\"Frame3\"></iframe>\n"
              "</div>\n</main>\n</body>\n</html>");
    // The layout script gets each frameset's rows, columns, border and draggable splits.
    EXPECT_NE(page.find("T=[{\"c\":[[1,50],[2,0]],\"r\":[],\"b\":5,\"x\":[1],\"y\":[]},"
                        "{\"c\":[],\"r\":[[1,50],[2,0]],\"b\":5,\"x\":[],\"y\":[1]}];"),
              std::string::npos);
    // All of it inline and small.
    EXPECT_EQ(page.find("<link"), std::string::npos);
    // Neither a stylesheet link nor a source fetched over http: the page carries its own style and
    // script.
    EXPECT_EQ(page.find(" src=\"http"), std::string::npos);
    EXPECT_LT(page.size(), 8000u);
}

TEST(Html5Page, IframesKeepDocumentOrderNamesAndCarriedAttributes)
{
    // The outer frameset has two rows but three children, so extra.htm lies outside the grid and
    // gets class "x". A frame without SRC gets no src attribute and takes its title from its name,
    // a SRC with a blank is written with %20, and values such as SCROLLING=NO come out lower-case
    // and quoted.
    const std::string page = pageOf(
        "<FRAMESET ROWS=\"80,*\"><FRAME SRC=top.htm NAME=top SCROLLING=NO MARGINWIDTH=12 "
        "MARGINHEIGHT=0><FRAMESET COLS=\"30%,*\"><FRAME SRC=\"a b.htm\" NAME=title SCROLLING=yes>"
        "<FRAME NAME=title></FRAMESET><FRAME SRC=extra.htm></FRAMESET>");
    EXPECT_EQ(iframes(page),
              (std::vector<std::string> {
                  "<iframe name=\"top\" src=\"top.htm\" title=\"top\" scrolling=\"no\" "
                  "marginwidth=\"12\" marginheight=\"0\">",
                  "<iframe name=\"title\" src=\"a%20b.htm\" title=\"title\" scrolling=\"yes\">",
                  // Frames get titles no other frame has; one beyond the grid sits at the corner.
                  "<iframe name=\"title\" title=\"title (2)\">",
                  "<iframe class=\"x\" src=\"extra.htm\" title=\"extra.htm\">",
              }));
}

TEST(Html5Page, TitleAndLanguageCannotBreakOutOfTheirPlace)
{
    struct Case
    {
        const char *name;
        Html5PageOptions options;
        std::string title;
        std::string lang;
    };
    // The title must stay text inside title and h1, and the language inside its quoted attribute.
    // The characters < > & and double quotes become references, single quotes stay, control
    // characters are dropped, a title of blanks falls back to "Frames", and an empty language
    // leaves out the lang attribute.
    const Case cases[] = {
        {"markup",
         {"</title><script>x()</script>", "en"},
         "&lt;/title&gt;&lt;script&gt;x()&lt;/script&gt;",
         " lang=\"en\""},
        {"references and quotes",
         {"A & B \"C\" 'D'", "x\" onload=\"y"},
         "A &amp; B &quot;C&quot; 'D'",
         " lang=\"x&quot; onload=&quot;y\""},
        {"non-ASCII UTF-8 stays",
         {"Gr\xC3\xBC\xC3\x9F"
          "e \xE6\x97\xA5",
          "de-CH"},
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE6\x97\xA5",
         " lang=\"de-CH\""},
        {"Windows-1252 bytes become UTF-8", {"Caf\xE9", ""}, "Caf\xC3\xA9", ""},
        {"control characters dropped",
         {"a\x01"
          "b\x7F",
          "fr"},
         "ab",
         " lang=\"fr\""},
        {"empty title has a fallback", {"  ", "en"}, "Frames", " lang=\"en\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Two columns are enough; the same title is checked in both the title element and the h1
        // of class vh.
        const std::string page = pageOf("<FRAMESET COLS=*,*><FRAME><FRAME></FRAMESET>", c.options);
        EXPECT_EQ(between(page, "<html", ">"), "<html" + c.lang + ">");
        EXPECT_EQ(between(page, "<title>", "</title>"), "<title>" + c.title + "</title>");
        EXPECT_EQ(between(page, "<h1 class=\"vh\">", "</h1>"),
                  "<h1 class=\"vh\">" + c.title + "</h1>");
    }
}

TEST(Html5Page, FrameSourcesBecomeAddressesAValidatorAccepts)
{
    struct Case
    {
        std::string src;
        std::string expected;
    };
    // Outer blanks are trimmed, tabs and line breaks inside are dropped, and an inner blank
    // becomes %20. Backslashes become slashes except in a javascript: address, where they become
    // %5C. A second # becomes %23, and a % not followed by two hex digits becomes %25, while a
    // valid %41 stays.
    const Case cases[] = {
        {"page.htm", "page.htm"},
        {"  my page.htm\n", "my%20page.htm"},
        {"a\tb\nc.htm", "abc.htm"},
        {"dir\\page.htm", "dir/page.htm"},
        {"http://x.org/a\\b", "http://x.org/a/b"},
        {"javascript:a\\b", "javascript:a%5Cb"},
        {"q.htm?a=\"<b>\"&c=`{|}^", "q.htm?a=%22%3Cb%3E%22&c=%60%7B%7C%7D%5E"},
        {"p.htm#one#two", "p.htm#one%23two"},
        {"100%.htm", "100%25.htm"},
        {"%41%4.htm", "%41%254.htm"},
        {"caf\xC3\xA9.htm", "caf\xC3\xA9.htm"},
        {"caf\xE9.htm", "caf\xC3\xA9.htm"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.src);
        EXPECT_EQ(html5FrameSource(c.src), c.expected);
    }
}

TEST(Html5Page, SeparatorsWhereTheBrowserLetsABorderBeDragged)
{
    struct Case
    {
        const char *name;
        std::string page;
        std::vector<FramesetSplits> expected;
    };
    // Each expected entry is one frameset in document order: a flag for each border between
    // columns, then one for each border between rows, true where the border can be dragged. A
    // NORESIZE frame holds the borders on both its sides, including an outer border that its
    // nested frameset touches; BORDER=0 and FRAMEBORDER=NO leave none to drag.
    const Case cases[] = {
        {"plain columns",
         "<FRAMESET COLS=*,*,*><FRAME><FRAME><FRAME></FRAMESET>",
         {{{true, true}, {}}}},
        {"NORESIZE holds both of its borders",
         "<FRAMESET COLS=*,*,*><FRAME><FRAME NORESIZE><FRAME></FRAMESET>",
         {{{false, false}, {}}}},
        {"no border to drag",
         "<FRAMESET ROWS=*,* BORDER=0><FRAME><FRAME></FRAMESET>",
         {{{}, {false}}}},
        {"FRAMEBORDER=NO leaves no border",
         "<FRAMESET ROWS=*,* FRAMEBORDER=NO><FRAME><FRAME></FRAMESET>",
         {{{}, {false}}}},
        {"a nested frame with NORESIZE holds the outer border it touches",
         "<FRAMESET COLS=*,*><FRAMESET ROWS=*,*><FRAME><FRAME "
         "NORESIZE></FRAMESET><FRAME></FRAMESET>",
         {{{false}, {}}, {{}, {false}}}},
        {"a nested frame away from the border leaves it free",
         "<FRAMESET COLS=*,*><FRAME><FRAMESET COLS=*,*><FRAME><FRAME "
         "NORESIZE></FRAMESET></FRAMESET>",
         {{{true}, {}}, {{false}, {}}}},
        {"a grid of rows and columns",
         "<FRAMESET ROWS=*,* COLS=*,*><FRAME><FRAME NORESIZE><FRAME><FRAME></FRAMESET>",
         {{{false}, {false}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resizableSplits(frameTreeOfPage(c.page)), c.expected);
    }
}

TEST(Html5Page, CssTracksFloorEachShareAndLeaveTheRestToOneTrack)
{
    struct Case
    {
        const char *name;
        std::string cols;
        std::string tracks;
        std::string attributes = {};
    };
    // With no BORDER the expected gap is 6px, taken from 100% once for two tracks and twice (12px)
    // for three. In "fixed alone", an 800px frameset leaves 794px: 794*100 + .5 = 79400.5px, which
    // rounds down to 79200px, a multiple of 400px, and /400 gives 198px. A fixed size beside a
    // relative one is capped at its own pixels by min().
    const Case cases[] = {
        {"fixed beside relative",
         "200,*",
         "calc(min(200px,round(down,max(0px,100% - 6px)*200 + .5px,200px)/200)) minmax(0,1fr)"},
        {"fixed alone grow in proportion",
         "100,300",
         "calc(round(down,max(0px,100% - 6px)*100 + .5px,400px)/400) minmax(0,1fr)"},
        {"the last relative takes the rest",
         "2*,25%,*",
         "calc(round(down,max(0px,max(0px,100% - 12px) - min(round(down,max(0px,100% - 12px)*25 + "
         ".5px,100px)/100,round(down,max(0px,100% - 12px)*25 + .5px,25px)/25))*2 + .5px,3px)/3) "
         "calc(min(round(down,max(0px,100% - 12px)*25 + .5px,100px)/100,round(down,max(0px,100% - "
         "12px)*25 + .5px,25px)/25)) minmax(0,1fr)"},
        {"fractional percentages scale to whole numbers",
         "33.5%,*",
         "calc(min(round(down,max(0px,100% - 6px)*335 + .5px,1000px)/1000,round(down,max(0px,100% "
         "- "
         "6px)*335 + .5px,335px)/335)) minmax(0,1fr)"},
        {"without borders the room is the whole width",
         "100,300",
         "calc(round(down,100%*100 + .5px,400px)/400) minmax(0,1fr)",
         " BORDER=0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string page
            = pageOf("<FRAMESET COLS=\"" + c.cols + "\"" + c.attributes + "><FRAME></FRAMESET>");
        // Only the grid-template-columns value is compared, up to its ';'.
        EXPECT_EQ(between(page, "grid-template-columns:", ";"),
                  "grid-template-columns:" + c.tracks + ";");
    }
}

// Designs repeat their framesets' lists, which the page writes out once and copies: a list equal
// to an earlier one, and one that differs from it only in a value, a unit or the border.
TEST(Html5Page, RepeatedListsWriteWhatTheyWriteAlone)
{
    // There are seven framesets. BORDER is written on two of them, and each of the others takes
    // the border of the nearest enclosing frameset that has one, as the list `alone` spells out in
    // document order.
    const std::string page = pageOf("<FRAMESET COLS=\"50%,*\" BORDER=4>"
                                    "<FRAMESET ROWS=\"50%,*\"><FRAME><FRAME></FRAMESET>"
                                    "<FRAMESET COLS=\"50%,*\" BORDER=2>"
                                    "<FRAMESET COLS=\"50,*\"><FRAME><FRAME></FRAMESET>"
                                    "<FRAMESET COLS=\"50%,2*\">"
                                    "<FRAMESET COLS=\"51%,*\"><FRAME><FRAME></FRAMESET>"
                                    "<FRAMESET ROWS=\"50%,*\"><FRAME><FRAME></FRAMESET>"
                                    "</FRAMESET></FRAMESET></FRAMESET>");
    const std::vector<std::string> alone {"COLS=\"50%,*\" BORDER=4",
                                          "ROWS=\"50%,*\" BORDER=4",
                                          "COLS=\"50%,*\" BORDER=2",
                                          "COLS=\"50,*\" BORDER=2",
                                          "COLS=\"50%,2*\" BORDER=2",
                                          "COLS=\"51%,*\" BORDER=2",
                                          "ROWS=\"50%,*\" BORDER=2"};
    // Each frameset's style, and its entry in the script's data up to its flags.
    const auto lists = [](const std::string &text) {
        // Styles are collected first and script entries after, so written[i] is frameset i's style
        // and written[alone.size() + i] is its script entry. The offset 8 is the length of '
        // style="', so each style runs up to its closing quote.
        std::vector<std::string> found;
        for (auto at = text.find(" style=\""); at != std::string::npos;
             at = text.find(" style=\"", at + 1))
            found.push_back(text.substr(at, text.find('"', at + 8) - at));
        for (auto at = text.find("{\"c\":"); at != std::string::npos;
             at = text.find("{\"c\":", at + 1))
            found.push_back(text.substr(at, text.find(",\"x\":", at) - at));
        return found;
    };
    const std::vector<std::string> written = lists(page);
    ASSERT_EQ(written.size(), 2 * alone.size());
    for (std::size_t i = 0; i < alone.size(); ++i) {
        SCOPED_TRACE(alone[i]);
        const std::vector<std::string> single
            = lists(pageOf("<FRAMESET " + alone[i] + "><FRAME><FRAME></FRAMESET>"));
        // A page with a single frameset gives exactly one style and one script entry to compare
        // against.
        ASSERT_EQ(single.size(), 2u);
        EXPECT_EQ(written[i], single[0]);
        EXPECT_EQ(written[alone.size() + i], single[1]);
    }
}

// The page of a design is written from its skeleton without a FrameNode tree between them.
TEST(Html5Page, DesignWritesThePageOfItsFrameTree)
{
    // A fixed seed gives the same 600 designs on every run. Every third design is a random one and
    // the others are hostile ones; those with n % 3 == 2 also get a damaged skeleton. Both ways of
    // building the page must give the same text.
    std::mt19937 rng(1215);
    for (int n = 0; n < 600; ++n) {
        SCOPED_TRACE("design " + std::to_string(n));
        Document doc = n % 3 == 0 ? mosaica::testing::randomDesign(rng)
                                  : mosaica::testing::hostileDesign(rng);
        if (n % 3 == 2)
            mosaica::testing::damageSkeleton(doc, rng);
        const Html5PageOptions options {"Design", "en"};
        EXPECT_EQ(buildHtml5Page(doc, options), buildHtml5Page(frameTreeOfDesign(doc), options));
    }
}

TEST(Html5Page, PageWithoutFramesetStillConforms)
{
    // Markup without a FRAMESET still gives a body whose main element holds only the h1, and an
    // empty script array.
    const std::string page = pageOf("<HTML><BODY>no frames</BODY></HTML>");
    EXPECT_EQ(between(page, "<body>", "</body>"),
              "<body>\n<main>\n<h1 class=\"vh\">T</h1>\n</main>\n</body>");
    EXPECT_NE(page.find("T=[];"), std::string::npos);
}
