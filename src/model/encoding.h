#pragma once

#include <string>
#include <string_view>

namespace mosaica {

/** Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
 */
bool isUtf8(std::string_view bytes);

/**
 * The text a person reads for bytes of the document, as UTF-8: the bytes themselves when they are
 * UTF-8, otherwise each byte decoded as Windows-1252, the code page such files come from.
 */
std::string shownText(std::string_view bytes);

/** The UTF-8 form of one code point (up to U+10FFFF). */
std::string utf8(char32_t codePoint);

} // namespace mosaica
