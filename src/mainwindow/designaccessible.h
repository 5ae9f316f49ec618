#pragma once

namespace mosaica {

/**
 * Lets screen readers read the design: the design area lists its controls and then the cells,
 * one list item per cell named after its frame and described by its page and size, with the
 * selected and focused states; the size readout is a status line.
 */
void installDesignAccessibility();

} // namespace mosaica
