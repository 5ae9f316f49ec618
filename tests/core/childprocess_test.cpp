/*
 * Runs small shell scripts through runProgram and checks how each run ends: normal exit with its
 * status, death by a signal, too much output, time-out, or failure to start. Each script is
 * written into the test's temporary folder and made executable first. Output is taken from
 * standard output only, and the arguments "first" and "second" are passed to the table's scripts.
 */
#include "files/childprocess.h"
#include "support/tempfolder.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace mosaica;
using namespace std::chrono_literals;

namespace {

// Adds TempFolder's path() to the gtest fixture, so every script lives in a folder of its own.
class RunProgram : public ::testing::Test, public mosaica::testing::TempFolder
{
protected:
    /** A shell script with the body given, ready to run. */
    std::string script(const std::string &name, const std::string &body)
    {
        // Each call with the same name overwrites the script of the case before it.
        const std::string file = path(name);
        std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
        ::chmod(file.c_str(), 0755);
        return file;
    }
};

TEST_F(RunProgram, EndsAsTheProgramEnds)
{
    struct Case
    {
        const char *name;
        std::string body;
        std::string input;
        std::size_t maxOutput;
        ProgramRun::End end;
        int status;
        std::string output;
    };
    // "yes" never stops, so a 1000-byte limit must end it as TooMuchOutput. A script that closes
    // its output but keeps running must still time out, so the end waits for the process, not for
    // end of output. One MiB of input the script never reads must not stop it from ending as
    // Exited.
    const Case cases[] = {
        {"input comes back", "cat", "one\ntwo", 100, ProgramRun::End::Exited, 0, "one\ntwo"},
        {"arguments and status",
         "echo \"$1 $2\"; exit 7",
         "",
         100,
         ProgramRun::End::Exited,
         7,
         "first second\n"},
        {"standard error is dropped",
         "echo out; echo err >&2",
         "",
         100,
         ProgramRun::End::Exited,
         0,
         "out\n"},
        {"ended by a signal",
         "echo before; kill -SEGV $$",
         "",
         100,
         ProgramRun::End::Signalled,
         SIGSEGV,
         "before\n"},
        {"too much output", "yes", "", 1000, ProgramRun::End::TooMuchOutput, 0, ""},
        {"output closed, still running",
         "exec >&-; sleep 5",
         "",
         100,
         ProgramRun::End::TimedOut,
         0,
         ""},
        {"never ends", "sleep 5", "", 100, ProgramRun::End::TimedOut, 0, ""},
        {"does not read its input",
         "exit 0",
         std::string(1 << 20, 'x'),
         100,
         ProgramRun::End::Exited,
         0,
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        // Each run gets 500 ms, far less than the 5-second sleeps, so those cases can only end by
        // time-out.
        const ProgramRun run
            = runProgram(script("s", c.body), {"first", "second"}, c.input, c.maxOutput, 500ms);
        // The whole run, including ending a timed-out script, must take under 4 seconds.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
        EXPECT_EQ(run.end, c.end);
        // Status and output are compared only for runs that ended on their own; for the other ends
        // the case's values are placeholders.
        if (c.end == ProgramRun::End::Exited || c.end == ProgramRun::End::Signalled) {
            EXPECT_EQ(run.status, c.status);
            EXPECT_EQ(run.output, c.output);
        }
    }
}

TEST_F(RunProgram, SignalsTheCallerIgnoresStillEndTheProgram)
{
    // An ignored signal stays ignored in a child across exec, so the script would survive its own
    // SIGTERM unless runProgram resets it; the run must still end as Signalled with SIGTERM.
    const auto previous = std::signal(SIGTERM, SIG_IGN);
    const ProgramRun run = runProgram(script("s", "kill -TERM $$; sleep 5"), {}, "", 100, 4s);
    // The old handler is restored before the checks, so a failed check cannot leave SIGTERM
    // ignored for later tests.
    std::signal(SIGTERM, previous);
    EXPECT_EQ(run.end, ProgramRun::End::Signalled);
    EXPECT_EQ(run.status, SIGTERM);
}

TEST_F(RunProgram, AProgramThatCannotStartIsReported)
{
    // The file is never made executable, so starting it fails with "Permission denied", while a
    // missing file gives "No such file or directory".
    const std::string notExecutable = path("plain");
    std::ofstream(notExecutable) << "#!/bin/sh\n";
    const struct
    {
        std::string program;
        std::string error;
    } cases[]
        = {{path("missing"), "No such file or directory"}, {notExecutable, "Permission denied"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program);
        const ProgramRun run = runProgram(c.program, {}, "", 100, 1s);
        EXPECT_EQ(run.end, ProgramRun::End::NotStarted);
        EXPECT_EQ(run.error, c.error);
    }
}

} // namespace
