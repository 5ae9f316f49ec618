#pragma once

#include "layout/framepage.h"
#include "model/document.h"

#include <optional>
#include <string>
#include <vector>

namespace mosaica {

/** How the page the design writes sizes one split. */
enum class Sizing {
    Layout, ///< the share the browser gives the first half, written as a percentage
    Percent, ///< the page's own percentage
    FixFirst, ///< the first half's pixel size
    FixSecond, ///< the second half's pixel size
};

/** A node of the design as a tree of two-way splits: a frame, or a split of two nodes. */
struct ShapeNode
{
    int frame = -1; ///< leaf: index into ImportShape::frames
    bool columns = false;
    int first = -1; ///< split: node indexes of its two halves
    int second = -1;
    Sizing sizing = Sizing::Layout;
    long long value = 0; ///< the percentage or the fixed size

    // Filled by splitIntoCells.
    int keptCell = -1;
    int newCell = -1;
    std::string code; ///< the path code of the cell before it was split

    bool operator==(const ShapeNode &) const = default;
};

/** A frame a browser shows, as the design imports it. */
struct ImportedFrame
{
    int pageIndex = 0; ///< its place among all FRAME elements of the page
    bool frameBorder = true; ///< the FRAMEBORDER the frame shows, inherited when it has none
    int cell = -1; ///< filled by splitIntoCells

    bool operator==(const ImportedFrame &) const = default;
};

/** The outermost frameset of a page as the splits that make its design. */
struct ImportShape
{
    std::vector<ShapeNode> nodes;
    std::vector<ImportedFrame> frames; ///< the frames browsers show, in page order
    std::optional<int> root; ///< none when no entry of the frameset holds a frame
    int droppedFrames = 0; ///< FRAME elements past the ROWS and COLS entries
    long long droppedEntries = 0; ///< ROWS and COLS entries without a frame
};

/**
 * The splits that make a frameset's design: each frameset's ROWS as a chain of row splits, each
 * row's COLS as a chain of column splits, each split sized as the page Mosaica writes can size it.
 */
[[nodiscard]] ImportShape shapeOfFrameset(const PageNode &outermost);

/**
 * Splits cell 0 of a freshly reset design into the shape's cells, as the user would, filling in
 * the cells of the shape's nodes and frames; false if a split was refused. The cells' geometry is
 * left for placeCells.
 */
[[nodiscard]] bool splitIntoCells(Document &doc, ImportShape &shape);

/** The frames of a subtree (ImportShape::frames indexes), in the order the design writes them. */
[[nodiscard]] std::vector<int> framesUnder(const ImportShape &shape, int node);

/** The page-order indexes of the shape's frames, in the order the design writes them. */
[[nodiscard]] std::vector<int> writtenOrder(const ImportShape &shape);

/** Every FRAME element inside a frameset, in page order, shown by browsers or not. */
[[nodiscard]] std::vector<const PageNode *> frameElements(const PageNode &outermost);

/** The frames a browser shows: in each frameset, those of its first rows x cols children. */
[[nodiscard]] int shownFrames(const PageNode &node);

/** The FRAME elements of a node, itself included. */
[[nodiscard]] int framesIn(const PageNode &node);

} // namespace mosaica
