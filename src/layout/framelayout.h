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
    /// FRAMEBORDER yes/1 -> true, no/0 -> false, as the HTML standard reads it; else absent
    std::optional<bool> frameBorder;
    /// FRAME: FRAMEBORDER read as a number, as Chromium reads it (so YES and NO are 0): whether
    /// it asks for a 3-D border; absent without the attribute
    std::optional<bool> numericFrameBorder;
    std::string name; ///< FRAME: NAME as the browser reads it (references decoded)
    std::string src; ///< FRAME: SRC as the browser reads it
    bool noResize = false;
    std::string scrolling; ///< FRAME: SCROLLING in lower case, as written
    std::optional<int> marginWidth; ///< FRAME: MARGINWIDTH read leniently, when present
    std::optional<int> marginHeight;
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

/** A border between frames that Chromium paints in 3-D, in CSS pixels. */
struct BorderStrip
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool vertical = false; ///< between two columns; otherwise between two rows

    bool operator==(const BorderStrip &) const = default;
};

/** The colours of a 3-D border, as 0xRRGGBB: its fill, and its first and last line. */
inline constexpr unsigned BorderFillColour = 0xD0D0D0;
inline constexpr unsigned BorderStartColour = 0xAAAAAA;
inline constexpr unsigned BorderEndColour = 0x000000;
/** A 3-D border narrower than this is painted in its fill colour alone. */
inline constexpr int EdgedBorderWidth = 3;

/** The border width of the outermost frameset that has neither BORDER nor FRAMEBORDER. */
inline constexpr int DefaultFrameBorder = 6;

/** A ROWS or COLS value read as a browser reads a list of dimensions. */
std::vector<FrameLength> parseFrameLengths(std::string_view text);

/** A BORDER value read as a browser reads it: the leading integer, 0 when there is none. */
int parseFrameBorderWidth(std::string_view text);

/** A FRAME's FRAMEBORDER as Chromium reads it: its leading integer is not 0 (YES and NO are). */
bool numericFrameBorder(std::string_view text);

/** FRAMEBORDER as the HTML standard reads it: yes or 1 true, no or 0 false, else nothing. */
std::optional<bool> frameBorderValue(std::string_view text);

/** Reads the FRAME attributes that do not take part in layout into node. */
void readFrameAttributes(FrameNode &node,
                         const std::string *scrolling,
                         const std::string *marginWidth,
                         const std::string *marginHeight);

/** What a FRAMESET hands down to the frames and framesets inside it. */
struct FramesetBorders
{
    bool frameBorder = true; ///< its frames have borders unless they say otherwise
    int width = DefaultFrameBorder; ///< the width of the borders between its rows and columns
};

/**
 * The borders of a FRAMESET with these FRAMEBORDER and BORDER values inside a frameset that hands
 * down parent; the outermost one's parent is a FramesetBorders as it is made.
 */
FramesetBorders framesetBordersOf(std::optional<bool> frameBorder,
                                  std::optional<int> border,
                                  const FramesetBorders &parent);

/**
 * The width of the borders between the rows and columns of each FRAMESET, in pre-order, as the
 * browser takes it from the frameset and its ancestors.
 */
std::vector<int> framesetBorders(const FrameNode &outermost);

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
 * The borders Chromium paints in 3-D at a viewport, as layoutFrames places the frames: a border
 * between two rows or columns of a frameset is painted where a frame (or a frameset's frame) on
 * either side of it asks for one. Every other part of a frameset's borders shows the page's white.
 */
std::vector<BorderStrip>
raisedBorders(const FrameNode &outermost, int viewportWidth, int viewportHeight);

/**
 * The FRAMESET tree that a browser shows for a page, read by parseFramesetPage; a value's bytes
 * outside UTF-8 stay as the page writes them. No frameset: a node that is none. For Mosaica's own
 * pages: its cost on a page from elsewhere is not bounded.
 */
FrameNode frameTreeOfPage(std::string_view page);

/**
 * The tree frameTreeOfPage reads from the page Create HTML Document writes for the design, built
 * from the design without writing or reading the page. Nothing when the skeleton holds a line no
 * split writes (a damaged spec file brings them): only reading the page tells what it shows.
 */
std::optional<FrameNode> frameTreeOfSkeleton(const Document &doc);

/** The FRAMESET tree of the page Create HTML Document writes for the design. */
FrameNode frameTreeOfDesign(const Document &doc);

} // namespace mosaica
