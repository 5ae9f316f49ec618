#pragma once

#include "layout/framelayout.h"
#include "model/document.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mosaica {

/** A viewport size in CSS pixels. */
struct ViewportSize
{
    int width = 0;
    int height = 0;

    bool operator==(const ViewportSize &) const = default;
};

/** The preset viewports the preview offers, smallest first. */
inline constexpr ViewportSize PresetViewports[]
    = {{640, 480}, {800, 600}, {1024, 768}, {1366, 768}, {1920, 1080}};

/** The largest viewport side accepted, far beyond any screen. */
inline constexpr int MaxViewportSide = 100000;

/** What the preview marks on a frame, beside its rectangle. */
struct FrameMarks
{
    bool fixedWidth = false; ///< it stands in a column (or inside one) sized in pixels
    bool fixedHeight = false; ///< it stands in a row (or inside one) sized in pixels
    bool noResize = false; ///< its FRAME has NORESIZE

    bool operator==(const FrameMarks &) const = default;
};

/** The marks of every FRAME of an outermost FRAMESET, in the order of layoutFrames. */
std::vector<FrameMarks> frameMarks(const FrameNode &outermost);

/** "WIDTHxHEIGHT" (x or X, digits only, each side 1 to MaxViewportSide); nothing otherwise. */
[[nodiscard]] std::optional<ViewportSize> parseViewportSize(std::string_view text);

/**
 * The rectangles as a JSON array, one object per line with name, src, left, top, width and
 * height, ending in a line break. Names and sources that are not UTF-8 are read as Windows-1252,
 * as a browser reads a page that names no character set.
 */
std::string frameRectsJson(const std::vector<FrameRect> &rects);

/**
 * What will go wrong with the design's page in a browser, one sentence a warning, in a fixed
 * order: placeholder sources, repeated names, names a link cannot target, frames left without
 * room at the smallest preset viewport (and what leaves them none), a page without frameset, the
 * default border of a fixed outermost frameset, and FRAMEBORDER=YES, which browsers read two
 * ways. The page itself is never changed by them.
 */
std::vector<std::string> designWarnings(const Document &doc);

} // namespace mosaica
