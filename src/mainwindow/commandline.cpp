/*
 * Reads the designer's arguments: at most one design file, help and version requests, and Qt's own
 * options, whose values are skipped. Arguments are read in order, and the first of help, version
 * or an error ends parsing at once, so "--help" after a bad option is never reached. A result
 * without an action set means "start and open file if one is given".
 */
#include "commandline.h"

#include <algorithm>
#include <array>

namespace mosaica {

const std::string_view DesignerUsage
    = "Usage: mosaica [OPTION]... [DESIGN.spc]\n"
      "Starts the Mosaica frame document designer and opens DESIGN.spc if it is given.\n"
      "\n"
      "  --help     show this help and exit\n"
      "  --version  show the version and exit\n"
      "\n"
      "Qt's own options are understood as well, for example -platform NAME, -style NAME\n"
      "or -reverse.\n";

namespace {

// The options QApplication takes out of the arguments itself, with the X11 platform's own; these
// take the next argument as their value unless it is joined with "=".
constexpr std::array QtOptionsWithValue {
    "display",
    "geometry",
    "icon",
    "name",
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qmljsdebugger",
    "qwindowgeometry",
    "qwindowicon",
    "qwindowtitle",
    "session",
    "style",
    "stylesheet",
    "title",
    "visual",
};
constexpr std::array QtFlags {
    "dograb",
    "nograb",
    "reverse",
    "sync",
    "testability",
    "widgetcount",
    "dialogs",
    "fontengine", // only in the NAME=VALUE form
};

template<std::size_t N>
bool contains(const std::array<const char *, N> &names, std::string_view name)
{
    return std::any_of(
        names.begin(), names.end(), [name](const char *known) { return name == known; });
}

CommandLine error(std::string problem)
{
    CommandLine result;
    result.action = CommandLine::Action::Error;
    result.problem = std::move(problem);
    return result;
}

} // namespace

CommandLine parseCommandLine(int argc, const char *const *argv)
{
    CommandLine result;
    bool optionsEnded = false;
    bool haveFile = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A lone "-", or anything after "--", is a file name.
        if (optionsEnded || arg.size() < 2 || arg.front() != '-') {
            if (arg.empty())
                return error("an empty file name was given");
            if (haveFile)
                return error("only one spec file can be opened, but " + std::string(arg)
                             + " is a second one");
            result.file = arg;
            haveFile = true;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            // Returns at once, dropping any file already read.
            return {CommandLine::Action::Help, {}, {}};
        } else if (arg == "--version") {
            return {CommandLine::Action::Version, {}, {}};
        } else {
            // Qt reads "--style" as "-style".
            std::string_view name = arg.substr(arg.starts_with("--") ? 2 : 1);
            const auto equals = name.find('=');
            const bool joined = equals != std::string_view::npos;
            name = name.substr(0, equals);
            // Flags are matched by the part before "=", so "-reverse=1" is accepted as well.
            if (contains(QtOptionsWithValue, name)) {
                if (!joined)
                    ++i; // the value belongs to Qt, whatever it looks like
            } else if (!contains(QtFlags, name)) {
                return error("unknown option " + std::string(arg));
            }
        }
    }
    return result;
}

} // namespace mosaica
