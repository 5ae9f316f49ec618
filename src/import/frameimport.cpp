/*
 * Turns the bytes of a frameset page into a design. The page is decoded and read. A page Mosaica
 * wrote for a one-cell design is recognized by its text alone. Any other page is checked against
 * the design's limits before its outermost frameset is shaped, split into cells and placed at the
 * design window's pixel size. Everything is built in a copy of the document, which replaces it
 * only after every refusal point has been passed, so a refused page leaves the document untouched.
 */
#include "frameimport.h"

#include "export/htmlexport.h"
#include "import/importattributes.h"
#include "import/importcheck.h"
#include "import/importplacement.h"
#include "import/importreport.h"
#include "import/importshape.h"
#include "import/pagetext.h"
#include "layout/framepage.h"
#include "model/numbers.h"
#include "model/split.h"
#include "text/text.h"

#include <optional>

namespace mosaica {

namespace {

// Mosaica's page of a design of one cell (its head, the blank lines of the design's skeleton, and
// its end): the number of those blank lines; nothing for any other page.
std::optional<int> oneCellPageLines(std::string_view text)
{
    // The page must be the head, any number of CR LF lines and the tail, with one optional CR LF
    // after the tail: head, two CR LF, tail and a final CR LF give 2, and any other byte between
    // head and tail gives nothing.
    if (!text.starts_with(PageHead))
        return std::nullopt;
    text.remove_prefix(PageHead.size());
    if (text.ends_with(CrLf)) // as a page file ends
        text.remove_suffix(CrLf.size());
    if (!text.ends_with(PageTail))
        return std::nullopt;
    text.remove_suffix(PageTail.size());
    int lines = 0;
    for (; text.starts_with(CrLf); text.remove_prefix(CrLf.size()))
        ++lines;
    if (!text.empty())
        return std::nullopt;
    return lines;
}

std::string blankLines(int count)
{
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += CrLf;
    return lines;
}

// An imported design as the user goes on with it: nothing to undo, unsaved, without a file.
void readyForEditing(Document &work)
{
    work.undoSkeleton.clear();
    work.undoEnabled = false;
    work.selectedCell = 0;
    // Cell 0 takes the design's cell background and every other cell, up to and including
    // lastCell, turns white; each cell's marker is placed again.
    for (int i = 0; i <= work.lastCell; ++i) {
        work.Thecell[i].BackColor = i == 0 ? work.cellBackColor : White;
        placeMarker(work, i);
    }
    work.pixelbox.clear();
    work.dirty = 1;
    setCurrentFile(work, false);
}

// Why a page without a frameset a browser shows gives no design, in the page's terms.
std::string missingFramesetRefusal(const FramesetPage &page, const std::string &encoding)
{
    // The encoding is tested before the reader's cause, so such a page gets this sentence whatever
    // else was found in it.
    if (encoding == "replacement")
        return "The page names an encoding that browsers refuse to read (ISO-2022-KR, ISO-2022-CN "
               "or HZ-GB-2312), so they show a single replacement character instead of the page: "
               "there is no frame layout to import.";
    const std::string cause = page.missingCause.empty() ? "" : " (" + page.missingCause + ")";
    switch (page.missing) {
    case MissingFrameset::WrittenByScript:
        return "The page's frameset is written by a script (document.write): browsers run the "
               "script and show its frames, but Mosaica runs no script and finds no frame layout "
               "to import.";
    case MissingFrameset::AfterServerCode:
        return "The page begins with a server's code" + cause
            + ", which the server runs before browsers see the page; read as it is, browsers show "
              "that code as text and drop the frameset. Import the page as the server sends it.";
    case MissingFrameset::AfterBodyContent:
        return "Browsers drop the page's frameset because body content comes before it" + cause
            + ", so there is no frame layout to import.";
    case MissingFrameset::NotWritten:
        break;
    }
    return "The page has no frameset that a browser would show, so there is no frame layout to "
           "import.";
}

// imported stays false and frames stays 0; the encoding is kept so the refusal can still say how
// the page was read.
ImportResult refused(std::string why, const std::string &encoding = {})
{
    ImportResult result;
    result.refusal = std::move(why);
    result.encoding = encoding;
    return result;
}

// Why a page is refused before its frameset becomes a design; nothing for a page that imports.
std::optional<std::string> pageRefusal(const FramesetPage &page, const std::string &encoding)
{
    // The limits are tested before the frameset, since a page over the tag limit comes back with
    // no frameset recorded and would otherwise get the missing-frameset sentence.
    if (page.tooDeep)
        return "The page's framesets nest more than " + std::to_string(MaxFramesetNesting)
            + " levels deep.";
    if (page.tooManyElements)
        return "The page's frameset holds more than " + std::to_string(MaxFramesetElements)
            + " frames and framesets, and a design holds at most " + std::to_string(MaxCells)
            + " frames.";
    if (!page.frameset)
        return missingFramesetRefusal(page, encoding);
    // Counted before the design is built, which would go as deep as the frames are many.
    if (const int frames = shownFrames(*page.frameset); frames > MaxCells)
        return "The page has " + std::to_string(frames) + " frames, and a design holds at most "
            + std::to_string(MaxCells) + ".";
    return std::nullopt;
}

// Mosaica's page of a design of one cell, which holds no frame: that design again.
ImportResult importOneCellPage(Document &doc, int lines, const std::string &encoding)
{
    ImportResult result;
    result.encoding = encoding;
    result.imported = true;
    result.frames = 1;
    ResetLayout(doc);
    doc.framesetSkeleton = blankLines(lines);
    readyForEditing(doc);
    return result;
}

} // namespace

ImportResult
importFramesetPage(Document &doc, std::string_view pageBytes, const ReaderLimits &limits)
{
    if (pageBytes.size() > MaxPageBytes)
        return refused("The page is larger than " + byteSizeText(MaxPageBytes)
                       + ", far too large for a frameset page.");
    const PageText text = decodePage(pageBytes);
    const PageReading reading = readFramesetPage(text.utf8, limits);
    if (!reading.page)
        return refused(reading.refusal, text.encoding);
    const FramesetPage &page = *reading.page;
    // Only a page with no frameset and no limit hit can be a one-cell page, which holds no frame;
    // it must be taken here, before pageRefusal refuses it for lacking a frameset.
    if (!page.frameset && !page.tooDeep && !page.tooManyElements) {
        if (const auto lines = oneCellPageLines(text.utf8))
            return importOneCellPage(doc, *lines, text.encoding);
    }
    if (const auto why = pageRefusal(page, text.encoding))
        return refused(*why, text.encoding);

    const PageNode &outermost = *page.frameset;
    ImportShape shape = shapeOfFrameset(outermost);
    if (!shape.root)
        return refused("The page's frameset holds no frame, so there is no frame layout to "
                       "import.",
                       text.encoding);
    // All building happens in this copy, so the refusal after splitting leaves doc as it was.
    Document work = doc;
    ResetLayout(work);
    // The window is read from cell 0 after ResetLayout; its pixel size serves both the
    // browser-like layout of the frames and the check of the result.
    const Cell &window = work.Thecell[0];
    const CellPlace area {window.Left, window.Top, window.Width, window.Height};
    const auto width = static_cast<int>(twipsToPixels(window.Width, work.twipsPerPixelX));
    const auto height = static_cast<int>(twipsToPixels(window.Height, work.twipsPerPixelY));
    if (!splitIntoCells(work, shape))
        return refused("The page's frames cannot be made by splitting cells.", text.encoding);
    placeCells(work, shape, layoutFrames(frameNodeOf(outermost), width, height), area);

    ImportResult result;
    result.encoding = text.encoding;
    carryFrameAttributes(work, outermost, shape, text, page.mosaicaEnvelope, result.report);
    carryBorders(work, outermost);
    // The blank lines the page had between its head and the frameset go in front of the skeleton
    // the splits built.
    work.framesetSkeleton = blankLines(page.blankLinesBeforeFrameset) + work.framesetSkeleton;
    readyForEditing(work);
    // Must follow carryBorders, whose Borderbox it reads.
    reportLeftOut(page, shape, work.Borderbox != 0, result.report);
    const int frames = static_cast<int>(shape.frames.size());
    reportCheck(checkImport(work, outermost, writtenOrder(shape), width, height),
                outermost,
                frames,
                result);

    result.imported = true;
    result.frames = frames;
    // The only write to doc on this path.
    doc = std::move(work);
    return result;
}

std::string importReportText(const ImportResult &result)
{
    // Each line becomes an item under the heading, so a report of two lines gives three lines of
    // text.
    if (result.report.empty())
        return {};
    std::string text = "The page was imported, but not everything could be carried:";
    for (const auto &line : result.report)
        text += "\n- " + line;
    return text;
}

} // namespace mosaica
