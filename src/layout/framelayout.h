#pragma once

#include "model/document.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mosaica {

/** One entry of a frameset's ROWS or COLS list, as a browser reads it. */
struct FrameLength
{
    enum class Unit { Pixels, Percent, Relative };
    Unit unit = Unit::Relative;
    double value = 1; ///< pixels, percent, or the relative weight (n*; "*" is 1)

    bool operator==(const FrameLength &) const = default;
};

/** A FRAMESET or FRAME element as a browser reads it for layout. */
struct FrameNode
{
    bool frameset = false;
    std::vector<FrameLength> rows; ///< empty: one row taking everything
    std::vector<FrameLength> cols; ///< empty: one column taking everything
    std::optional<int> border; ///< BORDER, read leniently (leading integer), when present
    std::optional<bool> frameBorder; ///< FRAMEBORDER yes/1 -> true, no/0 -> false; else absent
    std::string name; ///< FRAME: NAME as the browser reads it (references decoded)
    std::string src; ///< FRAME: SRC as the browser reads it
    bool noResize = false;
    std::vector<FrameNode> children; ///< FRAMESET: its FRAME/FRAMESET children in order

    bool operator==(const FrameNode &) const = default;
};

/** A frame's rectangle in CSS pixels, in document order of the FRAME elements. */
struct FrameRect
{
    std::string name;
    std::string src;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const FrameRect &) const = default;
};

/** The border width of the outermost frameset that has neither BORDER nor FRAMEBORDER. */
inline constexpr int DefaultFrameBorder = 6;

/** A ROWS or COLS value read as a browser reads a list of dimensions. */
std::vector<FrameLength> parseFrameLengths(std::string_view text);

/** A BORDER value read as a browser reads it: the leading integer, 0 when there is none. */
int parseFrameBorderWidth(std::string_view text);

/**
 * Lays out the frames of an outermost FRAMESET at a viewport of width x height CSS pixels, as
 * Chromium does. Every FRAME gets a rectangle, in document order: a child beyond the grid's
 * entries (which the browser does not show) gets a zero-sized one at its frameset's top-left
 * corner, where the browser reports it; an entry without a child takes room and yields nothing.
 * A node that is no frameset gives no rectangles.
 */
std::vector<FrameRect>
layoutFrames(const FrameNode &outermost, int viewportWidth, int viewportHeight);

/**
 * The FRAMESET tree of a page's text, read the way a browser reads the tags Mosaica writes
 * (attribute names in any case, values plain or quoted). No frameset: a node that is none.
 */
FrameNode frameTreeOfPage(std::string_view page);

/** The FRAMESET tree of the page Create HTML Document writes for the design. */
FrameNode frameTreeOfDesign(const Document &doc);

} // namespace mosaica
