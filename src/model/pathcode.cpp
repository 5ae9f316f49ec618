#include "pathcode.h"

#include "numbers.h"
#include "text/text.h"

#include <cmath>
#include <cstdio>

namespace mosaica {

namespace {

// A hand-edited spec file may hold a code with a sign or a fraction; such codes fall back to
// binary arithmetic, which is what their numbers would give anyway.
std::string formatNumber(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return numericText(buffer);
}

} // namespace

std::string childCode(std::string_view parent, int digit)
{
    const std::string t = numericText(parent);
    if (t == "0")
        return std::to_string(digit);
    if (isDigits(t))
        return t + static_cast<char>('0' + digit);
    return formatNumber(numericValue(t) * 10 + digit);
}

std::string codeMinusOne(std::string_view code)
{
    std::string t = numericText(code);
    if (!isDigits(t) || t == "0")
        return formatNumber(numericValue(t) - 1);
    for (std::size_t i = t.size(); i-- > 0;) {
        if (t[i] != '0') {
            --t[i];
            break;
        }
        t[i] = '9';
    }
    return numericText(t);
}

std::string codePlusOne(std::string_view code)
{
    std::string t = numericText(code);
    if (!isDigits(t))
        return formatNumber(numericValue(t) + 1);
    for (std::size_t i = t.size(); i-- > 0;) {
        if (t[i] != '9') {
            ++t[i];
            return t;
        }
        t[i] = '0';
    }
    return '1' + t;
}

bool codesEqual(std::string_view a, std::string_view b)
{
    return numericText(a) == numericText(b);
}

} // namespace mosaica
