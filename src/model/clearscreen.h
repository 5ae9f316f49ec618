#pragma once

#include "document.h"

#include <string>

namespace mosaica {

class Desktop;

/**
 * Whether unsaved changes may be thrown away: true at once when the design is saved, otherwise
 * the answer to the question (Yes goes on; No and Cancel do not).
 */
[[nodiscard]] bool
mayDiscardChanges(const Document &doc, Desktop &desktop, const std::string &question);

/**
 * New, Clear and the clear-all button (SplitCell's kind 2): asks when the design is unsaved,
 * then resets.
 */
void clearScreen(Document &doc, Desktop &desktop);

} // namespace mosaica
