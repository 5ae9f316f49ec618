/*
 * Turns a parsed outermost frameset into a tree of two-way splits, then replays that tree as cell
 * splits on a Document. ShapeBuilder walks each frameset's children in row-major order. It makes a
 * leaf for each frame and a subtree for each nested frameset, chains each row's entries into
 * column splits and the rows into row splits, and appends every node to ImportShape::nodes after
 * its children. splitIntoCells must run on the finished shape; it stores in each node and frame
 * the cells the splits produced, and framesUnder and writtenOrder read leaves back in the same
 * first-then-second order.
 */
#include "importshape.h"

#include "model/quietdesktop.h"
#include "model/split.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace mosaica {

namespace {

struct Entry
{
    int shape;
    FrameLength length;
};

// True only for a pixel length that is a whole number from 1 to 1e9, so the cast to long long in
// chain is exact; 120 passes, while 120.5 or 0 fails.
bool wholePixels(const FrameLength &length)
{
    return length.unit == FrameLength::Unit::Pixels && length.value >= 1 && length.value <= 1e9
        && length.value == std::floor(length.value);
}

// Depth first in page order; a node that is not a frameset is taken as a frame and its children
// are not visited.
void collectFrameElements(const PageNode &node, std::vector<const PageNode *> &frames)
{
    if (!node.frameset) {
        frames.push_back(&node);
        return;
    }
    for (const auto &child : node.children)
        collectFrameElements(child, frames);
}

class ShapeBuilder
{
public:
    ImportShape build(const PageNode &outermost)
    {
        // The outermost frameset falls back to a frame border of true when it sets none.
        m_shape.root = buildFrameset(outermost, true);
        // Moving the shape out makes each builder good for one build, as the temporary in
        // shapeOfFrameset uses it.
        return std::move(m_shape);
    }

private:
    // Returns the new node's index, which is how nodes refer to one another.
    int addNode(ShapeNode node)
    {
        m_shape.nodes.push_back(std::move(node));
        return static_cast<int>(m_shape.nodes.size()) - 1;
    }

    std::optional<int> buildFrameset(const PageNode &frameset, bool inherited)
    {
        const bool frameBorder = frameset.frameBorder.value_or(inherited);
        // A frameset without ROWS or COLS counts as one row or one column, so ROWS="50%,*" alone
        // gives 2 x 1 = 2 entries.
        const std::size_t rows = std::max<std::size_t>(frameset.rows.size(), 1);
        const std::size_t cols = std::max<std::size_t>(frameset.cols.size(), 1);
        // An index past the list, as with an empty list counted as 1, gets a default FrameLength.
        const auto entryOf = [](const std::vector<FrameLength> &list, std::size_t i) {
            return i < list.size() ? list[i] : FrameLength {};
        };
        // Only the first rows x cols children are shown; entries past the children stay empty.
        const std::size_t entries = rows * cols;
        const std::size_t shown = std::min(entries, frameset.children.size());
        // entries is never below shown, so this cannot underflow; a 2 x 3 frameset with 4 children
        // adds 2.
        m_shape.droppedEntries += static_cast<long long>(entries - shown);

        std::vector<Entry> rowEntries;
        // With cols 3 and 4 children shown, r = 0 takes children 0 to 2 and r = 1 takes child 3
        // alone.
        for (std::size_t r = 0; r * cols < shown; ++r) {
            std::vector<Entry> colEntries;
            for (std::size_t c = 0; c < cols && r * cols + c < shown; ++c) {
                const PageNode &child = frameset.children[r * cols + c];
                std::optional<int> shape;
                if (child.frameset) {
                    // A nested frameset inherits this frameset's border as its default.
                    shape = buildFrameset(child, frameBorder);
                } else {
                    ImportedFrame frame;
                    frame.frameBorder = child.frameBorder.value_or(frameBorder);
                    // m_pageFrames also counts dropped frames (see below), so this stays the
                    // frame's position among all FRAME elements met so far.
                    frame.pageIndex = m_pageFrames++;
                    m_shape.frames.push_back(frame);
                    ShapeNode leaf;
                    leaf.frame = static_cast<int>(m_shape.frames.size()) - 1;
                    shape = addNode(leaf);
                }
                // A nested frameset with no frame in it yields no shape, and its entry counts as
                // dropped.
                if (shape)
                    colEntries.push_back({*shape, entryOf(frameset.cols, c)});
                else
                    ++m_shape.droppedEntries;
            }
            // A row of one entry becomes that entry with no split node; an empty row adds nothing.
            if (const auto row = chain(colEntries, 0, true))
                rowEntries.push_back({*row, entryOf(frameset.rows, r)});
        }
        // The children past the entries come last in the page.
        for (std::size_t k = shown; k < frameset.children.size(); ++k) {
            const int dropped = framesIn(frameset.children[k]);
            m_shape.droppedFrames += dropped;
            // Counting the dropped frames keeps the page indexes of frames met later, such as a
            // parent frameset's next children, in step with the page.
            m_pageFrames += dropped;
        }
        // Rows form the outer chain, each row's columns nested inside it.
        return chain(rowEntries, 0, false);
    }

    // Entries from `from` on as nested two-way splits: the first is kept, the rest split again.
    std::optional<int> chain(const std::vector<Entry> &entries, std::size_t from, bool columns)
    {
        if (from >= entries.size())
            return std::nullopt;
        // A lone remaining entry is used as is, with no split node.
        if (from + 1 == entries.size())
            return entries[from].shape;
        // rest always has a value here, since at least two entries remain.
        const auto rest = chain(entries, from + 1, columns);
        ShapeNode node;
        node.columns = columns;
        node.first = entries[from].shape;
        node.second = *rest;
        const FrameLength &mine = entries[from].length;
        // The chain's final entry, not necessarily the first of the second half.
        const FrameLength &last = entries.back().length;
        // Pixel sizes stay fixed only beside an entry that takes what is left; alone, a browser
        // stretches them in proportion, as a percentage does.
        const bool othersTakeTheRest
            = std::any_of(entries.begin(), entries.end(), [](const Entry &e) {
                  return e.length.unit != FrameLength::Unit::Pixels;
              });
        if (!othersTakeTheRest) {
            // All entries in pixels: e.g. COLS="100,200" is written as the share the layout gives.
            node.sizing = Sizing::Layout;
        } else if (wholePixels(mine)) {
            // e.g. COLS="200,*" at from 0: the first half is fixed at 200.
            node.sizing = Sizing::FixFirst;
            node.value = static_cast<long long>(mine.value);
        } else if (from + 2 == entries.size() && wholePixels(last)) {
            // e.g. COLS="*,150" at from 0: the first is not pixels, two entries remain, so the
            // second half is fixed at 150.
            node.sizing = Sizing::FixSecond;
            node.value = static_cast<long long>(last.value);
        } else if (from == 0 && entries.size() == 2 && mine.unit == FrameLength::Unit::Percent
                   && mine.value >= 0 && mine.value <= 100 && mine.value == std::floor(mine.value)
                   && last.unit == FrameLength::Unit::Relative) {
            node.sizing = Sizing::Percent;
            node.value = static_cast<long long>(mine.value);
        }
        return addNode(node);
    }

    ImportShape m_shape;
    int m_pageFrames = 0; ///< the FRAME elements met so far, in page order
};

// A leaf records its cell; a split halves the cell into the kept cell and doc.lastCell, then fills
// the first half from the kept cell and the second from the new one, stopping at the first refused
// split.
bool splitNode(Document &doc, ImportShape &shape, int index, int cell)
{
    ShapeNode &node = shape.nodes[static_cast<std::size_t>(index)];
    if (node.frame >= 0) {
        shape.frames[static_cast<std::size_t>(node.frame)].cell = cell;
        return true;
    }
    // The cell is made wide enough that halving never refuses; geometry is set afterwards.
    const float room = 4096.0f + 2.0f * static_cast<float>(std::max(doc.colSplits, doc.rowSplits));
    doc.Thecell[cell].Width = std::max(doc.Thecell[cell].Width, room);
    doc.Thecell[cell].Height = std::max(doc.Thecell[cell].Height, room);
    // SplitCell splits the selected cell.
    doc.selectedCell = cell;
    const int before = doc.lastCell;
    // SplitCell reports to the desktop; an import makes only splits that succeed.
    QuietDesktop quiet(MessageAnswer::Cancel);
    SplitCell(doc, quiet, node.columns ? ColumnSplit : RowSplit);
    // A split that succeeded added exactly one cell.
    if (doc.lastCell != before + 1)
        return false;
    node.keptCell = cell;
    node.newCell = doc.lastCell;
    node.code = doc.Thecell[cell].Tag;
    const int first = node.first, second = node.second, added = node.newCell;
    return splitNode(doc, shape, first, cell) && splitNode(doc, shape, second, added);
}

void collectLeaves(const ImportShape &shape, int index, std::vector<int> &frames)
{
    const ShapeNode &node = shape.nodes[static_cast<std::size_t>(index)];
    if (node.frame >= 0) {
        frames.push_back(node.frame);
        return;
    }
    collectLeaves(shape, node.first, frames);
    collectLeaves(shape, node.second, frames);
}

} // namespace

ImportShape shapeOfFrameset(const PageNode &outermost)
{
    return ShapeBuilder().build(outermost);
}

bool splitIntoCells(Document &doc, ImportShape &shape)
{
    // False when no entry held a frame; splitting starts from cell 0.
    return shape.root && splitNode(doc, shape, *shape.root, 0);
}

std::vector<int> framesUnder(const ImportShape &shape, int node)
{
    std::vector<int> frames;
    collectLeaves(shape, node, frames);
    return frames;
}

std::vector<int> writtenOrder(const ImportShape &shape)
{
    // Requires a shape with a root.
    std::vector<int> order = framesUnder(shape, *shape.root);
    for (int &i : order)
        i = shape.frames[static_cast<std::size_t>(i)].pageIndex;
    return order;
}

std::vector<const PageNode *> frameElements(const PageNode &outermost)
{
    std::vector<const PageNode *> frames;
    collectFrameElements(outermost, frames);
    return frames;
}

// Counts the same children build keeps, so it matches the frames of the built shape.
int shownFrames(const PageNode &node)
{
    if (!node.frameset)
        return 1;
    const std::size_t entries
        = std::max<std::size_t>(node.rows.size(), 1) * std::max<std::size_t>(node.cols.size(), 1);
    const std::size_t shown = std::min(entries, node.children.size());
    int frames = 0;
    for (std::size_t k = 0; k < shown; ++k)
        frames += shownFrames(node.children[k]);
    return frames;
}

// Counts every node that is not a frameset, those in dropped entries included.
int framesIn(const PageNode &node)
{
    int n = node.frameset ? 0 : 1;
    for (const auto &child : node.children)
        n += framesIn(child);
    return n;
}

} // namespace mosaica
