#pragma once

#include "layout/framelayout.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mosaica {

/** An attribute as the page writes it, name in lower case. */
struct PageAttribute
{
    std::string name;
    std::string value;
    bool writtenInAscii = true; ///< the page writes the value in ASCII (references included)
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
    bool tooManyElements = false; ///< too many tags for a frameset page; nothing was parsed
};

/** The most start tags a page may hold before it is not taken as a frameset page. */
inline constexpr int MaxPageTags = 5000;

/**
 * Parses a page (UTF-8 text) with the HTML parsing algorithm, so the frameset found is the one a
 * browser shows: a frameset after body content is dropped, as browsers drop it.
 */
FramesetPage parseFramesetPage(std::string_view utf8);

/** The frameset as the frame layout reads it. */
FrameNode frameNodeOf(const PageNode &node);

} // namespace mosaica
