#pragma once

#include "cliio.h"
#include "exportoptions.h"

namespace mosaica::cli {

/** The watch form: the page again whenever the design changes, until interrupted. */
[[nodiscard]] ExitCode watchDesign(const ExportOptions &options);

} // namespace mosaica::cli
