/*
 * Checks and writes UTF-8, and turns text that is not valid UTF-8 into UTF-8 by reading each byte
 * as Windows-1252. shownText tests the whole string with isUtf8 first. A valid string is returned
 * unchanged; otherwise each byte is mapped: ASCII stays as it is, 0x80 to 0x9F go through the
 * table, and 0xA0 to 0xFF become the same code point. utf8 encodes each mapped code point.
 */
#include "encoding.h"

#include <array>

namespace mosaica {

namespace {

// 0x80 to 0x9F of Windows-1252; the five bytes it leaves undefined stand for the C1 controls.
constexpr std::array<char16_t, 32> Windows1252High {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// A continuation byte has 10 as its top two bits.
bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

// An empty string counts as valid. Truncated sequences, overlong forms, surrogates and values
// above 0x10FFFF all fail.
bool isUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        char32_t value;
        char32_t smallest;
        // The lead byte ranges leave out 0xC0 and 0xC1, which can only start overlong two-byte
        // forms, and every byte from 0xF5 up.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
            smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
            smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
            smallest = 0x10000;
        } else {
            return false;
        }
        // A sequence cut off by the end of the string fails, such as a lone 0xE2 as the last byte.
        if (bytes.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(bytes[i + k]);
            if (!isContinuation(byte))
                return false;
            value = (value << 6) | (byte & 0x3F);
        }
        // E0 80 80 decodes to 0, below 0x800, so it fails as overlong. F4 90 80 80 decodes to
        // 0x110000 and ED A0 80 to the surrogate 0xD800; both fail too.
        if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// 0xE9 gives C3 A9, and 0x20AC gives E2 82 AC.
std::string utf8(char32_t codePoint)
{
    std::string text;
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return text;
}

std::string shownText(std::string_view bytes)
{
    // A string with any invalid sequence is decoded wholly as Windows-1252, even the parts of it
    // that are valid UTF-8.
    if (isUtf8(bytes))
        return std::string(bytes);
    std::string text;
    // A byte can become up to three bytes (0x80 gives E2 82 AC), so the reserved size is only a
    // starting size.
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            text += c;
        else if (byte < 0xA0)
            text += utf8(Windows1252High[byte - 0x80]);
        else
            text += utf8(byte); // the rest of Windows-1252 is Latin-1
    }
    return text;
}

} // namespace mosaica
