#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mosaica {

/**
 * The length of the well-formed UTF-8 sequence at the start of text, or 0 when there is none:
 * no overlong forms, surrogates or values past U+10FFFF, and nothing cut off.
 */
std::size_t utf8SequenceLength(std::string_view text);

/** Whether the bytes are well-formed UTF-8, each sequence as utf8SequenceLength takes it. */
bool isUtf8(std::string_view bytes);

/** The code point of a sequence that utf8SequenceLength measured, given whole. */
char32_t utf8CodePoint(std::string_view sequence);

/** Calls visit(codePoint, sequence) for each character of well-formed UTF-8 text, in order. */
template<typename Visit> void forEachCodePoint(std::string_view text, Visit &&visit)
{
    while (!text.empty()) {
        const std::size_t length = utf8SequenceLength(text);
        const std::string_view sequence = text.substr(0, length);
        visit(utf8CodePoint(sequence), sequence);
        text.remove_prefix(length);
    }
}

/** Appends the UTF-8 form of one code point (up to U+10FFFF). */
void appendUtf8(std::string &out, char32_t codePoint);

/** The UTF-8 form of one code point (up to U+10FFFF). */
std::string utf8(char32_t codePoint);

/**
 * The character of a Windows-1252 byte. The five bytes the code page leaves open (0x81, 0x8D,
 * 0x8F, 0x90, 0x9D) stand for the C1 controls of the same value, so every byte has one.
 */
char32_t windows1252CodePoint(unsigned char byte);

/** Whether Windows-1252 leaves the byte without a character of its own. */
constexpr bool isWindows1252OpenByte(unsigned char byte)
{
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

/** The Windows-1252 byte of a character, the reverse of windows1252CodePoint; nothing if none. */
std::optional<char> windows1252Byte(char32_t codePoint);

/**
 * The text a person reads for bytes of the document, as UTF-8: the bytes themselves when they are
 * UTF-8, otherwise each byte decoded as Windows-1252, the code page such files come from.
 */
std::string shownText(std::string_view bytes);

} // namespace mosaica
