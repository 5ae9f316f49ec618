#pragma once

#include "document.h"

#include <array>
#include <string>

namespace mosaica {

/**
 * Checks what every editing operation keeps true: the cells tile their bounding rectangle with no
 * overlap or gap and no negative size, their codes are unique, and the skeleton holds balanced
 * framesets of two children each with exactly one placeholder per cell.
 * Returns an empty text when all holds, otherwise what is wrong.
 */
[[nodiscard]] std::string layoutProblem(const Document &doc);

/**
 * The geometric part of layoutProblem: whether cells 0 to lastCell tile their bounding rectangle
 * (no overlap, no gap, no negative size). Empty when they do, otherwise what is wrong.
 */
[[nodiscard]] std::string tilingProblem(const Document &doc);
[[nodiscard]] std::string tilingProblem(const std::array<Cell, MaxCells> &cells, int lastCell);

} // namespace mosaica
