#pragma once

#include "cliio.h"
#include "exportoptions.h"

namespace mosaica::cli {

/** The batch form: DIR/NAME.htm (.json, .txt) for every design. */
[[nodiscard]] ExitCode exportBatch(const ExportOptions &options);

} // namespace mosaica::cli
