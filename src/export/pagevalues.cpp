#include "pagevalues.h"

#include "htmlexport.h"
#include "text/encoding.h"
#include "text/text.h"

#include <algorithm>

namespace mosaica {

namespace {

constexpr char Hex[] = "0123456789ABCDEF";

bool isAscii(std::string_view text)
{
    return std::all_of(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Values that are no UTF-8 are the older single-byte ones, which pages keep writing as they are.
bool isWideUtf8(std::string_view text)
{
    return !isAscii(text) && isUtf8(text);
}

void appendReference(std::string &out, char32_t c)
{
    std::string digits;
    for (; c != 0; c >>= 4)
        digits.insert(digits.begin(), Hex[c & 0xF]);
    out += "&#x" + digits + ";";
}

// Whether a character reference gives back the character: one to U+0080 to U+009F gives the
// Windows-1252 character of that byte instead.
bool referenceKeeps(char32_t c)
{
    return c > 0x9F;
}

std::string escaped(std::string_view text, bool markup)
{
    std::string out;
    const bool wide = isWideUtf8(text);
    const auto appendAscii = [&](char c) {
        if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else if (markup && c == '<')
            out += "&lt;";
        else if (markup && c == '>')
            out += "&gt;";
        else
            out += c;
    };
    if (!wide) {
        for (const char c : text)
            appendAscii(c);
        return out;
    }
    forEachCodePoint(text, [&](char32_t c, std::string_view bytes) {
        if (c < 0x80)
            appendAscii(static_cast<char>(c));
        else if (referenceKeeps(c))
            appendReference(out, c);
        else
            out += bytes;
    });
    return out;
}

} // namespace

std::string writtenSource(std::string_view typed)
{
    if (!isWideUtf8(typed))
        return std::string(typed);
    std::string out;
    for (const char c : typed) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            out += '%';
            out += Hex[byte >> 4];
            out += Hex[byte & 0xF];
        }
    }
    return out;
}

std::string typedSource(std::string_view written)
{
    if (!isAscii(written) || written.find('%') == std::string_view::npos)
        return std::string(written);
    std::string typed;
    for (std::size_t at = 0; at < written.size(); ++at) {
        const int high = at + 2 < written.size() ? hexDigitValue(written[at + 1]) : -1;
        const int low = high >= 8 ? hexDigitValue(written[at + 2]) : -1;
        if (written[at] == '%' && low >= 0) {
            typed += static_cast<char>(high * 16 + low);
            at += 2;
        } else {
            typed += written[at];
        }
    }
    // Only what writtenSource makes is read back: "%e9" or a lone "%E9" stays as the page has it.
    return writtenSource(typed) == written ? typed : std::string(written);
}

std::string writtenName(std::string_view typed)
{
    if (!isWideUtf8(typed))
        return htmlAttributeValue(typed);
    return "\"" + escaped(typed, false) + "\"";
}

std::string htmlText(std::string_view text)
{
    return escaped(text, true);
}

} // namespace mosaica
