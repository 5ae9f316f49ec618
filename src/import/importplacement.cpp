#include "importplacement.h"

#include "model/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace mosaica {

namespace {

const ShapeNode &nodeAt(const ImportShape &shape, int index)
{
    return shape.nodes[static_cast<std::size_t>(index)];
}

// The extent in pixels that the browser gives the frames of a subtree along one axis.
double
extentOf(const ImportShape &shape, const std::vector<FrameRect> &browser, int node, bool columns)
{
    long long low = 0, high = 0;
    bool any = false;
    for (const int f : framesUnder(shape, node)) {
        const auto index
            = static_cast<std::size_t>(shape.frames[static_cast<std::size_t>(f)].pageIndex);
        if (index >= browser.size())
            continue;
        const FrameRect &r = browser[index];
        const long long start = columns ? r.left : r.top;
        const long long end = start + (columns ? r.width : r.height);
        low = any ? std::min(low, start) : start;
        high = any ? std::max(high, end) : end;
        any = true;
    }
    return any ? static_cast<double>(high - low) : 0.0;
}

// The cell that keeps a split's pixel size; the generator writes the size only while that cell
// carries the split's mark, which a later split of the cell along the same axis takes.
int fixedCell(const Document &doc, const ShapeNode &node)
{
    if (node.frame >= 0 || (node.sizing != Sizing::FixFirst && node.sizing != Sizing::FixSecond))
        return -1;
    const bool first = node.sizing == Sizing::FixFirst;
    const int cell = first ? node.keptCell : node.newCell;
    const Slot mark = node.columns ? SlotColumnMark : SlotRowMark;
    return doc.CellAttributes[cell][mark] == node.code + (first ? "A" : "B") ? cell : -1;
}

// Each split's placement, by node index, its rooms left to roomFor.
std::vector<SplitPlacement>
splitsOf(const Document &doc, const ImportShape &shape, const std::vector<FrameRect> &browser)
{
    std::vector<SplitPlacement> splits(shape.nodes.size());
    for (std::size_t i = 0; i < shape.nodes.size(); ++i) {
        const ShapeNode &node = shape.nodes[i];
        if (node.frame >= 0)
            continue;
        SplitPlacement &split = splits[i];
        split.fixed = fixedCell(doc, node) >= 0;
        split.browserFirst = extentOf(shape, browser, node.first, node.columns);
        split.browserSecond = extentOf(shape, browser, node.second, node.columns);
        // The page's own percentage, else the share the browser gave the first half.
        split.percent = node.sizing == Sizing::Percent
            ? node.value
            : percentOfExtents(split.browserFirst, split.browserSecond);
    }
    return splits;
}

// The room along one axis that a subtree needs so that every percentage split inside it writes
// its percentage again: the generator writes 0% for a frameset of no extent, so a percentage
// squeezed to nothing would not come back when the page is imported again.
double roomFor(const ImportShape &shape,
               const std::vector<SplitPlacement> &splits,
               int index,
               bool columns)
{
    const ShapeNode &node = nodeAt(shape, index);
    if (node.frame >= 0)
        return 0;
    const double a = roomFor(shape, splits, node.first, columns);
    const double b = roomFor(shape, splits, node.second, columns);
    if (node.columns != columns)
        return std::max(a, b);
    const SplitPlacement &split = splits[static_cast<std::size_t>(index)];
    if (split.fixed)
        return a + b;
    return std::min(percentRoom(split.percent, a, b), UnplaceableRoom);
}

void place(Document &doc,
           const ImportShape &shape,
           const std::vector<SplitPlacement> &splits,
           int index,
           const CellPlace &area)
{
    const ShapeNode &node = nodeAt(shape, index);
    if (node.frame >= 0) {
        Cell &cell = doc.Thecell[shape.frames[static_cast<std::size_t>(node.frame)].cell];
        cell.Left = area.Left;
        cell.Top = area.Top;
        cell.Width = area.Width;
        cell.Height = area.Height;
        return;
    }
    SplitPlacement split = splits[static_cast<std::size_t>(index)];
    split.firstRoom = roomFor(shape, splits, node.first, node.columns);
    split.secondRoom = roomFor(shape, splits, node.second, node.columns);
    const float whole = node.columns ? area.Width : area.Height;
    const float first = std::clamp(firstExtent(whole, split), 0.0f, std::max(whole, 0.0f));
    CellPlace firstArea = area, secondArea = area;
    if (node.columns) {
        firstArea.Width = first;
        secondArea.Left = area.Left + first;
        secondArea.Width = area.Width - first;
    } else {
        firstArea.Height = first;
        secondArea.Top = area.Top + first;
        secondArea.Height = area.Height - first;
    }
    place(doc, shape, splits, node.first, firstArea);
    place(doc, shape, splits, node.second, secondArea);
}

} // namespace

long long percentOfExtents(double first, double second)
{
    const double ratio = first + second > 0 ? first / (first + second) : 0.5;
    return std::clamp(static_cast<long long>(std::floor(100 * ratio + 0.5)), 0LL, 100LL);
}

double percentRoom(long long percent, double a, double b)
{
    // Past the real need, so that the rounding of one level never starves the next.
    constexpr double Margin = 1.01;
    if (percent <= 0)
        return a > 0 ? std::max(a * NearlyNone, b * NearlyNone / (NearlyNone - 1)) * Margin : b;
    if (percent >= 100)
        return b > 0 ? std::max(b * NearlyNone, a * NearlyNone / (NearlyNone - 1)) * Margin
                     : std::max(a, SmallestPercentWhole * Margin);
    const auto p = static_cast<double>(percent);
    return std::max({SmallestPercentWhole, a * 100 / p, b * 100 / (100 - p)}) * Margin;
}

std::optional<float> exactFirst(float whole, long long percent, double a, double b)
{
    if (percent > 0 && whole < SmallestPercentWhole)
        return std::nullopt;
    // Away from the rounding boundary, so that the generator's own arithmetic on the cells'
    // edges, a few float steps off, still rounds to the same percentage.
    const auto gives = [&](float first) {
        const double share = 100.0 * first / whole;
        return first >= 0 && first <= whole && std::abs(share - static_cast<double>(percent)) < 0.45
            && first >= a && whole - first >= b;
    };
    const float ideal = whole * static_cast<float>(percent) / 100.0f;
    const auto near = static_cast<float>(roundHalfEven(ideal));
    const float sliver = whole / static_cast<float>(NearlyNone);
    for (const float candidate : {near, near - 1, near + 1, ideal, sliver, whole - sliver}) {
        if (gives(candidate))
            return candidate;
    }
    return std::nullopt;
}

float firstExtent(float whole, const SplitPlacement &split)
{
    const double a = split.firstRoom;
    const double b = split.secondRoom;
    if (split.fixed) {
        // A fixed size is written as such; the cells show the browser's layout. The halves' room
        // holds a margin, so an extent a float step short of it still carries theirs.
        const double browser = split.browserFirst + split.browserSecond;
        const double ratio = browser > 0 ? split.browserFirst / browser : 0.5;
        const auto first = static_cast<float>(roundHalfEven(whole * ratio));
        if (a + b > 0 && whole >= (a + b) * (1 - 1e-4)) {
            const auto low = static_cast<float>(a);
            return std::clamp(first, low, std::max(low, whole - static_cast<float>(b)));
        }
        return first;
    }
    if (const auto first = exactFirst(whole, split.percent, a, b))
        return *first;
    // Too little room to carry everything: the percentage alone, or nothing at all when the
    // extent is too small to hold one, which the generator writes as 0% every time.
    if (split.percent > 0 && whole >= SmallestPercentWhole)
        return exactFirst(whole, split.percent, 0, 0).value_or(0.0f);
    return 0.0f;
}

void placeCells(Document &doc,
                const ImportShape &shape,
                const std::vector<FrameRect> &browser,
                const CellPlace &area)
{
    const std::vector<SplitPlacement> splits = splitsOf(doc, shape, browser);
    place(doc, shape, splits, *shape.root, area);
    for (const ShapeNode &node : shape.nodes) {
        if (const int cell = fixedCell(doc, node); cell >= 0)
            doc.CellAttributes[cell][node.columns ? SlotFixedWidth : SlotFixedHeight]
                = decimalText(node.value);
    }
}

} // namespace mosaica
