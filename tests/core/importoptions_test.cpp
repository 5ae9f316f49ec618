#include "cli/importoptions.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace mosaica::cli;

namespace {

ImportCommandLine parse(const std::vector<std::string> &args)
{
    std::vector<const char *> argv {"mosaica-import"};
    for (const auto &arg : args)
        argv.push_back(arg.c_str());
    return parseImportCommandLine(static_cast<int>(argv.size()), argv.data());
}

struct Case
{
    std::vector<std::string> args;
    Action action;
    std::string page;
    std::optional<std::string> design;
    bool force;
    std::string problem; ///< for Action::Error
};

} // namespace

TEST(ImportCommandLine, PagesDesignsAndProblems)
{
    using enum Action;
    const Case cases[] = {
        {{"a.htm"}, Run, "a.htm", std::nullopt, false, ""},
        {{"a.htm", "a.spc"}, Run, "a.htm", "a.spc", false, ""},
        {{"--", "-a.htm", "--b.spc"}, Run, "-a.htm", "--b.spc", false, ""},
        {{"a.htm", ""}, Run, "a.htm", "", false, ""},
        {{"--force", "a.htm", "a.spc"}, Run, "a.htm", "a.spc", true, ""},
        {{"a.htm", "a.spc", "--force"}, Run, "a.htm", "a.spc", true, ""},
        {{"--", "a.htm", "--force"}, Run, "a.htm", "--force", false, ""},
        {{"--help", "--frobnicate"}, Help, "", std::nullopt, false, ""},
        {{"a.htm", "-h"}, Help, "", std::nullopt, false, ""},
        {{"--version"}, Version, "", std::nullopt, false, ""},
        {{}, Error, "", std::nullopt, false, "no page given"},
        {{"--"}, Error, "", std::nullopt, false, "no page given"},
        {{"-"}, Error, "", std::nullopt, false, "unknown option -"},
        {{"--frobnicate", "a.htm"}, Error, "", std::nullopt, false, "unknown option --frobnicate"},
        {{"a", "b", "c"}, Error, "", std::nullopt, false, "too many arguments"},
    };
    for (const Case &c : cases) {
        std::string line;
        for (const auto &arg : c.args)
            line += " " + arg;
        SCOPED_TRACE("mosaica-import" + line);
        const ImportCommandLine result = parse(c.args);
        EXPECT_EQ(result.action, c.action);
        EXPECT_EQ(result.problem, c.problem);
        EXPECT_EQ(result.page, c.page);
        EXPECT_EQ(result.design, c.design);
        EXPECT_EQ(result.force, c.force);
    }
}
