#pragma once

#include "model/document.h"

namespace mosaica::testing {

/** A started document whose cell 0 is 8715 x 4320 twips at (0, 450), at 15 twips per pixel. */
inline Document startedDocument()
{
    Document doc;
    startUp(doc, 8715 + 120, 4320 + 1200, 15, 15);
    return doc;
}

} // namespace mosaica::testing
