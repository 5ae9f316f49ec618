/*
 * Checks a document's layout invariants in a fixed order: the lastCell range, then the cell
 * geometry, then code uniqueness, then the frameset skeleton text. Each check returns the first
 * problem it finds as text, and an empty string means it passed. tilingProblem also takes a bare
 * cell array, so a layout saved elsewhere can be checked without a Document.
 */
#include "invariants.h"

#include "numbers.h"
#include "text/text.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

namespace mosaica {

std::string tilingProblem(const Document &doc)
{
    return tilingProblem(doc.Thecell, doc.lastCell);
}

std::string tilingProblem(const std::array<Cell, MaxCells> &cells, int lastCell)
{
    // Guards the array indexing below; the Document overload relies on this check too.
    if (lastCell < 0 || lastCell >= MaxCells)
        return "lastCell out of range";
    // The extreme starting values let the first cell set the bounding box.
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300, area = 0;
    for (int i = 0; i <= lastCell; ++i) {
        const Cell &c = cells[i];
        if (c.Width < 0 || c.Height < 0)
            return "cell " + std::to_string(i) + " has a negative size";
        left = std::min(left, double(c.Left));
        top = std::min(top, double(c.Top));
        right = std::max(right, double(c.Left) + c.Width);
        bottom = std::max(bottom, double(c.Top) + c.Height);
        // No overlap plus a total area equal to the box's area means there is no gap. For example,
        // cells 0–100×0–50 and 100–200×0–50 give 10000 for both.
        area += double(c.Width) * c.Height;
        for (int j = 0; j < i; ++j) {
            const Cell &d = cells[j];
            const double w = std::min(double(c.Left) + c.Width, double(d.Left) + d.Width)
                - std::max(double(c.Left), double(d.Left));
            const double h = std::min(double(c.Top) + c.Height, double(d.Top) + d.Height)
                - std::max(double(c.Top), double(d.Top));
            // Cells that only share an edge give w or h of zero, so they do not count as
            // overlapping.
            if (w > 0 && h > 0)
                return "cells " + std::to_string(j) + " and " + std::to_string(i) + " overlap";
        }
    }
    // This is an exact floating-point comparison, so any rounding in the sizes reports a gap.
    if (area != (right - left) * (bottom - top))
        return "the cells leave a gap in their bounding rectangle";
    return {};
}

namespace {

std::string skeletonProblem(const Document &doc)
{
    const auto lines = crLfLines(doc.framesetSkeleton);
    std::vector<int> children; // open framesets, counting their children
    std::vector<int> seen(MaxCells, 0);
    bool finished = false;
    for (std::string_view line : lines) {
        // Blank lines are allowed only before the first frameset. A blank line inside one is an
        // unexpected line, and a blank line after the last one counts as trailing text.
        if (line.empty() && children.empty() && !finished)
            continue;
        if (finished)
            return "text after the outermost frameset";
        const bool opening
            = line.starts_with("<FRAMESET COLS= ##") || line.starts_with("<FRAMESET ROWS= ##");
        // A nested frameset and a placeholder each count as one child of the frameset that
        // encloses them.
        if (opening || line.starts_with("!!")) {
            if (!children.empty())
                ++children.back();
        }
        if (opening) {
            children.push_back(0);
        } else if (line == "</FRAMESET>") {
            if (children.empty() || children.back() != 2)
                return "a frameset without two children";
            children.pop_back();
            finished = children.empty();
        } else if (line.starts_with("!!")) {
            const std::string index(line.substr(2));
            // An index must be one or two digits with no leading zero and at most lastCell, which
            // keeps std::stoi in range and seen in bounds.
            if (children.empty() || index.empty() || !isDigits(index)
                || (index.size() > 1 && index[0] == '0') || index.size() > 2
                || std::stoi(index) > doc.lastCell)
                return "a stray placeholder " + std::string(line);
            ++seen[std::stoi(index)];
        } else {
            return "an unexpected skeleton line " + std::string(line);
        }
    }
    if (!children.empty())
        return "an unclosed frameset";
    // An unsplit layout must carry no placeholder. Otherwise each cell needs exactly one.
    if (doc.lastCell == 0)
        return seen[0] ? "a placeholder in an unsplit layout" : std::string();
    for (int i = 0; i <= doc.lastCell; ++i)
        if (seen[i] != 1)
            return "cell " + std::to_string(i) + " has " + std::to_string(seen[i])
                + " placeholders";
    return {};
}

} // namespace

std::string layoutProblem(const Document &doc)
{
    if (doc.lastCell < 0 || doc.lastCell >= MaxCells)
        return "lastCell out of range";
    if (std::string problem = tilingProblem(doc); !problem.empty())
        return problem;
    std::set<std::string> codes;
    for (int i = 0; i <= doc.lastCell; ++i)
        if (!codes.insert(numericText(doc.Thecell[i].Tag)).second)
            return "the code " + doc.Thecell[i].Tag + " is not unique";
    return skeletonProblem(doc);
}

} // namespace mosaica
