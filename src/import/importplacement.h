#pragma once

#include "import/importshape.h"
#include "layout/framelayout.h"
#include "model/document.h"

#include <optional>
#include <vector>

namespace mosaica {

/**
 * The smallest extent, in twips, in which a split keeps its percentage. Below it the float error
 * of the cells' edges (hundredths of a twip) could make the generator round to another.
 */
inline constexpr double SmallestPercentWhole = 4;

/**
 * A 0% split that must leave its first half some room gives it this part of the whole (0.25%,
 * which the generator still writes as 0%); a 100% split leaves it to its second half.
 */
inline constexpr int NearlyNone = 400;

/** More room than any design window has: nesting multiplies needs, and they stay finite. */
inline constexpr double UnplaceableRoom = 1e12;

/** What placing one split needs to know of it. */
struct SplitPlacement
{
    bool fixed = false; ///< the page Mosaica writes gives the split its pixel size in place
    long long percent = 0; ///< otherwise the percentage it writes
    double browserFirst = 0; ///< the extents, in pixels, the browser gives the two halves
    double browserSecond = 0;
    double firstRoom = 0; ///< the room, in twips, each half needs to write its percentages again
    double secondRoom = 0;
};

/** The percentage the generator writes for halves of these extents: the first one's share. */
[[nodiscard]] long long percentOfExtents(double first, double second);

/**
 * The extent a split writing the percentage needs when its halves need a and b, with a margin so
 * that the rounding of one level never starves the next; b alone or a alone at 0% and 100%.
 */
[[nodiscard]] double percentRoom(long long percent, double a, double b);

/**
 * A first half that makes the generator write exactly the percentage of the whole and leaves the
 * halves the room a and b they need; none when the whole is too small for that.
 */
[[nodiscard]] std::optional<float> exactFirst(float whole, long long percent, double a, double b);

/**
 * Where a split divides its whole extent (twips). A half that needs room keeps it wherever the
 * extent allows; a fixed size follows the browser's layout; a split written as a percentage is
 * placed as an import of that percentage places it, so that the page comes back the same when it
 * is imported again.
 */
[[nodiscard]] float firstExtent(float whole, const SplitPlacement &split);

/**
 * Lays the cells of a shape split into doc (splitIntoCells) out over the design window's area,
 * as the browser's layout of the page (`browser`, its frames in page order) fills its window, and
 * gives each pixel size to the cell whose split mark makes the generator write it in place.
 */
void placeCells(Document &doc,
                const ImportShape &shape,
                const std::vector<FrameRect> &browser,
                const CellPlace &area);

} // namespace mosaica
