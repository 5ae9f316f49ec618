/*
 * Reads the importer's command line into an ImportCommandLine and holds its usage text.
 * parseImportCommandLine walks the arguments once, sorting each with kindOf; --help and --version
 * end the walk at once, and --force is the only option taken. The other arguments gather into a
 * list whose first entry is the page and whose optional second is the design. only() and error()
 * build the early answers, which carry no page.
 */
#include "importoptions.h"

#include <vector>

namespace mosaica::cli {

const std::string_view ImportUsage
    = "Usage: mosaica-import PAGE.htm [DESIGN.spc]\n"
      "Turns the frameset of an HTML page into a Mosaica design and writes its spec file to\n"
      "DESIGN.spc, or to standard output. What the design cannot carry is listed on standard\n"
      "error. An existing DESIGN.spc is not replaced unless --force is given.\n"
      "Exit status: 0 imported, 1 refused or unreadable (nothing written), 2 usage.\n"
      "\n"
      "  --force    replace DESIGN.spc when it exists already\n"
      "  --help     show this help and exit\n"
      "  --version  show the version and exit\n";

namespace {

// A command line that asks for no import.
ImportCommandLine only(Action action, std::string problem = {})
{
    ImportCommandLine result;
    result.action = action;
    result.problem = std::move(problem);
    return result;
}

ImportCommandLine error(std::string problem)
{
    return only(Action::Error, std::move(problem));
}

} // namespace

ImportCommandLine parseImportCommandLine(int argc, const char *const *argv)
{
    std::vector<std::string> files;
    bool force = false;
    bool optionsEnded = false;
    // The walk stops at the first --help or --version, so an unknown option after it is never
    // reported: "x --help --bad" gives Action::Help.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        switch (kindOf(arg, optionsEnded, false)) {
        case ArgumentKind::File:
            files.emplace_back(arg);
            break;
        case ArgumentKind::EndOfOptions:
            // Once -- is seen, optionsEnded goes to kindOf for every later argument.
            optionsEnded = true;
            break;
        case ArgumentKind::Help:
            return only(Action::Help);
        case ArgumentKind::Version:
            return only(Action::Version);
        case ArgumentKind::Option:
            // Any other option is a usage error, with the option quoted in the problem.
            if (arg != "--force")
                return error("unknown option " + std::string(arg));
            force = true;
            break;
        }
    }
    // One or two files are allowed. The first is the page and the second the design; three or more
    // are refused.
    if (files.empty())
        return error("no page given");
    if (files.size() > 2)
        return error("too many arguments");
    ImportCommandLine result;
    result.page = files[0];
    if (files.size() == 2)
        result.design = files[1];
    result.force = force;
    return result;
}

} // namespace mosaica::cli
