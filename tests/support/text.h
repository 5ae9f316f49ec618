#pragma once

#include <string>
#include <vector>

namespace mosaica::testing {

/** The lines joined by CR LF, with no line end after the last. */
inline std::string joinLines(const std::vector<std::string> &lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\r\n" : "") + lines[i];
    return text;
}

} // namespace mosaica::testing
