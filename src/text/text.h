#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mosaica {

/** The line end of every text the program keeps and writes: CR LF. */
inline constexpr std::string_view CrLf = "\r\n";

/** Whether c is one of the ASCII digits 0 to 9. */
constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

/** Whether c is one of the ASCII letters A to Z and a to z. */
constexpr bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

/** The ASCII whitespace of HTML: space, tab, LF, FF and CR (not the vertical tab). */
inline constexpr std::string_view HtmlSpaces = " \t\n\f\r";

/** Whether c is one of HtmlSpaces. */
constexpr bool isHtmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

/** The text without the HtmlSpaces at its start and end. */
std::string_view trimHtmlSpaces(std::string_view text);

/** The value of an ASCII hexadecimal digit (either case), or -1 for any other byte. */
constexpr int hexDigitValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/** Whether text is not empty and holds ASCII digits only. */
bool isDigits(std::string_view text);

/** The ASCII letter in lower case; every other byte (UTF-8 ones included) as it is. */
constexpr char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/** The ASCII letter in upper case; every other byte as it is. */
constexpr char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/** The text with its ASCII letters in lower case; other bytes keep their value. */
std::string asciiLowerCase(std::string_view text);

/** The text with its ASCII letters in upper case; other bytes keep their value. */
std::string asciiUpperCase(std::string_view text);

/** Whether two texts are equal when ASCII letter case is ignored. */
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

/**
 * Calls visit(line, isLast) for each line of a text separated by CR LF, in order; the last line
 * has no line end, so an empty text is one empty line.
 */
template<typename Visit> void forEachCrLfLine(std::string_view text, Visit &&visit)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(CrLf, start);
        if (end == std::string_view::npos) {
            visit(text.substr(start), true);
            return;
        }
        visit(text.substr(start, end - start), false);
        start = end + CrLf.size();
    }
}

/** The lines of a text separated by CR LF, as forEachCrLfLine visits them; views into text. */
std::vector<std::string_view> crLfLines(std::string_view text);

/** A limit in bytes as messages give it: "16 MB" or "64 KB" when whole, else "1000 bytes". */
std::string byteSizeText(std::size_t bytes);

} // namespace mosaica
