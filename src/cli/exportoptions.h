#pragma once

#include "cliio.h"
#include "layout/layoutreport.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mosaica::cli {

/** How the exporter takes its designs and where their products go. */
enum class Form {
    Single, ///< one design to one file or to standard output
    Batch, ///< many designs into one folder, DIR/NAME.htm (.json, .txt, .html) each
    Watch ///< the page again whenever the design changes: one page, or each design's in a folder
};

/** What the exporter makes of a design. */
enum class Product {
    Page, ///< the frameset page
    Layout,
    Check,
    Html5 ///< the HTML5 page of iframes
};

/** The exporter's command line, read. */
struct ExportOptions
{
    Form form = Form::Single;
    Product product = Product::Page;
    ViewportSize viewport {}; ///< for Product::Layout
    /// views into the command line, which lives as long as the program, and into listedNames: a
    /// batch of many designs keeps no second copy of their names
    std::vector<std::string_view> files;
    std::string fileList; ///< --files-from: a file naming more designs; "-" is standard input
    std::shared_ptr<const std::string> listedNames; ///< the bytes of fileList, once read
    std::string outDir; ///< for Form::Batch, and Form::Watch of many designs
    int jobs = 1; ///< threads, for Form::Batch
    std::string title; ///< for Product::Html5; empty: the page file's base name
    std::string lang; ///< for Product::Html5; empty: no language named
};

/** What the exporter's command line asks for. */
struct ExportCommandLine
{
    Action action = Action::Run;
    ExportOptions options;
    std::string problem; ///< for Action::Error
};

/** The usage text of `mosaica-export --help`. */
extern const std::string_view ExportUsage;

/** Reads the exporter's arguments; prints nothing. */
[[nodiscard]] ExportCommandLine parseExportCommandLine(int argc, const char *const *argv);

/**
 * Adds the designs options.fileList names to options.files: one name a line, or, when the list
 * holds a NUL character, one name between NULs (as `find -print0` writes them); empty names are
 * skipped and a line's closing CR is not part of its name. A problem, as the line to print, when
 * the list cannot be read or names standard input; nothing is added then.
 */
[[nodiscard]] std::string addListedDesigns(ExportOptions &options);

/** The names a list of designs holds, split as addListedDesigns splits them. */
[[nodiscard]] std::vector<std::string_view> listedDesignNames(std::string_view list);

} // namespace mosaica::cli
