#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace mosaica::cli {

/** The exit statuses of both tools, as their manual pages list them. */
enum class ExitCode {
    Success = 0,
    Failure = 1, ///< a file could not be read or written; a message said which
    Usage = 2, ///< the command line was wrong
    Warned = 3 ///< --check found something
};

/** What a tool's command line asks for, read before any file is touched. */
enum class Action {
    Run, ///< do the tool's work
    Help, ///< print the usage and exit
    Version, ///< print the version and exit
    Error ///< print the problem and the usage on standard error and exit with ExitCode::Usage
};

/** How both tools read an argument before their own options. */
enum class ArgumentKind {
    File, ///< a file name
    EndOfOptions, ///< "--": every later argument is a file name
    Help,
    Version,
    Option ///< one of the tool's own options, or an unknown one
};

/** What arg is; "-" is a file name only where dashIsFile (the exporter's standard streams). */
[[nodiscard]] ArgumentKind kindOf(std::string_view arg, bool optionsEnded, bool dashIsFile);

/** Names the running tool in its messages; main() calls it first. */
void setProgramName(std::string_view name);

/** Writes text to a standard stream as it is. */
void print(std::FILE *stream, std::string_view text);

/** "PROGRAM: text", the form of every message of the tool's own. */
[[nodiscard]] std::string withProgramName(std::string_view text);

/** Writes withProgramName(text) and a line end on standard error. */
void complain(std::string_view text);

/**
 * Flushes standard output: status, or ExitCode::Failure (said on standard error) when the text
 * could not be written.
 */
[[nodiscard]] ExitCode flushStandardOutput(ExitCode status);

/** Answers a command line that asks for no work: the usage, the version, or the problem. */
[[nodiscard]] ExitCode answer(Action action, std::string_view problem, std::string_view usage);

} // namespace mosaica::cli
