#include "viewcommands.h"

#include "export/htmlexport.h"
#include "files/readfile.h"
#include "files/safefile.h"
#include "layout/browserpreview.h"
#include "layout/framelayout.h"
#include "model/desktop.h"

#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <system_error>

namespace mosaica {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view PageName = "mosaica-preview.htm";

// A new folder of its own under the system's temporary folder.
std::optional<fs::path> freshFolder(std::string &error)
{
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::ostringstream name;
        name << "mosaica-preview-" << std::hex << random();
        const fs::path folder = base / name.str();
        if (fs::create_directory(folder, ec))
            return folder;
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
    }
    error = "no new folder could be made in " + base.string();
    return std::nullopt;
}

// The folder the user's frame pages live in: the HTML document's, else the spec file's.
std::optional<fs::path> userFolder(const Document &doc)
{
    const std::string &file = !doc.htmlFileName.empty()
        ? doc.htmlFileName
        : (doc.hasCurrentFile ? doc.specFileName : std::string());
    if (file.empty())
        return std::nullopt;
    return fs::path(file).parent_path();
}

// A frame page is copied through memory; a larger one (or a pipe, a device, a folder) gets the
// placeholder, as a missing one does.
constexpr std::size_t MaxCopiedPageBytes = std::size_t {16} * 1024 * 1024;

std::optional<std::string> readFile(const fs::path &path)
{
    FileRead read = readRegularFile(FileOperations::current(), path.string(), MaxCopiedPageBytes);
    if (!read.error.empty())
        return std::nullopt;
    return std::move(read.bytes);
}

std::string writeFile(const fs::path &path, std::string_view bytes)
{
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec)
        return ec.message();
    return writeFileSafely(path.string(), bytes);
}

} // namespace

std::string previewInBrowser(const Document &doc, Desktop &desktop)
{
    std::string error;
    const auto folder = freshFolder(error);
    const auto fail = [&](const std::string &problem) {
        desktop.messageBox("The preview could not be written: " + problem,
                           MessageButtons::Ok,
                           MessageIcon::Exclamation,
                           AppTitle);
        return std::string();
    };
    if (!folder)
        return fail(error);

    Document copy = doc;
    BuildHtmlDocument(copy);
    const fs::path page = *folder / PageName;
    if (error = writeFile(page, pageFileBytes(copy)); !error.empty())
        return fail(error);

    const auto source = userFolder(doc);
    std::set<std::string> written {std::string(PageName)};
    for (const auto &frame : layoutFrames(frameTreeOfPage(copy.htmlText), 0, 0)) {
        const auto path = localSourcePath(frame.src);
        if (!path || !written.insert(fs::path(*path).lexically_normal().string()).second)
            continue;
        std::optional<std::string> bytes;
        if (source)
            bytes = readFile(*source / *path);
        if (error = writeFile(*folder / *path, bytes ? *bytes : placeholderPage(frame));
            !error.empty())
            return fail(error);
    }
    desktop.openUrl(fileUrl(page.string()));
    return page.string();
}

} // namespace mosaica
