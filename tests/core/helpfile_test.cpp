/*
 * Checks how helpFilePath picks a program's help file. The cases expect "<program name>.hlp" in
 * the program's own folder when that file exists, otherwise the one in the folder given relative
 * to it, and the first place when neither exists. The fixture builds a usr/bin and
 * usr/share/mosaica tree under its own folder, so each case can add or remove the two files.
 */
#include "model/helpfile.h"
#include "support/tempfolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using namespace mosaica;

namespace {

class HelpFile : public ::testing::Test, protected mosaica::testing::TempFolder
{
protected:
    HelpFile()
        : TempFolder("mosaica-help")
    {
        // Both folders exist from the start, so the cases only add and remove files.
        std::filesystem::create_directories(path("usr/bin"));
        std::filesystem::create_directories(path("usr/share/mosaica"));
    }
};

TEST_F(HelpFile, BesideTheProgramFirstThenTheInstalledFolder)
{
    const std::string bin = path("usr/bin");
    const std::string beside = path("usr/bin/mosaica.hlp");
    const std::string installed = path("usr/share/mosaica/mosaica.hlp");
    struct Case
    {
        const char *name;
        bool besideExists;
        bool installedExists;
        std::string folder; ///< as the program reports its folder
        std::string expected;
    };
    const Case cases[] = {
        {"only beside", true, false, bin, beside},
        {"both: beside wins", true, true, bin, beside},
        {"only installed", false, true, bin, installed},
        {"only installed, folder ends with /", false, true, bin + "/", installed},
        {"neither: the place looked first", false, false, bin, beside},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so files left by an earlier case are removed first;
        // removing a missing file is no error.
        std::filesystem::remove(beside);
        std::filesystem::remove(installed);
        if (c.besideExists)
            put(beside, "<html></html>");
        if (c.installedExists)
            put(installed, "<html></html>");
        EXPECT_EQ(helpFilePath(c.folder, "mosaica", "../share/mosaica"), c.expected);
    }
}

TEST_F(HelpFile, TheProgramsNameNamesTheFileAndAFolderIsNoHelpFile)
{
    put(path("usr/share/mosaica/designer.hlp"), "<html></html>");
    // A folder named mosaica.hlp stands beside the program, and there is no installed mosaica.hlp;
    // the expected result for "mosaica" is still the first place looked.
    std::filesystem::create_directory(path("usr/bin/mosaica.hlp"));
    EXPECT_EQ(helpFilePath(path("usr/bin"), "designer", "../share/mosaica"),
              path("usr/share/mosaica/designer.hlp"));
    EXPECT_EQ(helpFilePath(path("usr/bin"), "mosaica", "../share/mosaica"),
              path("usr/bin/mosaica.hlp"));
    // With an empty relative folder, the installed designer.hlp is not found.
    EXPECT_EQ(helpFilePath(path("usr/bin"), "designer", ""), path("usr/bin/designer.hlp"));
}

} // namespace
