#pragma once

#include "model/document.h"

#include <optional>
#include <string>
#include <string_view>

namespace mosaica {

/** The lines every page starts with, before its framesets: Mosaica's page envelope. */
inline constexpr std::string_view PageHead = "<HTML>\r\n<HEAD>\r\n<TITLE></TITLE>\r\n</HEAD>\r\n";

/** The line every page ends with, after a line end of its own. */
inline constexpr std::string_view PageTail = "\r\n</HTML>";

/** The SRC of a frame whose cell names no page. */
inline constexpr std::string_view PlaceholderSource = "xxxxx.htm";

/** The bytes of the page file: htmlText and one CR LF, as every writer of the page puts them. */
std::string pageFileBytes(const Document &doc);

/**
 * Turns the layout into the HTML frames document and leaves it in htmlText. Only htmlText and
 * workSkeleton change; every layout, even one from a damaged spec file, gives a document.
 */
void BuildHtmlDocument(Document &doc);

/** Pass 1: copies the skeleton into workSkeleton and writes the sizes fixed in pixels. */
void ApplyFixedSizes(Document &doc);

/**
 * The COLS ("C") or ROWS ("R") value of the frameset with the given code (a digit string of any
 * length). A frameset with a half that holds no cell, which only a damaged spec file brings,
 * gives "50%,*".
 */
std::string FramesetSizes(const Document &doc, const std::string &code, char kind);

/**
 * The complete FRAME tag of cell i. An index outside 0 to 50 has no attributes, so its tag is
 * the one of a cell with no properties set.
 */
std::string BuildFrameTag(const Document &doc, int i);

/**
 * A FRAME tag's attributes as the page writes them, each value as it stands after "=", but for a
 * SRC or NAME of printable ASCII alone: the tag's quoting gives that back as it is, so it is kept
 * unquoted.
 */
struct FrameTagValues
{
    std::string src;
    std::string name;
    bool srcUnquoted = false; ///< src is printable ASCII as it stands before quoting
    bool nameUnquoted = false;
    bool noResize = false;
    std::string_view scrolling; ///< AUTO, YES or NO; empty when the tag has no SCROLLING
    std::optional<std::string> marginWidth; ///< when the tag has MARGINWIDTH
    std::optional<std::string> marginHeight;
    std::string_view frameBorder; ///< YES or NO
};

/**
 * The skeleton with the sizes and border of every frameset written in: the lines of the page
 * between its head and its tail, before each placeholder line becomes a FRAME tag.
 */
std::string sizedSkeleton(const Document &doc);

/**
 * Sets tag to the FRAME tag that a line of sizedSkeleton becomes in the page; false when the line
 * is no placeholder, which the page holds as it is (tag then stays as it was).
 */
bool frameTagOfLine(const Document &doc, std::string_view line, FrameTagValues &tag);

/**
 * An attribute value as it stands after "=": unquoted when that cannot change its meaning,
 * otherwise in double quotes with & and " written as references.
 */
std::string htmlAttributeValue(std::string_view value);

} // namespace mosaica
