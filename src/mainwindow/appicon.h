#pragma once

#include <QIcon>

namespace mosaica {

/** The program's icon in every size the build renders, the same drawing as the installed icons. */
QIcon applicationIcon();

} // namespace mosaica
