#pragma once

#include "layout/framepage.h"

#include <string_view>

struct GumboInternalNode;

namespace mosaica {

/**
 * Finds why the parsed page (its document node, and the source the parser read) holds no frameset
 * a browser shows: a FRAMESET tag the parser passed over because body content came before it
 * (text before the HTML tag counting as a server's code), or a FRAMESET a script writes.
 */
void findMissingFrameset(const GumboInternalNode *document,
                         std::string_view source,
                         FramesetPage &page);

} // namespace mosaica
