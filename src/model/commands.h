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

/** New, Clear and the clear-all button: asks when the design is unsaved, then resets. */
void clearScreen(Document &doc, Desktop &desktop);

/** File › Exit and the close box: whether the program may end (asks when the design is unsaved). */
[[nodiscard]] bool confirmExit(Document &doc, Desktop &desktop);

/** Whether an existing file may be replaced: asks, and only OK goes on. */
[[nodiscard]] bool mayOverwriteFile(Desktop &desktop);

/** Design › Properties: the hint that tells how to open the properties dialog. */
void showPropertiesHint(Desktop &desktop);

/** Design › Re-size Cells: the hint that tells how to drag borders. */
void showResizeHint(Desktop &desktop);

} // namespace mosaica
