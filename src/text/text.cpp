/*
 * Small byte-level text helpers: trimming HTML spaces, digit and case checks, case changes that
 * touch only ASCII letters, splitting CR LF lines and naming a byte count in whole units.
 */
#include "text.h"

#include <algorithm>

namespace mosaica {

std::string_view trimHtmlSpaces(std::string_view text)
{
    // Empty text, or text made only of HTML spaces, gives an empty view rather than a substring
    // from a missing position.
    const auto first = text.find_first_not_of(HtmlSpaces);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(HtmlSpaces);
    return text.substr(first, last - first + 1);
}

bool isDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

std::string asciiLowerCase(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), asciiLower);
    return result;
}

std::string asciiUpperCase(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), asciiUpper);
    return result;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // The four-iterator std::equal also requires equal lengths, so "abc" never matches "ab".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return asciiLower(x) == asciiLower(y);
    });
}

std::vector<std::string_view> crLfLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    forEachCrLfLine(text, [&lines](std::string_view line, bool) { lines.push_back(line); });
    return lines;
}

std::string byteSizeText(std::size_t bytes)
{
    constexpr std::size_t Kilobyte = 1024;
    constexpr std::size_t Megabyte = Kilobyte * 1024;
    // The largest unit that divides exactly is used: 3145728 gives "3 MB", 2048 gives "2 KB" and
    // 1536 gives "1536 bytes".
    if (bytes % Megabyte == 0)
        return std::to_string(bytes / Megabyte) + " MB";
    if (bytes % Kilobyte == 0)
        return std::to_string(bytes / Kilobyte) + " KB";
    return std::to_string(bytes) + " bytes";
}

} // namespace mosaica
