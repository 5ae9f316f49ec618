#pragma once

#include "cliio.h"
#include "exportoptions.h"

namespace mosaica::cli {

/** The single form: one design's product to standard output or to one file. */
[[nodiscard]] ExitCode exportSingle(const ExportOptions &options);

} // namespace mosaica::cli
