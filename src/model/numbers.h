#pragma once

#include <string>
#include <string_view>

namespace mosaica {

/** Rounds to the nearest whole number, halves to the even neighbour. */
double roundHalfEven(double value);

/** Converts to a 32-bit whole number (halves to even), clamped to the 32-bit range. */
long roundToInt32(double value);

/** The whole number of pixels of a twips value: rounded (halves to even), then divided. */
long twipsToPixels(float twips, int twipsPerPixel);

/**
 * The numeric value of a text: the number it begins with after leading blanks,
 * [+-]?(digits[.digits] | .digits); 0 when there is none.
 */
double numericValue(std::string_view text);

/** The same, as the exact decimal text of that leading number in its shortest form ("08" gives
 *  "8", "-0" gives "0", "1.50" gives "1.5", no number gives "0"). */
std::string numericText(std::string_view text);

/** A whole number in plain decimal. */
std::string decimalText(long long value);

/** Removes leading and trailing blanks (the space character only). */
std::string_view trimBlanks(std::string_view text);

/** The width or height readout: "W" + "w  " + "H" + "h (pixels)". */
std::string sizeReadout(float width, float height, int twipsPerPixelX, int twipsPerPixelY);

} // namespace mosaica
