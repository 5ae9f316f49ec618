#include "framelayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace mosaica {

namespace {

// Browsers keep layout sizes in 1/64 pixel units of a 32-bit integer, so no size exceeds this.
constexpr std::int64_t MaxLayoutPixels = std::numeric_limits<std::int32_t>::max() / 64;

std::int64_t clampPixels(std::int64_t value)
{
    return std::clamp<std::int64_t>(value, -MaxLayoutPixels, MaxLayoutPixels);
}

// A floating-point size as whole pixels, the way the browser turns it into a layout size.
std::int64_t wholePixels(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(MaxLayoutPixels))
        return MaxLayoutPixels;
    if (value <= -static_cast<double>(MaxLayoutPixels))
        return -MaxLayoutPixels;
    return static_cast<std::int64_t>(std::floor(value));
}

// The weight of an n* entry: at least 1, fractions cut off.
std::int64_t relativeWeight(double value)
{
    if (std::isnan(value))
        return 1;
    constexpr double Highest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int64_t>(std::clamp(value, 1.0, Highest));
}

std::int64_t shareOf(std::int64_t size, std::int64_t remaining, std::int64_t total)
{
    return size * remaining / total;
}

// Sizes of the rows (or columns) of one frameset along one axis, following the browser's order
// of priority: fixed sizes first, then percentages, then relative entries, and leftover pixels
// handed back in the browser's own order.
std::vector<std::int64_t> layoutAxis(const std::vector<FrameLength> &grid, std::int64_t available)
{
    available = std::clamp<std::int64_t>(available, 0, MaxLayoutPixels);
    if (grid.empty())
        return {available};

    const std::size_t count = grid.size();
    std::vector<std::int64_t> sizes(count, 0);
    std::vector<std::size_t> fixed, percent, relative;
    for (std::size_t i = 0; i < count; ++i) {
        switch (grid[i].unit) {
        case FrameLength::Unit::Pixels:
            fixed.push_back(i);
            break;
        case FrameLength::Unit::Percent:
            percent.push_back(i);
            break;
        case FrameLength::Unit::Relative:
            relative.push_back(i);
            break;
        }
    }

    std::int64_t totalFixed = 0, totalPercent = 0, totalRelative = 0;
    for (const auto i : fixed) {
        sizes[i] = std::max<std::int64_t>(wholePixels(grid[i].value), 0);
        totalFixed += sizes[i];
    }
    for (const auto i : percent) {
        sizes[i] = std::max<std::int64_t>(
            wholePixels(grid[i].value * static_cast<double>(available) / 100.0), 0);
        totalPercent += sizes[i];
    }
    for (const auto i : relative)
        totalRelative += relativeWeight(grid[i].value);

    std::int64_t remaining = available;

    // Fixed sizes that do not fit shrink in proportion.
    if (totalFixed > remaining) {
        const std::int64_t room = remaining;
        for (const auto i : fixed) {
            sizes[i] = shareOf(sizes[i], room, totalFixed);
            remaining -= sizes[i];
        }
    } else {
        remaining -= totalFixed;
    }

    // Percentages are of the whole, but shrink in proportion when they do not fit what is left.
    if (totalPercent > remaining) {
        const std::int64_t room = remaining;
        for (const auto i : percent) {
            sizes[i] = shareOf(sizes[i], room, totalPercent);
            remaining -= sizes[i];
        }
    } else {
        remaining -= totalPercent;
    }

    // Relative entries share the rest by weight; the last one takes what division leaves over.
    if (!relative.empty()) {
        const std::int64_t room = remaining;
        for (const auto i : relative) {
            sizes[i] = clampPixels(relativeWeight(grid[i].value) * room / totalRelative);
            remaining -= sizes[i];
        }
        sizes[relative.back()] += remaining;
        remaining = 0;
    }

    // Room still left grows the percentages in proportion, or else the fixed sizes.
    if (remaining != 0) {
        if (!percent.empty() && totalPercent != 0) {
            const std::int64_t room = remaining;
            for (const auto i : percent) {
                const std::int64_t change = shareOf(sizes[i], room, totalPercent);
                sizes[i] += change;
                remaining -= change;
            }
        } else if (totalFixed != 0) {
            const std::int64_t room = remaining;
            for (const auto i : fixed) {
                const std::int64_t change = shareOf(sizes[i], room, totalFixed);
                sizes[i] += change;
                remaining -= change;
            }
        }
    }

    // What division left over is shared out evenly, and the last pixels go to the last entry.
    if (remaining != 0 && !percent.empty()) {
        const std::int64_t each = remaining / static_cast<std::int64_t>(percent.size());
        for (const auto i : percent) {
            sizes[i] += each;
            remaining -= each;
        }
    } else if (remaining != 0 && !fixed.empty()) {
        const std::int64_t each = remaining / static_cast<std::int64_t>(fixed.size());
        for (const auto i : fixed) {
            sizes[i] += each;
            remaining -= each;
        }
    }
    if (remaining != 0)
        sizes[count - 1] += remaining;
    return sizes;
}

// The borders a frameset node has inside parent.
FramesetBorders bordersOf(const FrameNode &frameset, const FramesetBorders &parent)
{
    return framesetBordersOf(frameset.frameBorder, frameset.border, parent);
}

void layoutNode(const FrameNode &node,
                const FramesetBorders &parent,
                std::int64_t left,
                std::int64_t top,
                std::int64_t width,
                std::int64_t height,
                std::vector<FrameRect> &rects)
{
    if (!node.frameset) {
        rects.push_back({node.name,
                         node.src,
                         static_cast<int>(clampPixels(left)),
                         static_cast<int>(clampPixels(top)),
                         static_cast<int>(width),
                         static_cast<int>(height)});
        return;
    }
    const FramesetBorders own = bordersOf(node, parent);
    const auto rowCount = static_cast<std::int64_t>(std::max<std::size_t>(node.rows.size(), 1));
    const auto colCount = static_cast<std::int64_t>(std::max<std::size_t>(node.cols.size(), 1));
    // The borders between the rows (columns) come off before any size is computed.
    const auto rows = layoutAxis(node.rows, height - (rowCount - 1) * own.width);
    const auto cols = layoutAxis(node.cols, width - (colCount - 1) * own.width);

    auto child = node.children.begin();
    std::int64_t y = top;
    for (const auto rowSize : rows) {
        std::int64_t x = left;
        for (const auto colSize : cols) {
            if (child == node.children.end())
                return;
            layoutNode(*child++, own, x, y, colSize, rowSize, rects);
            x = clampPixels(x + colSize + own.width);
        }
        y = clampPixels(y + rowSize + own.width);
    }
    // Children beyond the grid are laid out with no size at the frameset's corner.
    for (; child != node.children.end(); ++child)
        layoutNode(*child, own, left, top, 0, 0, rects);
}

// Which outer edges of a frame or frameset ask for a 3-D border.
struct EdgeBorders
{
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
};

EdgeBorders paintBorders(const FrameNode &node,
                         const FramesetBorders &parent,
                         std::int64_t left,
                         std::int64_t top,
                         std::int64_t width,
                         std::int64_t height,
                         std::vector<BorderStrip> &strips)
{
    if (!node.frameset) {
        const bool raised = node.numericFrameBorder.value_or(parent.frameBorder);
        return {raised, raised, raised, raised};
    }
    const FramesetBorders own = bordersOf(node, parent);
    const std::size_t rowCount = std::max<std::size_t>(node.rows.size(), 1);
    const std::size_t colCount = std::max<std::size_t>(node.cols.size(), 1);
    const auto rows
        = layoutAxis(node.rows, height - static_cast<std::int64_t>(rowCount - 1) * own.width);
    const auto cols
        = layoutAxis(node.cols, width - static_cast<std::int64_t>(colCount - 1) * own.width);

    // A border asks for 3-D when a child on either side of it does.
    std::vector<bool> rowRaised(rowCount + 1), colRaised(colCount + 1);
    std::int64_t y = top;
    for (std::size_t r = 0; r < rowCount; ++r) {
        std::int64_t x = left;
        for (std::size_t c = 0; c < colCount; ++c) {
            const std::size_t k = r * colCount + c;
            if (k < node.children.size()) {
                const EdgeBorders edges
                    = paintBorders(node.children[k], own, x, y, cols[c], rows[r], strips);
                colRaised[c] = colRaised[c] || edges.left;
                colRaised[c + 1] = colRaised[c + 1] || edges.right;
                rowRaised[r] = rowRaised[r] || edges.top;
                rowRaised[r + 1] = rowRaised[r + 1] || edges.bottom;
            }
            x = clampPixels(x + cols[c] + own.width);
        }
        y = clampPixels(y + rows[r] + own.width);
    }
    if (own.width <= 0)
        return {colRaised.front(), colRaised.back(), rowRaised.front(), rowRaised.back()};

    // Chromium steps past a border only when it paints one, so after a border it leaves white
    // the next ones are painted that much too early, over the frame before them.
    const auto strip
        = [&](std::int64_t l, std::int64_t t, std::int64_t w, std::int64_t h, bool vertical) {
              if (w > 0 && h > 0)
                  strips.push_back({static_cast<int>(clampPixels(l)),
                                    static_cast<int>(clampPixels(t)),
                                    static_cast<int>(w),
                                    static_cast<int>(h),
                                    vertical});
          };
    y = top;
    for (std::size_t r = 0; r < rowCount; ++r) {
        std::int64_t x = left;
        for (std::size_t c = 0; c < colCount; ++c) {
            x = clampPixels(x + cols[c]);
            if (c + 1 < colCount && colRaised[c + 1]) {
                strip(x, y, own.width, rows[r], true);
                x = clampPixels(x + own.width);
            }
        }
        y = clampPixels(y + rows[r]);
        if (r + 1 < rowCount && rowRaised[r + 1]) {
            strip(left, y, width, own.width, false);
            y = clampPixels(y + own.width);
        }
    }
    return {colRaised.front(), colRaised.back(), rowRaised.front(), rowRaised.back()};
}

void collectBorders(const FrameNode &node, const FramesetBorders &parent, std::vector<int> &borders)
{
    const FramesetBorders own = bordersOf(node, parent);
    borders.push_back(own.width);
    for (const auto &child : node.children) {
        if (child.frameset)
            collectBorders(child, own, borders);
    }
}

// What a walk from the outermost frameset gives in a viewport of this size (a negative size
// reads as 0); nothing when the page has no frameset.
template<typename Item, typename Walk>
std::vector<Item> fromOutermost(const FrameNode &outermost, int width, int height, Walk walk)
{
    std::vector<Item> items;
    if (outermost.frameset)
        walk(outermost, FramesetBorders {}, 0, 0, std::max(width, 0), std::max(height, 0), items);
    return items;
}

} // namespace

std::vector<BorderStrip>
raisedBorders(const FrameNode &outermost, int viewportWidth, int viewportHeight)
{
    return fromOutermost<BorderStrip>(outermost, viewportWidth, viewportHeight, paintBorders);
}

FramesetBorders framesetBordersOf(std::optional<bool> frameBorder,
                                  std::optional<int> border,
                                  const FramesetBorders &parent)
{
    FramesetBorders own;
    own.frameBorder = frameBorder.value_or(parent.frameBorder);
    if (!own.frameBorder)
        own.width = 0;
    else if (border)
        own.width = *border == 0 ? 0 : std::max(*border, 1);
    else
        own.width = parent.width;
    return own;
}

std::vector<int> framesetBorders(const FrameNode &outermost)
{
    std::vector<int> borders;
    if (outermost.frameset)
        collectBorders(outermost, FramesetBorders {}, borders);
    return borders;
}

std::vector<FrameRect>
layoutFrames(const FrameNode &outermost, int viewportWidth, int viewportHeight)
{
    return fromOutermost<FrameRect>(outermost, viewportWidth, viewportHeight, layoutNode);
}

} // namespace mosaica
