#pragma once

#include "cliio.h"
#include "layout/layoutreport.h"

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
    /// views into the command line, which lives as long as the program: a batch of many designs
    /// keeps no copy of their names
    std::vector<std::string_view> files;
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

} // namespace mosaica::cli
