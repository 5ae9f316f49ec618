/*
 * Helpers that judge a path only by its file name, the text after the last "/", so dots and
 * letters in folder names never count.
 */
#include "filenames.h"

#include "text/text.h"

#include <algorithm>

namespace mosaica {

std::string_view fileNameOf(std::string_view path)
{
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string withDefaultExtension(const std::string &path, std::string_view extension)
{
    // A "." in a folder name ("my.designs/test") says nothing about the file's extension.
    const std::string_view name = fileNameOf(path);
    const auto dot = name.find('.');
    // For example, "notes" and "notes." both get the extension appended, while "notes.v2" is
    // returned unchanged because any text after the first dot counts.
    if (dot == std::string_view::npos || dot + 1 == name.size())
        return path + std::string(extension);
    return path;
}

bool namesWebPage(std::string_view path)
{
    constexpr std::string_view Htm = ".htm";
    const std::string_view name = fileNameOf(path);
    // Only the file name's bytes are lowered, and the pattern is already lowercase, so "Page.HTML"
    // matches as well.
    return std::search(name.begin(),
                       name.end(),
                       Htm.begin(),
                       Htm.end(),
                       [](char a, char b) { return asciiLower(a) == b; })
        != name.end();
}

} // namespace mosaica
