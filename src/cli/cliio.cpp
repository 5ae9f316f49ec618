/*
 * Shared helpers for both tools: sorting an argument into a file, "--", help, version or an
 * option; writing text to a standard stream; and answering a command line that asks for no work.
 * Every message of the tool's own is prefixed with the name last given to setProgramName,
 * "mosaica" until then, so main() must set it before anything can complain.
 */
#include "cliio.h"

#include "version.h"

namespace mosaica::cli {

namespace {

std::string_view programName = "mosaica";

} // namespace

ArgumentKind kindOf(std::string_view arg, bool optionsEnded, bool dashIsFile)
{
    // The tests run in this order, so once "--" has been seen even "--help" is a file name, an
    // empty argument is always a file, and a lone "-" is an option unless dashIsFile.
    if (optionsEnded || arg.empty() || arg.front() != '-' || (dashIsFile && arg == "-"))
        return ArgumentKind::File;
    if (arg == "--")
        return ArgumentKind::EndOfOptions;
    if (arg == "--help" || arg == "-h")
        return ArgumentKind::Help;
    if (arg == "--version")
        return ArgumentKind::Version;
    return ArgumentKind::Option;
}

void setProgramName(std::string_view name)
{
    programName = name;
}

void print(std::FILE *stream, std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
}

std::string withProgramName(std::string_view text)
{
    std::string line(programName);
    line += ": ";
    line += text;
    return line;
}

void complain(std::string_view text)
{
    print(stderr, withProgramName(text) + "\n");
}

ExitCode flushStandardOutput(ExitCode status)
{
    // ferror also catches an earlier write to standard output that failed even though this final
    // flush succeeds.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        complain("cannot write to standard output");
        return ExitCode::Failure;
    }
    return status;
}

ExitCode answer(Action action, std::string_view problem, std::string_view usage)
{
    switch (action) {
    case Action::Help:
        print(stdout, usage);
        return ExitCode::Success;
    case Action::Version:
        print(stdout, std::string(programName) + " " MOSAICA_VERSION "\n");
        return ExitCode::Success;
    case Action::Error:
        complain(problem);
        print(stderr, usage);
        return ExitCode::Usage;
    case Action::Run:
        break;
    }
    return ExitCode::Success;
}

} // namespace mosaica::cli
