#include "speccommands.h"

namespace mosaica {

// Placeholders until the spec file commands land.
void saveSpec(Document &, Desktop &) {}
void saveSpecAs(Document &, Desktop &) {}
void openSpec(Document &, Desktop &) {}

} // namespace mosaica
