#pragma once

#include <string>
#include <string_view>

namespace mosaica {

/** A page's bytes turned into UTF-8 text, and the encoding they were read in. */
struct PageText
{
    std::string utf8;
    std::string encoding; ///< "UTF-8", "UTF-16LE", "windows-1252", "Big5", ...
};

/**
 * Decodes a page as a browser does: a byte order mark first, else a charset declared by a META
 * element within the first 1024 bytes, else UTF-8 when the bytes are valid UTF-8 (what encoding
 * detection finds, and how Mosaica writes its own pages), else windows-1252. Bytes the encoding
 * cannot read become U+FFFD, so the result is always valid UTF-8.
 */
PageText decodePage(std::string_view bytes);

/** Whether the bytes are well-formed UTF-8. */
bool isValidUtf8(std::string_view bytes);

} // namespace mosaica
