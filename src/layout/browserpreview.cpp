#include "browserpreview.h"

#include "export/htmlexport.h"
#include "export/pagevalues.h"
#include "files/safefile.h"
#include "model/text.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <system_error>

namespace mosaica {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view PageName = "mosaica-preview.htm";

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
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

std::optional<std::string> readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return bytes.str();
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

std::optional<std::string> localSourcePath(std::string_view src)
{
    src = src.substr(0, src.find_first_of("?#"));
    std::string path;
    for (std::size_t i = 0; i < src.size(); ++i) {
        if (src[i] == '%' && i + 2 < src.size() && hexValue(src[i + 1]) >= 0
            && hexValue(src[i + 2]) >= 0) {
            path += static_cast<char>(hexValue(src[i + 1]) * 16 + hexValue(src[i + 2]));
            i += 2;
        } else {
            path += src[i] == '\\' ? '/' : src[i];
        }
    }
    const auto colon = path.find(':');
    if (path.empty() || path.front() == '/'
        || (colon != std::string::npos && colon < path.find('/'))
        || path.find('\0') != std::string::npos)
        return std::nullopt;
    const fs::path relative(path);
    for (const auto &part : relative)
        if (part == "..")
            return std::nullopt;
    if (!relative.has_filename())
        return std::nullopt;
    return path;
}

std::string placeholderPage(const FrameRect &frame)
{
    return "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"windows-1252\">\r\n<title>"
        + htmlText(frame.name) + "</title>\r\n"
        + "<style>body{font:14px sans-serif;color:#333;background:#f4f4f0;margin:12px}"
          "b{color:#000}</style>\r\n</head>\r\n<body>\r\n"
        + "<p><b>" + htmlText(frame.name) + "</b></p>\r\n<p>SRC=" + htmlText(typedSource(frame.src))
        + " (not written yet)</p>\r\n<p id=\"size\"></p>\r\n"
        + "<script>function showSize(){document.getElementById('size').textContent="
          "innerWidth+' x '+innerHeight+' pixels';}showSize();"
          "addEventListener('resize',showSize);</script>\r\n</body>\r\n</html>\r\n";
}

std::string fileUrl(const std::string &path)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (isAsciiLetter(c) || isDigit(c) || c == '/' || c == '-' || c == '_' || c == '.'
            || c == '~') {
            url += c;
        } else {
            url += '%';
            url += Hex[byte >> 4];
            url += Hex[byte & 0xF];
        }
    }
    return url;
}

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
    if (error = writeFile(page, copy.htmlText + "\r\n"); !error.empty())
        return fail(error);

    const auto source = userFolder(doc);
    std::set<std::string> written {std::string(PageName)};
    for (const auto &frame : layoutFrames(frameTreeOfPage(copy.htmlText), 0, 0)) {
        const auto path = localSourcePath(frame.src);
        if (!path || !written.insert(fs::path(*path).lexically_normal().string()).second)
            continue;
        std::optional<std::string> bytes;
        if (source) {
            std::error_code ec;
            if (fs::is_regular_file(*source / *path, ec))
                bytes = readFile(*source / *path);
        }
        if (error = writeFile(*folder / *path, bytes ? *bytes : placeholderPage(frame));
            !error.empty())
            return fail(error);
    }
    desktop.openUrl(fileUrl(page.string()));
    return page.string();
}

} // namespace mosaica
