/*
 * Turns the exporter's arguments into ExportOptions and then picks the form they ask for, Single,
 * Batch or Watch, refusing any combination that does not fit. It also reads a --files-from list
 * and appends its names to the files. parseExportCommandLine first collects options and file names
 * in a single pass, then checks how they combine, and chooseForm runs last. addListedDesigns runs
 * after parsing; the names it adds are views into bytes that options.listedNames keeps alive.
 */
#include "exportoptions.h"

#include "files/fileoperations.h"
#include "files/readfile.h"

#include <charconv>
#include <unistd.h>

namespace mosaica::cli {

const std::string_view ExportUsage
    = "Usage: mosaica-export DESIGN.spc [PAGE.htm]\n"
      "       mosaica-export --out-dir DIR [-j N] [--files-from LIST] DESIGN.spc...\n"
      "       mosaica-export --watch DESIGN.spc PAGE.htm\n"
      "       mosaica-export --watch --out-dir DIR DESIGN.spc...\n"
      "       mosaica-export --layout WIDTHxHEIGHT DESIGN.spc\n"
      "       mosaica-export --check DESIGN.spc\n"
      "       mosaica-export --html5 [--title TEXT] [--lang CODE] DESIGN.spc|OLD.htm [PAGE.html]\n"
      "Writes the HTML frames page of a Mosaica spec file to PAGE.htm, or to standard output.\n"
      "A DESIGN.spc of - is read from standard input, a PAGE.htm of - is standard output.\n"
      "\n"
      "  --out-dir DIR          write DIR/NAME.htm for each NAME.spc given (NAME.json with\n"
      "                         --layout, NAME.txt with --check); the others are still written\n"
      "                         when one fails, and the exit status is then 1\n"
      "  -j N, --jobs N         with --out-dir: export on N threads (default 1)\n"
      "  --files-from LIST      with --out-dir: also every design LIST names, one a line (or\n"
      "                         between NUL characters); a LIST of - is standard input\n"
      "  --watch                write PAGE.htm, then again whenever DESIGN.spc changes, until\n"
      "                         interrupted; with --out-dir, every design's page\n"
      "  --layout WIDTHxHEIGHT  print, as JSON, where a browser puts each frame of the page\n"
      "                         in a window of that many CSS pixels\n"
      "  --check                print what will go wrong with the page, one warning a line;\n"
      "                         exit 3 when there is any\n"
      "  --html5                write an HTML5 page of iframes with the same layout instead of\n"
      "                         the frames page (NAME.html with --out-dir); a frameset page\n"
      "                         (.htm or .html) given instead of a spec file is imported first\n"
      "  --title TEXT           with --html5: the page's title (default: the page file's name)\n"
      "  --lang CODE            with --html5: the page's language, such as en or de-CH\n"
      "  --help                 show this help and exit\n"
      "  --version              show the version and exit\n";

namespace {

// The upper bound on -j; the refusal message quotes the range 1 to this value.
constexpr int MaxJobs = 256;
// Room for about ten million names of a usual length; a larger list is more likely a mistake.
constexpr std::size_t MaxListBytes = std::size_t {512} * 1024 * 1024;

// Only action and problem are set; the options stay at their defaults, since an error result is
// never run.
ExportCommandLine error(std::string problem)
{
    ExportCommandLine result;
    result.action = Action::Error;
    result.problem = std::move(problem);
    return result;
}

// Whether arg is the option name, alone or as "--name=VALUE".
bool isOption(std::string_view arg, std::string_view name)
{
    // "--title" and "--title=x" match the name "--title", but "--titles" does not, because the
    // character after the name must be '='.
    return arg == name
        || (arg.size() > name.size() && arg.substr(0, name.size()) == name
            && arg[name.size()] == '=');
}

// The value of an option given as "--name VALUE" or "--name=VALUE"; false when it has none.
bool optionValue(
    int argc, const char *const *argv, int &i, std::string_view name, std::string_view &value)
{
    const std::string_view arg = argv[i];
    // The "=" form is tried first, so "--out-dir=" yields an empty value, which callers that need
    // one refuse.
    if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
        return true;
    }
    // The option is the last argument and has no value.
    if (i + 1 >= argc)
        return false;
    // The next argument is taken even if it starts with '-', and i moves past it so the loop does
    // not read it again.
    value = argv[++i];
    return true;
}

// Which form the options name, once every argument is read; a problem when they do not fit.
std::string chooseForm(ExportOptions &options, bool watch)
{
    // With --files-from but no --out-dir the names could not all go anywhere, so this is refused
    // before anything else is checked.
    if (!options.fileList.empty() && options.outDir.empty())
        return "--files-from works only with --out-dir";
    if (!options.outDir.empty()) {
        for (const auto &file : options.files)
            if (file == "-")
                return "--out-dir needs named spec files, not standard input";
        // With --out-dir, -j is refused only together with --watch; without --out-dir any -j other
        // than 1 is refused.
        if (watch && options.jobs != 1)
            return "-j does not work with --watch";
    } else if (options.jobs != 1) {
        return "-j works only with --out-dir";
    }
    const bool page = options.product == Product::Page || options.product == Product::Html5;
    if (watch) {
        if (!page)
            return "--watch writes pages only";
        // A watch of one design needs exactly two named files, the design and the page; standard
        // streams cannot be watched or rewritten.
        if (options.outDir.empty()
            && (options.files.size() != 2 || options.files[0] == "-" || options.files[1] == "-"))
            return "--watch needs a spec file and a page file, or --out-dir";
        options.form = Form::Watch;
        return {};
    }
    if (!options.outDir.empty()) {
        options.form = Form::Batch;
        return {};
    }
    // A page may name a design and an output file, while --layout and --check take only the design
    // and print to standard output.
    if (options.files.size() > (page ? 2u : 1u))
        return "too many arguments";
    options.form = Form::Single;
    return {};
}

} // namespace

ExportCommandLine parseExportCommandLine(int argc, const char *const *argv)
{
    ExportCommandLine result;
    ExportOptions &options = result.options;
    bool layout = false;
    bool check = false;
    bool watch = false;
    bool html5 = false;
    bool titled = false;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string_view value;
        // dashIsFile is true here, so a lone "-" is collected as a file name and chooseForm
        // decides where it is allowed.
        switch (kindOf(arg, optionsEnded, true)) {
        case ArgumentKind::File:
            options.files.emplace_back(arg);
            continue;
        case ArgumentKind::EndOfOptions:
            optionsEnded = true;
            continue;
        case ArgumentKind::Help:
            // Help and version answer at once, so "--help --bogus" prints the usage, while
            // "--bogus --help" stops at the unknown option first.
            return {Action::Help, {}, {}};
        case ArgumentKind::Version:
            return {Action::Version, {}, {}};
        case ArgumentKind::Option:
            break;
        }
        if (isOption(arg, "--layout")) {
            if (!optionValue(argc, argv, i, "--layout", value))
                return error("--layout needs a size WIDTHxHEIGHT");
            const auto viewport = parseViewportSize(value);
            if (!viewport)
                return error("invalid size " + std::string(value)
                             + " for --layout (expected WIDTHxHEIGHT, each 1 to "
                             + std::to_string(MaxViewportSide) + ")");
            layout = true;
            options.viewport = *viewport;
        } else if (arg == "--check") {
            check = true;
        } else if (isOption(arg, "--out-dir")) {
            if (!optionValue(argc, argv, i, "--out-dir", value) || value.empty())
                return error("--out-dir needs a folder");
            options.outDir = value;
        } else if (isOption(arg, "--jobs") || arg.substr(0, 2) == "-j") {
            if (arg.substr(0, 2) == "-j" && arg.size() > 2)
                value = arg.substr(2);
            else if (!optionValue(argc, argv, i, arg.substr(0, 2) == "-j" ? "-j" : "--jobs", value))
                return error("-j needs a number of threads");
            const auto [end, failed]
                = std::from_chars(value.data(), value.data() + value.size(), options.jobs);
            // The end test refuses trailing text such as "4x", and from_chars accepts no leading
            // '+' or spaces.
            if (failed != std::errc() || end != value.data() + value.size() || options.jobs < 1
                || options.jobs > MaxJobs)
                return error("invalid number of threads " + std::string(value) + " (1 to "
                             + std::to_string(MaxJobs) + ")");
        } else if (isOption(arg, "--files-from")) {
            if (!optionValue(argc, argv, i, "--files-from", value) || value.empty())
                return error("--files-from needs a file");
            options.fileList = value;
        } else if (arg == "--watch") {
            watch = true;
        } else if (arg == "--html5") {
            html5 = true;
        } else if (isOption(arg, "--title")) {
            if (!optionValue(argc, argv, i, "--title", value))
                return error("--title needs a text");
            options.title = value;
            titled = true;
        } else if (isOption(arg, "--lang")) {
            if (!optionValue(argc, argv, i, "--lang", value) || value.empty())
                return error("--lang needs a language code");
            options.lang = value;
        } else {
            return error("unknown option " + std::string(arg));
        }
    }
    // These checks need the whole command line, so they come only after every argument has been
    // read.
    if (options.files.empty() && options.fileList.empty())
        return error("no spec file given");
    if (layout && check)
        return error("--layout and --check cannot be combined");
    // layout and check cannot both be set here, because the test above has already refused that,
    // so the message names whichever one is set.
    if (html5 && (layout || check))
        return error(std::string(layout ? "--layout" : "--check")
                     + " and --html5 cannot be combined");
    if (!html5 && (titled || !options.lang.empty()))
        return error(std::string(titled ? "--title" : "--lang") + " works only with --html5");
    // --html5 wins over the others only because their combinations with it are already refused;
    // with none of them set the product is the frameset page.
    options.product = html5 ? Product::Html5
        : layout            ? Product::Layout
        : check             ? Product::Check
                            : Product::Page;
    if (std::string problem = chooseForm(options, watch); !problem.empty())
        return error(std::move(problem));
    return result;
}

std::vector<std::string_view> listedDesignNames(std::string_view list)
{
    // A single NUL anywhere switches the whole list to NUL separation; then "a\nb\0" yields one
    // name "a\nb", and a CR is kept.
    const char separator = list.find('\0') != std::string_view::npos ? '\0' : '\n';
    std::vector<std::string_view> names;
    while (!list.empty()) {
        // When no separator follows, find returns npos and the rest of the list is the last name;
        // the min in remove_prefix keeps it from stepping past the end.
        const std::size_t end = std::min(list.find(separator), list.size());
        std::string_view name = list.substr(0, end);
        list.remove_prefix(std::min(end + 1, list.size()));
        // Only one closing CR is dropped, and only when the list is split into lines, so "x\r\n"
        // names "x".
        if (separator == '\n' && !name.empty() && name.back() == '\r')
            name.remove_suffix(1);
        if (!name.empty())
            names.push_back(name);
    }
    return names;
}

std::string addListedDesigns(ExportOptions &options)
{
    if (options.fileList.empty())
        return {};
    const bool standardInput = options.fileList == "-";
    FileRead read = standardInput
        ? readDescriptor(FileOperations::current(), STDIN_FILENO, MaxListBytes)
        : readRegularFile(FileOperations::current(), options.fileList, MaxListBytes);
    const std::string listName = standardInput ? "standard input" : options.fileList;
    if (!read.error.empty())
        return withProgramName("cannot read the list of designs " + listName + ": " + read.error);
    // The names in listed and, later, in options.files are views into this string; holding it
    // through a shared pointer keeps its bytes in place and alive for as long as options lives.
    auto names = std::make_shared<const std::string>(std::move(read.bytes));
    const std::vector<std::string_view> listed = listedDesignNames(*names);
    // One "-" refuses the whole list before anything is appended, so options.files is unchanged
    // whenever a problem is returned.
    for (const std::string_view name : listed)
        if (name == "-")
            return withProgramName(listName
                                   + ": --out-dir needs named spec files, not standard input");
    // An empty list is accepted when the command line itself named designs.
    if (listed.empty() && options.files.empty())
        return withProgramName(listName + " names no spec file");
    options.files.insert(options.files.end(), listed.begin(), listed.end());
    options.listedNames = std::move(names);
    return {};
}

} // namespace mosaica::cli
