#pragma once

#include <string>
#include <string_view>

namespace mosaica {

/**
 * SRC as a page holds it: a value that is UTF-8 with characters beyond ASCII has those bytes
 * percent-encoded, which every browser reads as the same address whatever encoding it guesses
 * for the page; any other value as it is.
 */
std::string writtenSource(std::string_view typed);

/**
 * The value a page's SRC was typed as: percent-encoded UTF-8 decoded again when writtenSource
 * gives back exactly the same text, otherwise the SRC itself.
 */
std::string typedSource(std::string_view written);

/**
 * NAME's value as it stands after "=": a value that is UTF-8 with characters beyond ASCII in
 * double quotes with those characters as numeric character references (and & and " as named
 * ones), which read the same in every encoding; any other value as htmlAttributeValue writes it.
 */
std::string writtenName(std::string_view typed);

/**
 * Text for the content of an HTML element or a quoted attribute value, with &, <, > and " as
 * references, and characters beyond ASCII too when the text is UTF-8.
 */
std::string htmlText(std::string_view text);

} // namespace mosaica
