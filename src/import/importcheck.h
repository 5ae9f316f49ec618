#pragma once

#include "import/frameimport.h"
#include "layout/framepage.h"
#include "model/document.h"

#include <vector>

namespace mosaica {

/** How the page an imported design writes lays its frames out against the page imported. */
struct ImportCheck
{
    int deviation = 0; ///< the most pixels any frame's edge lies from the page's
    int width = 0; ///< the window size at which that is reached first
    int height = 0;
    int newBorder = 0; ///< the border the design's page draws between frames the page gives none
    std::vector<int> beforeBorder; ///< the numbers of the frames on either side of it
    std::vector<int> afterBorder;

    bool operator==(const ImportCheck &) const = default;
};

/**
 * Lays out the page the design writes and the imported page (its outermost frameset, frames
 * matched by `order`, writtenOrder's page indexes) at the design window's size (width x height)
 * and at a few common window sizes, and compares where the frames lie.
 */
[[nodiscard]] ImportCheck checkImport(const Document &design,
                                      const PageNode &outermost,
                                      const std::vector<int> &order,
                                      int width,
                                      int height);

/**
 * The largest distance, in pixels, between the edges of two layouts' frames; INT_MAX when their
 * numbers of frames differ.
 */
[[nodiscard]] int largestDeviation(const std::vector<FrameRect> &a,
                                   const std::vector<FrameRect> &b);

/** The border width a browser draws between a frameset's rows or columns. */
[[nodiscard]] int bordersBetween(const PageNode &frameset);

/**
 * Appends to the result's report what the check found (a border that appears, frames browsers put
 * elsewhere, a single frame that no page shows) and marks it approximated where frames move.
 */
void reportCheck(const ImportCheck &check,
                 const PageNode &outermost,
                 int frames,
                 ImportResult &result);

} // namespace mosaica
