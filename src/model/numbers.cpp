/*
 * Converts between texts, doubles and pixel counts. Rounding is half to even throughout:
 * roundToInt32 rounds and then clamps to the int range, and twipsToPixels and sizeReadout build on
 * it. numericValue and numericText both read the start of a text through leadingNumber, so they
 * always agree on which number a text holds. The first gives that number's value and the second
 * its shortest exact decimal text.
 */
#include "numbers.h"

#include "text/text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace mosaica {

double roundHalfEven(double value)
{
    // Infinities and NaN are returned unchanged, before the fraction below would become NaN.
    if (!std::isfinite(value))
        return value;
    const double floorValue = std::floor(value);
    const double fraction = value - floorValue;
    if (fraction > 0.5)
        return floorValue + 1;
    if (fraction < 0.5)
        return floorValue;
    // An exact half goes to the even neighbour: 2.5 has floor 2, which is even, so it gives 2,
    // while 3.5 has floor 3 and gives 4.
    return std::fmod(floorValue, 2.0) == 0 ? floorValue : floorValue + 1;
}

long roundToInt32(double value)
{
    // NaN gives 0, and infinities fall into the clamps below.
    if (std::isnan(value))
        return 0;
    const double rounded = roundHalfEven(value);
    // The comparison is made in double before the cast, so 3e9 gives the int maximum instead of
    // overflowing.
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<long>(rounded);
}

long twipsToPixels(float twips, int twipsPerPixel)
{
    // A zero or negative scale counts as 1, so the division below never divides by zero.
    if (twipsPerPixel <= 0)
        twipsPerPixel = 1;
    // Integer division truncates toward zero: 37 twips at 15 per pixel gives 37 / 15 = 2, and -37
    // gives -2.
    return roundToInt32(twips) / twipsPerPixel;
}

namespace {

struct LeadingNumber
{
    bool negative = false;
    std::string_view whole; // digits before the point
    std::string_view fraction; // digits after the point
    bool found = false;
};

LeadingNumber leadingNumber(std::string_view text)
{
    LeadingNumber n;
    std::size_t i = 0;
    // Only the space character is skipped, not tabs.
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        n.negative = text[i] == '-';
        ++i;
    }
    const std::size_t wholeStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    n.whole = text.substr(wholeStart, i - wholeStart);
    // A point counts only when a digit follows it, so "5." reads as "5" and a lone "." holds no
    // number.
    if (i + 1 < text.size() && text[i] == '.' && isDigit(text[i + 1])) {
        const std::size_t fractionStart = ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        n.fraction = text.substr(fractionStart, i - fractionStart);
    }
    // ".5" counts even though its whole part is empty, while "+" or "abc" gives found false.
    n.found = !n.whole.empty() || !n.fraction.empty();
    return n;
}

} // namespace

double numericValue(std::string_view text)
{
    const LeadingNumber n = leadingNumber(text);
    if (!n.found)
        return 0;
    // An empty whole part becomes "0", so ".5" is parsed as "0.5". The sign is kept apart and
    // applied at the end.
    std::string digits(n.whole.empty() ? std::string_view("0") : n.whole);
    if (!n.fraction.empty()) {
        digits += '.';
        digits += n.fraction;
    }
    double value = 0;
    // from_chars is independent of the C locale, which the desktop may have changed.
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // On out_of_range, from_chars leaves value untouched. A nonzero whole digit means the number
    // was too large and gives infinity; otherwise it was a tiny fraction and gives 0.
    if (result.ec == std::errc::result_out_of_range)
        value = n.whole.find_first_not_of('0') != std::string_view::npos
            ? std::numeric_limits<double>::infinity() // too large
            : 0.0; // too small
    return n.negative ? -value : value;
}

std::string numericText(std::string_view text)
{
    const LeadingNumber n = leadingNumber(text);
    std::string_view whole = n.whole;
    // "-007.250" becomes whole "7" and fraction "25", giving "-7.25".
    while (!whole.empty() && whole.front() == '0')
        whole.remove_prefix(1);
    std::string_view fraction = n.fraction;
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    // Returning here, before the sign is added, makes "-0.00" give "0" and never "-0".
    if (whole.empty() && fraction.empty())
        return "0";
    std::string result;
    if (n.negative)
        result += '-';
    result += whole.empty() ? std::string_view("0") : whole;
    if (!fraction.empty()) {
        result += '.';
        result += fraction;
    }
    return result;
}

std::string decimalText(long long value)
{
    return std::to_string(value);
}

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

std::string sizeReadout(float width, float height, int twipsPerPixelX, int twipsPerPixelY)
{
    // A width of 1500 twips at 15 twips per pixel gives "100w  ".
    return std::to_string(twipsToPixels(width, twipsPerPixelX)) + "w  "
        + std::to_string(twipsToPixels(height, twipsPerPixelY)) + "h (pixels)";
}

} // namespace mosaica
