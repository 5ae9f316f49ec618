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

// What a frameset hands down to the framesets inside it.
struct Inherited
{
    bool frameBorder = true;
    std::int64_t border = DefaultFrameBorder;
};

Inherited bordersOf(const FrameNode &frameset, const Inherited &parent)
{
    Inherited own;
    own.frameBorder = frameset.frameBorder.value_or(parent.frameBorder);
    if (!own.frameBorder)
        own.border = 0;
    else if (frameset.border)
        own.border = *frameset.border == 0 ? 0 : std::max(*frameset.border, 1);
    else
        own.border = parent.border;
    return own;
}

void layoutNode(const FrameNode &node,
                const Inherited &parent,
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
    const Inherited own = bordersOf(node, parent);
    const auto rowCount = static_cast<std::int64_t>(std::max<std::size_t>(node.rows.size(), 1));
    const auto colCount = static_cast<std::int64_t>(std::max<std::size_t>(node.cols.size(), 1));
    // The borders between the rows (columns) come off before any size is computed.
    const auto rows = layoutAxis(node.rows, height - (rowCount - 1) * own.border);
    const auto cols = layoutAxis(node.cols, width - (colCount - 1) * own.border);

    auto child = node.children.begin();
    std::int64_t y = top;
    for (const auto rowSize : rows) {
        std::int64_t x = left;
        for (const auto colSize : cols) {
            if (child == node.children.end())
                return;
            layoutNode(*child++, own, x, y, colSize, rowSize, rects);
            x = clampPixels(x + colSize + own.border);
        }
        y = clampPixels(y + rowSize + own.border);
    }
    // Children beyond the grid are laid out with no size at the frameset's corner.
    for (; child != node.children.end(); ++child)
        layoutNode(*child, own, left, top, 0, 0, rects);
}

} // namespace

std::vector<FrameRect>
layoutFrames(const FrameNode &outermost, int viewportWidth, int viewportHeight)
{
    std::vector<FrameRect> rects;
    if (outermost.frameset)
        layoutNode(outermost,
                   Inherited {},
                   0,
                   0,
                   std::max(viewportWidth, 0),
                   std::max(viewportHeight, 0),
                   rects);
    return rects;
}

} // namespace mosaica
