#pragma once

#include "document.h"

#include <string>

namespace mosaica {

/**
 * Checks what every editing operation keeps true: the cells tile their bounding rectangle with no
 * overlap or gap and no negative size, their codes are unique, and the skeleton holds balanced
 * framesets of two children each with exactly one placeholder per cell.
 * Returns an empty text when all holds, otherwise what is wrong.
 */
std::string layoutProblem(const Document &doc);

} // namespace mosaica
