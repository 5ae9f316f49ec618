/*
 * Tests how the mosaica-export command line becomes export options, and how a list file adds
 * further spec files. parse builds an argv with the program name in front and hands it to
 * parseExportCommandLine; shown rebuilds the same line as text for SCOPED_TRACE. FormsAndProducts
 * pins the form, product, file list, output folder and thread count of accepted lines.
 * AnswersAndProblems pins the action and exact message of help, version and rejected lines. The
 * ListedDesigns tests cover listedDesignNames and addListedDesigns, which append the names read
 * from the --files-from file after the names given on the line.
 */
#include "cli/exportoptions.h"
#include "support/tempfolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mosaica::cli;

namespace {

// Puts the program name in argv[0], as a real launch does, so the parser's arguments start at
// index 1. The pointers point into args, which must stay alive until the call returns.
ExportCommandLine parse(const std::vector<std::string> &args)
{
    std::vector<const char *> argv {"mosaica-export"};
    for (const auto &arg : args)
        argv.push_back(arg.c_str());
    return parseExportCommandLine(static_cast<int>(argv.size()), argv.data());
}

std::string shown(const std::vector<std::string> &args)
{
    std::string line = "mosaica-export";
    for (const auto &arg : args)
        line += " " + arg;
    return line;
}

} // namespace

TEST(ExportCommandLine, FormsAndProducts)
{
    // Expected result of one accepted line. files holds string_views, because it is compared with
    // options.files.
    struct Case
    {
        std::vector<std::string> args;
        Form form;
        Product product;
        std::vector<std::string_view> files;
        std::string outDir;
        int jobs;
    };
    const auto Page = Product::Page;
    const auto Layout = Product::Layout;
    const auto Check = Product::Check;
    const auto Html5 = Product::Html5;
    const auto Single = Form::Single;
    const auto Batch = Form::Batch;
    const auto Watch = Form::Watch;
    // The rows show the rules. After "--", every word is a file. --out-dir turns Single into
    // Batch, but --watch wins over it. -j or --jobs takes effect only in Batch; otherwise jobs
    // stays 1. The size's x may be upper case. --files-from may leave the file list empty, since
    // its names are added later by addListedDesigns.
    const Case cases[] = {
        {{"a.spc"}, Single, Page, {"a.spc"}, "", 1},
        {{"a.spc", "a.htm"}, Single, Page, {"a.spc", "a.htm"}, "", 1},
        {{"-", "-"}, Single, Page, {"-", "-"}, "", 1},
        {{"--", "--help", "-x"}, Single, Page, {"--help", "-x"}, "", 1},
        {{"--layout", "80x60", "a.spc"}, Single, Layout, {"a.spc"}, "", 1},
        {{"--layout=80X60", "-"}, Single, Layout, {"-"}, "", 1},
        {{"--check", "a.spc"}, Single, Check, {"a.spc"}, "", 1},
        {{"--out-dir", "d", "a.spc", "b.spc"}, Batch, Page, {"a.spc", "b.spc"}, "d", 1},
        {{"--out-dir=d", "-j4", "a.spc"}, Batch, Page, {"a.spc"}, "d", 4},
        {{"--jobs", "256", "--out-dir", "d", "a"}, Batch, Page, {"a"}, "d", 256},
        {{"--jobs=2", "--check", "--out-dir", "d", "a"}, Batch, Check, {"a"}, "d", 2},
        {{"--watch", "a.spc", "a.htm"}, Watch, Page, {"a.spc", "a.htm"}, "", 1},
        {{"--watch", "--out-dir", "d", "a", "b", "c"}, Watch, Page, {"a", "b", "c"}, "d", 1},
        {{"--out-dir=d", "--watch", "a"}, Watch, Page, {"a"}, "d", 1},
        {{"--html5", "old.htm", "new.html"}, Single, Html5, {"old.htm", "new.html"}, "", 1},
        {{"--out-dir", "d", "--html5", "a.spc"}, Batch, Html5, {"a.spc"}, "d", 1},
        {{"--watch", "--html5", "a.spc", "a.html"}, Watch, Html5, {"a.spc", "a.html"}, "", 1},
        {{"--watch", "--html5", "--out-dir", "d", "a"}, Watch, Html5, {"a"}, "d", 1},
        {{"--out-dir", "d", "--files-from", "list"}, Batch, Page, {}, "d", 1},
        {{"--files-from=-", "--out-dir=d", "a"}, Batch, Page, {"a"}, "d", 1},
        {{"--watch", "--out-dir", "d", "--files-from", "list"}, Watch, Page, {}, "d", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(shown(c.args));
        const ExportCommandLine result = parse(c.args);
        // ASSERT ends the test at the first rejected line and prints the parser's message, instead
        // of comparing options that were never set.
        ASSERT_EQ(result.action, Action::Run) << result.problem;
        EXPECT_EQ(result.options.form, c.form);
        EXPECT_EQ(result.options.product, c.product);
        EXPECT_EQ(result.options.files, c.files);
        EXPECT_EQ(result.options.outDir, c.outDir);
        EXPECT_EQ(result.options.jobs, c.jobs);
    }
}

TEST(ExportCommandLine, AnswersAndProblems)
{
    struct Case
    {
        std::vector<std::string> args;
        Action action;
        std::string problem; ///< for Action::Error
    };
    using enum Action;
    // Help wins even with an unknown option after it, or with -h after a file. The ranges are 1 to
    // 100000 for each side of a size and 1 to 256 threads. "2x" is rejected whole, not read as 2.
    // "-" (standard input) is refused with --out-dir, and --watch takes page output only. --title
    // and --lang need --html5.
    const Case cases[] = {
        {{"--help", "--frobnicate"}, Help, ""},
        {{"a.spc", "-h"}, Help, ""},
        {{"--version"}, Version, ""},
        {{}, Error, "no spec file given"},
        {{"--frobnicate", "a.spc"}, Error, "unknown option --frobnicate"},
        {{"a", "b", "c"}, Error, "too many arguments"},
        {{"--check", "a", "b"}, Error, "too many arguments"},
        {{"--layout"}, Error, "--layout needs a size WIDTHxHEIGHT"},
        {{"--layout", "0x60", "a"},
         Error,
         "invalid size 0x60 for --layout (expected WIDTHxHEIGHT, each 1 to 100000)"},
        {{"--check", "--layout=8x6", "a"}, Error, "--layout and --check cannot be combined"},
        {{"--out-dir"}, Error, "--out-dir needs a folder"},
        {{"--out-dir=", "a"}, Error, "--out-dir needs a folder"},
        {{"--out-dir", "d", "-"}, Error, "--out-dir needs named spec files, not standard input"},
        {{"-j"}, Error, "-j needs a number of threads"},
        {{"-j0", "--out-dir", "d", "a"}, Error, "invalid number of threads 0 (1 to 256)"},
        {{"--jobs=257", "--out-dir", "d", "a"}, Error, "invalid number of threads 257 (1 to 256)"},
        {{"-j", "2x", "--out-dir", "d", "a"}, Error, "invalid number of threads 2x (1 to 256)"},
        {{"-j2", "a.spc"}, Error, "-j works only with --out-dir"},
        {{"--watch", "--out-dir", "d", "-j2", "a"}, Error, "-j does not work with --watch"},
        {{"--watch", "--out-dir", "d", "a", "-"},
         Error,
         "--out-dir needs named spec files, not standard input"},
        {{"--watch", "--check", "a", "b"}, Error, "--watch writes pages only"},
        {{"--watch", "--out-dir", "d", "--layout", "8x6", "a"}, Error, "--watch writes pages only"},
        {{"--watch", "a.spc"}, Error, "--watch needs a spec file and a page file, or --out-dir"},
        {{"--watch", "a.spc", "-"},
         Error,
         "--watch needs a spec file and a page file, or --out-dir"},
        {{"--html5", "a", "b", "c"}, Error, "too many arguments"},
        {{"--html5", "--check", "a"}, Error, "--check and --html5 cannot be combined"},
        {{"--layout=8x6", "--html5", "a"}, Error, "--layout and --html5 cannot be combined"},
        {{"--title", "T", "a"}, Error, "--title works only with --html5"},
        {{"--lang=en", "a"}, Error, "--lang works only with --html5"},
        {{"--html5", "--title"}, Error, "--title needs a text"},
        {{"--html5", "--lang=", "a"}, Error, "--lang needs a language code"},
        {{"--out-dir", "d", "--files-from"}, Error, "--files-from needs a file"},
        {{"--out-dir", "d", "--files-from=", "a"}, Error, "--files-from needs a file"},
        {{"--files-from", "list", "a.spc"}, Error, "--files-from works only with --out-dir"},
        {{"--watch", "--files-from", "list"}, Error, "--files-from works only with --out-dir"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(shown(c.args));
        const ExportCommandLine result = parse(c.args);
        EXPECT_EQ(result.action, c.action);
        // Each message is compared word for word, and it stays empty for Help and Version.
        EXPECT_EQ(result.problem, c.problem);
    }
}

TEST(ExportCommandLine, LayoutKeepsItsSize)
{
    const ExportCommandLine result = parse({"--layout", "1024x768", "a.spc"});
    ASSERT_EQ(result.action, Action::Run);
    // The numbers after --layout reach options.viewport, not only the product.
    EXPECT_EQ(result.options.viewport.width, 1024);
    EXPECT_EQ(result.options.viewport.height, 768);
}

TEST(ExportCommandLine, Html5KeepsTitleAndLanguage)
{
    // The title is stored as given, markup characters included, and the language comes from the
    // --lang= form.
    const ExportCommandLine result
        = parse({"--html5", "--title", "A <b>", "--lang=de-CH", "a.spc", "a.html"});
    ASSERT_EQ(result.action, Action::Run) << result.problem;
    EXPECT_EQ(result.options.title, "A <b>");
    EXPECT_EQ(result.options.lang, "de-CH");
}

// With no NUL in the list, names are split by line: a CR before the line break is dropped, blank
// lines are skipped, and spaces around a name are kept. Once a NUL appears, only NUL separates
// names, so a line break or CR stays inside a name and empty entries between NULs are skipped.
TEST(ListedDesigns, OneNameALineOrBetweenNuls)
{
    using Names = std::vector<std::string_view>;
    const struct Case
    {
        std::string list;
        Names names;
    } cases[] = {
        {"", {}},
        {"a.spc", {"a.spc"}},
        {"a.spc\nb.spc\n", {"a.spc", "b.spc"}},
        {"a.spc\r\n\r\n\nsub dir/b c.spc\r\n", {"a.spc", "sub dir/b c.spc"}},
        {" a.spc \n", {" a.spc "}},
        // find -print0: a name may hold a line break, and only NUL ends it.
        {std::string("a\nb.spc\0c.spc\r\0\0", 16), {"a\nb.spc", "c.spc\r"}},
        {std::string("\0", 1), {}},
    };
    // The rows with NULs are built with an explicit length; constructing them from a plain literal
    // would stop at the first NUL.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(listedDesignNames(c.list), c.names);
    }
}

TEST(ListedDesigns, AddedAfterTheNamesGivenOrAProblem)
{
    // TempFolder holds the list files. list writes one in binary mode, so the bytes arrive
    // unchanged, and returns its path for use as an argument.
    const mosaica::testing::TempFolder folder;
    const auto list = [&](const std::string &name, const std::string &bytes) {
        std::ofstream(folder.path(name), std::ios::binary) << bytes;
        return folder.path(name);
    };
    const struct Case
    {
        std::vector<std::string> args;
        std::vector<std::string_view> files;
        std::string problem;
    } cases[] = {
        {{"a.spc", "--files-from", list("two", "b.spc\nc.spc\n")}, {"a.spc", "b.spc", "c.spc"}, ""},
        {{"a.spc", "--files-from", list("empty", "")}, {"a.spc"}, ""},
        {{"--files-from", list("blank", "\n\n")},
         {},
         "mosaica-export: " + folder.path("blank") + " names no spec file"},
        {{"--files-from", list("dash", "a.spc\n-\n")},
         {},
         "mosaica-export: " + folder.path("dash")
             + ": --out-dir needs named spec files, not standard input"},
        {{"--files-from", folder.path("missing")},
         {},
         "mosaica-export: cannot read the list of designs " + folder.path("missing")
             + ": No such file or directory"},
        {{"--files-from", "/dev/zero"},
         {},
         "mosaica-export: cannot read the list of designs /dev/zero: Not a regular file: pipes, "
         "devices and sockets are not read"},
    };
    // setProgramName sets the prefix that starts every problem text expected below.
    setProgramName("mosaica-export");
    for (const Case &c : cases) {
        // Every row needs --out-dir, because --files-from works only with it; the row's own
        // arguments follow.
        std::vector<std::string> args {"--out-dir", "d"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(shown(args));
        ExportCommandLine result = parse(args);
        ASSERT_EQ(result.action, Action::Run) << result.problem;
        // addListedDesigns returns the problem text, empty on success, and appends to
        // options.files in place. In the dash row the list's a.spc is not added either, so a
        // failing list adds none of its names. A list of only blank lines names nothing and fails,
        // while an empty list beside a named file succeeds.
        EXPECT_EQ(addListedDesigns(result.options), c.problem);
        EXPECT_EQ(result.options.files, c.files);
    }
}
