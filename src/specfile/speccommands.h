#pragma once

#include "model/document.h"

namespace mosaica {

class Desktop;

/** File › Save: writes the current spec file, or runs Save As when there is none. */
void saveSpec(Document &doc, Desktop &desktop);

/** File › Save As: asks for a path and writes the design there. */
void saveSpecAs(Document &doc, Desktop &desktop);

/** File › Open: asks for a spec file and reads it in place of the design. */
void openSpec(Document &doc, Desktop &desktop);

} // namespace mosaica
