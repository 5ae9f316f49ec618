#pragma once

#include <string>
#include <string_view>

namespace mosaica {

/** The file name of a path: the part after its last "/", the whole path when it has none. */
std::string_view fileNameOf(std::string_view path);

/**
 * The path with extension (".spc", ".htm") appended when its file name holds no ".", or nothing
 * follows the first "." of the file name; any other text there counts as an extension.
 */
std::string withDefaultExtension(const std::string &path, std::string_view extension);

/** Whether the file name holds ".htm" in any letter case: a page, which Open refuses. */
bool namesWebPage(std::string_view path);

} // namespace mosaica
