/*
 * Builds a browser preview of the design in a fresh temporary folder: a copy of the document is
 * rendered, and the page and each local frame source are written beside it before the desktop
 * opens it. Every folder made is kept in a process-wide list that removePreviewFolders empties at
 * the end of the run. removeStalePreviewFolders sweeps the temporary folder by name and age for
 * folders an earlier run left behind.
 */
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
#include <vector>

namespace mosaica {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view PageName = "mosaica-preview.htm";
constexpr std::string_view FolderPrefix = "mosaica-preview-";

/** The folders this run made; a preview shows until the program ends. */
std::vector<fs::path> &foldersMade()
{
    static std::vector<fs::path> folders;
    return folders;
}

bool isPreviewFolderName(const std::string &name)
{
    // The name must be the prefix followed by at least one lowercase hex digit and nothing else,
    // the form freshFolder writes with std::hex; "mosaica-preview-" alone or "mosaica-preview-1F"
    // is refused.
    if (name.size() <= FolderPrefix.size() || !name.starts_with(FolderPrefix))
        return false;
    return name.find_first_not_of("0123456789abcdef", FolderPrefix.size()) == std::string::npos;
}

void removeFolder(const fs::path &folder)
{
    std::error_code ec;
    fs::remove_all(folder, ec); // best effort: a folder that stays is only clutter
}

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
    // Up to 100 random names are tried: create_directory returns false without an error when the
    // name already exists, so only that case loops, and any real error ends the search at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::ostringstream name;
        name << FolderPrefix << std::hex << random();
        const fs::path folder = base / name.str();
        if (fs::create_directory(folder, ec)) {
            foldersMade().push_back(folder);
            return folder;
        }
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
    // An HTML file name wins; a spec file name counts only while it is the current file, so a name
    // kept after a failed open or save is not used.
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
    const auto fail = [&](const std::string &text) {
        if (folder)
            removeFolder(*folder);
        desktop.messageBox(text, MessageButtons::Ok, MessageIcon::Exclamation, AppTitle);
        return std::string();
    };
    const auto failWriting = [&](const std::string &problem) {
        return fail("The preview could not be written: " + problem);
    };
    if (!folder)
        return failWriting(error);

    // The page is built on a copy because BuildHtmlDocument writes into the document, and the
    // caller's document is const.
    Document copy = doc;
    BuildHtmlDocument(copy);
    const fs::path page = *folder / PageName;
    if (error = writeFile(page, pageFileBytes(copy)); !error.empty())
        return failWriting(error);

    const auto source = userFolder(doc);
    // Holds the normalised paths already written, starting with the page, so a repeated source or
    // one named like the page is written once and never replaces the page; "a/../x.htm" and
    // "x.htm" count as one.
    std::set<std::string> written {std::string(PageName)};
    for (const auto &frame : layoutFrames(frameTreeOfPage(copy.htmlText), 0, 0)) {
        const auto path = localSourcePath(frame.src);
        if (!path || !written.insert(fs::path(*path).lexically_normal().string()).second)
            continue;
        std::optional<std::string> bytes;
        // Without a user folder, or when the source cannot be read, the frame gets placeholderPage
        // instead.
        if (source)
            bytes = readFile(*source / *path);
        if (error = writeFile(*folder / *path, bytes ? *bytes : placeholderPage(frame));
            !error.empty())
            return failWriting(error);
    }
    if (!desktop.openUrl(fileUrl(page.string())))
        return fail("No web browser could be started to show the preview.");
    return page.string();
}

void removePreviewFolders()
{
    for (const fs::path &folder : foldersMade())
        removeFolder(folder);
    foldersMade().clear();
}

void removeStalePreviewFolders(std::chrono::seconds age)
{
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec)
        return;
    const auto oldest = fs::file_time_type::clock::now() - age;
    // The iterator advances with an error code, so a failed listing or step ends the sweep quietly
    // instead of throwing.
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry &entry = *it;
        std::error_code statusError;
        // A link named like a preview folder may point anywhere: only real folders go.
        if (!isPreviewFolderName(entry.path().filename().string())
            || entry.symlink_status(statusError).type() != fs::file_type::directory || statusError)
            continue;
        const auto changed = entry.last_write_time(statusError);
        // Only folders last changed before now minus age are removed; one whose time cannot be
        // read stays.
        if (!statusError && changed < oldest)
            removeFolder(entry.path());
    }
}

} // namespace mosaica
