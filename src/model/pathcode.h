#pragma once

#include <string>
#include <string_view>

namespace mosaica {

/**
 * Path codes are digit strings of any length; their arithmetic is done on the text, so codes
 * stay exact far beyond the 15 digits where binary numbers stop being exact.
 */

/** The code of a half of a split of the cell whose code is T: T × 10 + digit. */
std::string childCode(std::string_view parent, int digit);

/** The code one less than the given one (T − 1). */
std::string codeMinusOne(std::string_view code);

/** The code one more than the given one (T + 1). */
std::string codePlusOne(std::string_view code);

/** Whether two codes have the same number. */
bool codesEqual(std::string_view a, std::string_view b);

} // namespace mosaica
