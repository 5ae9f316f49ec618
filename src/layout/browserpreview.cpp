#include "browserpreview.h"

#include "export/pagevalues.h"
#include "text/text.h"

#include <filesystem>

namespace mosaica {

namespace fs = std::filesystem;

std::optional<std::string> localSourcePath(std::string_view src)
{
    // Everything from the first '?' or '#' is cut before decoding, so an escaped "%3F" stays part
    // of the name: "a%3Fb.htm?x=1" gives "a?b.htm".
    src = src.substr(0, src.find_first_of("?#"));
    std::string path;
    for (std::size_t i = 0; i < src.size(); ++i) {
        // A '%' is decoded only when two hex digits follow it; otherwise it is kept as written.
        // Backslashes become '/', but an escaped "%5C" stays a backslash.
        if (src[i] == '%' && i + 2 < src.size() && hexDigitValue(src[i + 1]) >= 0
            && hexDigitValue(src[i + 2]) >= 0) {
            path += static_cast<char>(hexDigitValue(src[i + 1]) * 16 + hexDigitValue(src[i + 2]));
            i += 2;
        } else {
            path += src[i] == '\\' ? '/' : src[i];
        }
    }
    // A colon before the first slash, or any colon when there is no slash, means a scheme or
    // drive: "C:\x.htm" becomes "C:/x.htm", where colon 1 < slash 2, so it is refused.
    const auto colon = path.find(':');
    if (path.empty() || path.front() == '/'
        || (colon != std::string::npos && colon < path.find('/'))
        || path.find('\0') != std::string::npos)
        return std::nullopt;
    const fs::path relative(path);
    for (const auto &part : relative)
        if (part == "..")
            return std::nullopt;
    // A path ending in a separator, such as "pages/", names no file and is refused.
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

// Each other byte is written as %XX in upper-case hex, one escape per UTF-8 byte: a space gives
// "%20", and "é" gives "%C3%A9".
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

} // namespace mosaica
