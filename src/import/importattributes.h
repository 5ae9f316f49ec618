#pragma once

#include "import/importshape.h"
#include "import/pagetext.h"
#include "layout/framepage.h"
#include "model/document.h"

#include <string>
#include <vector>

namespace mosaica {

/**
 * Gives each frame's cell (splitIntoCells) the frame's SRC, NAME, margins, NORESIZE, SCROLLING and
 * FRAMEBORDER, as far as a spec file can hold them, and appends to report, frame by frame, what
 * was left out or changed and the names and placeholders the page Mosaica writes gives instead.
 * `text` is the page as read; a Mosaica page (mosaicaPage) leaves SCROLLING out only for a typed
 * choice.
 */
void carryFrameAttributes(Document &doc,
                          const PageNode &outermost,
                          const ImportShape &shape,
                          const PageText &text,
                          bool mosaicaPage,
                          std::vector<std::string> &report);

/** Sets the design's Borders from BORDER, else FRAMEBORDER, of the page's framesets. */
void carryBorders(Document &doc, const PageNode &outermost);

} // namespace mosaica
