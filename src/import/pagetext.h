#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mosaica {

/** A page's bytes turned into UTF-8 text, and the encoding they were read in. */
struct PageText
{
    std::string utf8;
    std::string encoding; ///< "UTF-8", "UTF-16LE", "windows-1252", "Big5", ...
    bool guessed = false; ///< neither a byte order mark nor a META element named the encoding
};

/**
 * Decodes a page as a browser does: a byte order mark first, else a charset declared by a META
 * element within the first 1024 bytes, else UTF-8 when the bytes are valid UTF-8 (what encoding
 * detection finds, and how Mosaica writes its own pages), else windows-1252. Bytes the encoding
 * cannot read become U+FFFD, so the result is always valid UTF-8.
 */
PageText decodePage(std::string_view bytes);

/**
 * The windows-1252 bytes of UTF-8 text, the reverse of decoding a page in windows-1252; nothing
 * when the text holds a character that has no byte there (or is not valid UTF-8). A page read
 * in windows-1252 because it names no encoding has its five bytes that the code page leaves open
 * as the private characters U+E081, U+E08D, U+E08F, U+E090 and U+E09D, which the HTML parser
 * keeps; they give back those bytes.
 */
std::optional<std::string> encodeWindows1252(std::string_view utf8);

} // namespace mosaica
