#pragma once

#include <string>
#include <string_view>

namespace mosaica {

/** What the designer's command line asks for. */
struct CommandLine
{
    enum class Action {
        Run, ///< start the window, opening `file` when it is not empty
        Help, ///< print the usage and exit
        Version, ///< print the version and exit
        Error ///< print `problem` and the usage on standard error and exit with status 2
    };
    Action action = Action::Run;
    std::string file;
    std::string problem;
};

/** The usage text of `mosaica --help`. */
extern const std::string_view DesignerUsage;

/**
 * Reads the designer's arguments without Qt, so that --help, --version and a mistyped option are
 * answered before a display is needed. Qt's own options (-platform NAME, -style=NAME, --reverse
 * and the rest) are let through with their values for QApplication to take; "--" ends the options.
 */
CommandLine parseCommandLine(int argc, const char *const *argv);

} // namespace mosaica
