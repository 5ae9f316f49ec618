#pragma once

#include "layout/framelayout.h"
#include "model/document.h"

#include <string>
#include <string_view>
#include <vector>

namespace mosaica {

/** What the HTML5 page takes besides the frames. */
struct Html5PageOptions
{
    std::string title; ///< the page's title; "Frames" when it is empty
    std::string lang; ///< the page's language; no lang attribute when it is empty
};

/**
 * The HTML5 page of iframes that lays out like the FRAMESET page of outermost: the same frames
 * in the same document order, placed by CSS alone and, with scripts on, by a script that follows
 * the browser's frameset rules to the pixel, with separators where a frameset border can be
 * dragged.
 */
std::string buildHtml5Page(const FrameNode &outermost, const Html5PageOptions &options);

/** The title the designer gives the HTML5 page written to a file: the file's base name. */
std::string html5TitleOfFile(const std::string &path);

/** The HTML5 page of the design: the frames of the page Create HTML Document writes. */
std::string buildHtml5Page(const Document &doc, const Html5PageOptions &options);

/**
 * A frame's SRC as an address a validator accepts and a browser resolves to the same document:
 * outer blanks and line breaks dropped as browsers drop them, the characters an address may not
 * hold percent-encoded, a backslash turned into the slash browsers read it as.
 */
std::string html5FrameSource(std::string_view src);

/**
 * Text for element content or a double-quoted attribute value: &, <, > and " as references,
 * control characters dropped, bytes that are no UTF-8 read as Windows-1252.
 */
std::string html5Text(std::string_view text);

/** Which splits of one frameset can be dragged: one entry per pair of neighbouring tracks. */
struct FramesetSplits
{
    std::vector<bool> cols;
    std::vector<bool> rows;

    bool operator==(const FramesetSplits &) const = default;
};

/**
 * For each FRAMESET in pre-order, the splits a visitor can drag in the browser: the border has a
 * width and no frame or frameset on either side of it has NORESIZE.
 */
std::vector<FramesetSplits> resizableSplits(const FrameNode &outermost);

} // namespace mosaica
