#pragma once

#include "cliio.h"

#include <optional>
#include <string>
#include <string_view>

namespace mosaica::cli {

/** What the importer's command line asks for. */
struct ImportCommandLine
{
    Action action = Action::Run;
    std::string page; ///< the HTML page to read
    std::optional<std::string> design; ///< the spec file to write; none: standard output
    bool force = false; ///< the design may replace an existing file
    std::string problem; ///< for Action::Error
};

/** The usage text of `mosaica-import --help`. */
extern const std::string_view ImportUsage;

/** Reads the importer's arguments; prints nothing. */
[[nodiscard]] ImportCommandLine parseImportCommandLine(int argc, const char *const *argv);

} // namespace mosaica::cli
