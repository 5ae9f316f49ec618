#pragma once

#include "layout/framelayout.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GumboInternalNode;

namespace mosaica {

/** An attribute as the page writes it, name in lower case. */
struct PageAttribute
{
    std::string name;
    std::string value;
    bool writtenInAscii = true; ///< the page writes the value in ASCII (references included)

    bool operator==(const PageAttribute &) const = default;
};

/** A FRAMESET or FRAME element of a page, with everything an import needs of it. */
struct PageNode
{
    bool frameset = false;
    std::vector<FrameLength> rows; ///< FRAMESET: ROWS as a browser reads it
    std::vector<FrameLength> cols;
    std::optional<std::string> rowsText; ///< ROWS and COLS as written, when present
    std::optional<std::string> colsText;
    std::optional<int> border;
    std::optional<bool> frameBorder; ///< FRAMEBORDER yes/1 or no/0; absent otherwise
    std::vector<PageAttribute> attributes; ///< every attribute in the order written
    /// FRAME: SCROLLING's value is followed by two blanks or more in the source, as in a tag
    /// whose scrolling was never chosen
    bool scrollingBeforeTwoBlanks = false;
    std::vector<PageNode> children; ///< FRAMESET: its FRAME and FRAMESET children in order

    /** The value of an attribute, when the element has it. */
    const std::string *attribute(std::string_view name) const;

    bool operator==(const PageNode &) const = default;
};

/** Why a page without a frameset a browser shows has none. */
enum class MissingFrameset {
    NotWritten, ///< no FRAMESET tag outside comments, scripts and attribute values
    AfterBodyContent, ///< browsers drop the FRAMESET because body content comes before it
    AfterServerCode, ///< as AfterBodyContent, the content being a template's code before HTML
    WrittenByScript, ///< a SCRIPT before any body content writes the FRAMESET: browsers show it
};

/** What a page holds for an import. */
struct FramesetPage
{
    std::optional<PageNode> frameset; ///< the outermost FRAMESET a browser shows, if any
    bool noframes = false; ///< a NOFRAMES element with content
    std::string title; ///< the text of the TITLE element
    std::vector<std::string> headElements; ///< other elements of HEAD, lower-case names
    bool mosaicaEnvelope = false; ///< the page begins as every page Mosaica writes begins
    int blankLinesBeforeFrameset = 0; ///< CR LF lines between </HEAD> and the first FRAMESET
    bool tooDeep = false; ///< framesets nest deeper than MaxFramesetNesting; those were left out
    /// the outermost frameset holds more than MaxFramesetElements; the rest were left out
    bool tooManyElements = false;
    MissingFrameset missing = MissingFrameset::NotWritten; ///< when there is no frameset
    /// AfterBodyContent, AfterServerCode: the content, as "the text \"Hi\"" or "a TABLE element"
    std::string missingCause;

    bool operator==(const FramesetPage &) const = default;
};

/** The deepest a frameset may lie inside the outermost one. */
inline constexpr int MaxFramesetNesting = 500;

/** The most FRAME and FRAMESET elements read inside the outermost frameset. */
inline constexpr int MaxFramesetElements = 10000;

/** The page reader's exit status when the parser runs out of memory. */
inline constexpr int ReaderOutOfMemory = 3;

/**
 * Fills in why a parsed page holds no frameset a browser shows, from the parser's document node
 * and the source it read; the import's findMissingFrameset.
 */
using MissingFramesetFinder
    = void (*)(const GumboInternalNode *document, std::string_view source, FramesetPage &page);

/**
 * Parses a page (UTF-8 text) with the HTML parsing algorithm, so the frameset found is the one a
 * browser shows: a frameset after body content is dropped, as browsers drop it. Without a finder
 * `missing` stays NotWritten. Its cost is not bounded: a page from elsewhere is read with the
 * import's readFramesetPage instead; Mosaica's own pages are read here.
 */
FramesetPage parseFramesetPage(std::string_view utf8, MissingFramesetFinder findMissing);

/**
 * parseFramesetPage for the page reader, which exits right after: the parser's tree is left to
 * the exit, since freeing it recurses once per level and a tree nested 260,000 deep overflows the
 * stack; when the parser would hold more than memoryBytes at once, or the system refuses it
 * memory, the process exits with ReaderOutOfMemory.
 */
FramesetPage parseFramesetPageInReader(std::string_view utf8,
                                       std::size_t memoryBytes,
                                       MissingFramesetFinder findMissing);

/** Sets the fields read from ROWS, COLS, BORDER and FRAMEBORDER from node.attributes. */
void readLayoutAttributes(PageNode &node);

/** The frameset as the frame layout reads it. */
FrameNode frameNodeOf(const PageNode &node);

} // namespace mosaica
