#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mosaica {

/** How a program started by runProgram ended. */
struct ProgramRun
{
    enum class End {
        Exited, ///< it exited; `status` is its exit status
        Signalled, ///< a signal ended it; `status` is the signal's number
        TimedOut, ///< it still ran at the deadline and was killed
        TooMuchOutput, ///< it wrote more than was allowed and was killed
        NotStarted ///< it could not be started or waited for; `error` says why
    };
    End end = End::NotStarted;
    int status = 0;
    std::string output; ///< what it wrote to its standard output
    std::string error; ///< the platform's text for what failed, when it did not start
    double cpuSeconds = 0; ///< the processor time it used, user and system
    long maxResidentKilobytes = 0; ///< the most memory it held at once
};

/**
 * Runs a program with arguments, gives it input on its standard input and collects its
 * standard output, throwing its standard error away. The program is killed when it writes more
 * than maxOutput bytes or runs longer than timeout, so the call always returns; every signal
 * starts at its default action in the program, whatever the caller's handlers.
 */
[[nodiscard]] ProgramRun runProgram(const std::string &program,
                                    const std::vector<std::string> &arguments,
                                    std::string_view input,
                                    std::size_t maxOutput,
                                    std::chrono::milliseconds timeout);

} // namespace mosaica
