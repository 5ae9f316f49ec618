/*
 * Validates, decodes and encodes UTF-8 and maps bytes to and from Windows-1252. utf8SequenceLength
 * is the gate for the rest: isUtf8 steps through text with it, and utf8CodePoint expects a
 * sequence it accepted. shownText keeps valid UTF-8 as it is and otherwise re-encodes each byte
 * through windows1252CodePoint and appendUtf8; windows1252Byte reverses that lookup.
 */
#include "encoding.h"

#include <algorithm>
#include <array>

namespace mosaica {

namespace {

// 0x80 to 0x9F of Windows-1252; the five bytes it leaves open stand for the C1 controls.
constexpr std::array<char16_t, 32> Windows1252High {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

std::size_t utf8SequenceLength(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(text[i]);
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    // The second byte's range is what rules out overlong forms, surrogates and values past
    // U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 are left out because they could only start overlong two-byte forms, and leads from
    // F5 would pass U+10FFFF; those, and lone continuation bytes 80 to BF, return 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 needs a second byte from A0 to avoid overlong forms and ED at most 9F to avoid
        // surrogates, so E0 80 80 returns 0.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // A sequence cut short by the end of text returns 0 instead of reading past it.
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    }
    return length;
}

bool isUtf8(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t length = utf8SequenceLength(bytes);
        if (length == 0)
            return false;
        bytes.remove_prefix(length);
    }
    return true;
}

char32_t utf8CodePoint(std::string_view sequence)
{
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(sequence[i]);
    };
    const std::size_t length = sequence.size();
    // The mask 0x7F >> length keeps the lead's payload bits: for C3 A9, 0xC3 & 0x1F is 3, and (3
    // << 6) | 0x29 gives U+00E9.
    char32_t value = length == 1 ? byte(0) : byte(0) & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        value = (value << 6) | (byte(i) & 0x3F);
    return value;
}

void appendUtf8(std::string &out, char32_t codePoint)
{
    // The byte count follows the value's size; no range check is made, so keeping values at most
    // U+10FFFF is up to the caller.
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::string utf8(char32_t codePoint)
{
    std::string text;
    appendUtf8(text, codePoint);
    return text;
}

char32_t windows1252CodePoint(unsigned char byte)
{
    // Outside 0x80 to 0x9F, Windows-1252 is Latin-1.
    return byte >= 0x80 && byte < 0xA0 ? Windows1252High[byte - 0x80] : byte;
}

std::optional<char> windows1252Byte(char32_t codePoint)
{
    // ASCII and 0xA0 to 0xFF are their own byte; anything else is searched in the table, and its
    // position there gives the byte.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<char>(codePoint);
    const auto *high = std::find(Windows1252High.begin(), Windows1252High.end(), codePoint);
    if (high == Windows1252High.end())
        return std::nullopt;
    return static_cast<char>(0x80 + (high - Windows1252High.begin()));
}

std::string shownText(std::string_view bytes)
{
    // The choice covers the whole text: one invalid sequence anywhere makes every byte decode as
    // Windows-1252, including bytes that formed valid sequences.
    if (isUtf8(bytes))
        return std::string(bytes);
    std::string text;
    // Each byte becomes two or three UTF-8 bytes when it is above 0x7F, so this reserve is a start
    // that may still grow.
    text.reserve(bytes.size() * 2);
    for (const char c : bytes)
        appendUtf8(text, windows1252CodePoint(static_cast<unsigned char>(c)));
    return text;
}

} // namespace mosaica
