#pragma once

namespace mosaica {

class Desktop;

/** Design › Properties: the hint that tells how to open the properties dialog. */
void showPropertiesHint(Desktop &desktop);

/** Design › Re-size Cells: the hint that tells how to drag borders. */
void showResizeHint(Desktop &desktop);

} // namespace mosaica
