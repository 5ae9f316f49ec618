/*
 * Checks the problem text that makeFromDesign reports when a design file cannot be read. The usual
 * text is the design path in upper case and the fixed not-valid message, followed in parentheses
 * by the reason the open failed. Failures of the program's own resources give instead a
 * cannot-read line that begins with the program name. The first test meets its reasons with real
 * files, folders and pipes in a temporary folder; the second makes FailingOperations return the
 * errors.
 */
#include "cli/product.h"
#include "files/fileoperations.h"
#include "support/operations.h"
#include "support/tempfolder.h"
#include "text/text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

using namespace mosaica;
using namespace mosaica::cli;

namespace {

class DesignCauseTest : public ::testing::Test, protected mosaica::testing::TempFolder
{
protected:
    DesignCauseTest()
        : TempFolder("mosaica-cause")
    {
        // The program name set here begins the cannot-read messages that the resource cases
        // expect.
        setProgramName("mosaica-export");
    }

    std::string problemOf(const std::string &design) const
    {
        return makeFromDesign(design, ExportOptions {}).problem;
    }
};

} // namespace

TEST_F(DesignCauseTest, TheUsualMessageSaysWhyTheDesignCouldNotBeRead)
{
    // Each path meets a different failure: a folder, a pipe, a file under a plain file, and a file
    // that opens but holds no design.
    std::filesystem::create_directory(path("folder.spc"));
    ASSERT_EQ(::mkfifo(path("pipe.spc").c_str(), 0600), 0);
    put(path("cut.spc"), "***\r\n");
    put(path("plain"), "x");
    struct Case
    {
        const char *name;
        std::string cause; ///< what follows the usual message
    } cases[] = {
        {"missing.spc", " (No such file or directory)"},
        {"folder.spc", " (Is a folder)"},
        {"pipe.spc", " (Not a regular file)"},
        {"plain/a.spc", " (Not a directory)"},
        {"cut.spc", ""}, // opened, but no design: the message alone
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(problemOf(path(c.name)),
                  asciiUpperCase(path(c.name)) + " file is not a valid Mosaica file." + c.cause);
    }
}

TEST_F(DesignCauseTest, ResourceFailuresAreTheProgramsNotTheDesigns)
{
    put(path("design.spc"), "***\r\n");
    const std::string design = path("design.spc");
    const std::string usual = asciiUpperCase(design) + " file is not a valid Mosaica file.";
    struct Case
    {
        int error;
        std::string problem;
    } cases[] = {
        {EACCES, usual + " (Permission denied)"},
        {ELOOP, usual + " (" + std::strerror(ELOOP) + ")"},
        {EMFILE, "mosaica-export: cannot read " + design + ": Too many open files"},
        {ENFILE, "mosaica-export: cannot read " + design + ": " + std::strerror(ENFILE)},
        {ENOMEM, "mosaica-export: cannot read " + design + ": Cannot allocate memory"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        // Opening design.spc for reading fails with the case's errno while installed is in scope,
        // so each turn of the loop sees one error.
        mosaica::testing::FailingOperations ops;
        ops.failures[mosaica::testing::FailingOperations::Step::OpenForReading] = c.error;
        ops.onlyFor = "design.spc";
        const ScopedFileOperations installed(ops);
        EXPECT_EQ(problemOf(design), c.problem);
    }
}
