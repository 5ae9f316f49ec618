#pragma once

#include <string>
#include <string_view>

namespace mosaica {

/** One of the encodings browsers read pages in, named as they name it. */
struct WebEncoding
{
    enum class Decoder {
        Utf8,
        Utf16Le,
        Utf16Be,
        Windows1252,
        SingleByte, ///< one character per byte, taken from the system converter byte by byte
        MultiByte, ///< the system converter, put back in step after each invalid sequence
        Replacement, ///< a page in an encoding browsers refuse to read: one U+FFFD
        UserDefined, ///< bytes past ASCII as U+F780 to U+F7FF
    };

    std::string_view name; ///< "UTF-8", "windows-1252", "Big5", ...
    Decoder decoder = Decoder::Utf8;
    std::string_view converter; ///< the system converter's name, for SingleByte and MultiByte
    std::string_view leadBytes; ///< MultiByte: the ranges of bytes that begin a character, as pairs
};

/**
 * The encoding a label names, as browsers look labels up: case-insensitive, ASCII whitespace
 * around it ignored, and only the labels browsers know; nullptr for any other label.
 */
const WebEncoding *encodingOfLabel(std::string_view label);

/** The encoding of that name (a name encodingOfLabel gives); it must exist. */
const WebEncoding &webEncoding(std::string_view name);

/**
 * The bytes decoded into UTF-8 as browsers decode them: each invalid sequence becomes one U+FFFD
 * and decoding goes on with the bytes a browser goes on with, so one bad byte never puts the rest
 * of the page out of step.
 */
std::string decodeBytes(const WebEncoding &encoding, std::string_view bytes);

/** UTF-8 with each invalid sequence (its longest start of a valid one) replaced by U+FFFD. */
std::string cleanUtf8(std::string_view bytes);

/**
 * Windows-1252 decoded; with keepOpenBytes, the five bytes the code page leaves open become the
 * private characters U+E081, U+E08D, U+E08F, U+E090 and U+E09D (the HTML parser turns the C1
 * controls into U+FFFD, and a page whose bytes are to come back needs them).
 */
std::string decodeWindows1252(std::string_view bytes, bool keepOpenBytes);

/** The first of the private characters that stand for the bytes Windows-1252 leaves open. */
inline constexpr char32_t KeptByteBase = 0xE000;

} // namespace mosaica
