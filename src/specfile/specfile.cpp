/*
 * Reads and writes the spec file, a CR LF text in sections: the frameset skeleton lines, a "***"
 * line, one line per cell, another "***", MaxCells attribute rows of ";"-ended fields, and one
 * Borders line. readSpec walks those sections in that order from a LineReader built over bytes or
 * over a descriptor, storing into the document as it goes. specFileText writes the sections in the
 * same order. Number fields cross as plain decimals through specNumberText and readSpecNumber, and
 * WriteSpecFile refuses a design whose attributes hold a ";".
 */
#include "specfile.h"

#include "files/linereader.h"
#include "files/readfile.h"
#include "files/safefile.h"
#include "model/numbers.h"
#include "text/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace mosaica {

namespace {

constexpr std::string_view Separator = "***";
// A runaway file (say, a binary chosen by mistake) is not read beyond this many lines.
constexpr int LineGuard = SpecLineGuard;

// Whether text is exactly [+-]?(digits[.digits] | .digits).
bool isPlainDecimal(std::string_view text)
{
    // A single sign is dropped first, so "-.5" is checked as ".5"; a lone "+" leaves empty text,
    // which fails below.
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction
        = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto allDigits = [](std::string_view digits) {
        return std::all_of(digits.begin(), digits.end(), isDigit);
    };
    if (!allDigits(whole) || !allDigits(fraction))
        return false;
    // Without a point the whole part must hold a digit; with one, the fraction must: "12" and ".5"
    // pass, while "12." and "." fail.
    if (point == std::string_view::npos)
        return !whole.empty();
    return !fraction.empty();
}

// No line of a spec file comes near this; a longer one means the file is something else.
constexpr std::size_t MaxLineLength = 65536;

enum class Next { Line, End, Invalid };

// The next line; a line no spec file holds (too long, a NUL byte) or a failed read makes the
// file invalid at once.
Next nextLine(LineReader &reader, std::string &line)
{
    switch (reader.next(line)) {
    case LineReader::Result::Line:
        return line.find('\0') == std::string::npos ? Next::Line : Next::Invalid;
    case LineReader::Result::End:
        return Next::End;
    // TooLong and Failed both end as Invalid, so the caller cannot tell a damaged file from a read
    // error.
    case LineReader::Result::TooLong:
    case LineReader::Result::Failed:
        break;
    }
    return Next::Invalid;
}

// Takes the text up to the next ";" off the front of rest; false when rest holds no ";".
bool takeField(std::string_view &rest, std::string_view &field)
{
    const auto end = rest.find(';');
    if (end == std::string_view::npos)
        return false;
    // The field excludes the ";" and rest resumes just past it, e.g. "12;x" gives field "12" and
    // rest "x"; on failure neither is changed.
    field = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    return true;
}

bool takeNumber(std::string_view &rest, float &target)
{
    std::string_view field;
    if (!takeField(rest, field))
        return false;
    // Blanks around the number are allowed; an empty field or "1e3" fails, and target keeps its
    // old value on any failure.
    const auto value = readSpecNumber(field);
    if (!value)
        return false;
    target = *value;
    return true;
}

// Field 9: True or False in any letter case, or a number (non-zero shows the marker).
std::optional<bool> readVisible(std::string_view field)
{
    // Blanks are trimmed before matching, so " TRUE " counts as true; a number such as "-1" or
    // "0.5" shows the marker, since only exactly zero hides it.
    const std::string_view word = trimBlanks(field);
    if (equalsIgnoringAsciiCase(word, "true"))
        return true;
    if (equalsIgnoringAsciiCase(word, "false"))
        return false;
    if (const auto value = readSpecNumber(word))
        return *value != 0;
    return std::nullopt;
}

// Sets the fields of cell k one by one as they are read, so a damaged line leaves those before.
bool readCellLine(Document &doc, int k, std::string_view rest)
{
    // The field order is Left;Top;Width;Height;Tag;marker Left;Top;Height;Visible;, each ended by
    // ";", so "0;0;100;50;main;0;0;50;True;" fills both cell and marker; text after the last ";"
    // is not checked.
    Cell &cell = doc.Thecell[k];
    Marker &marker = doc.Thescroll[k];
    for (float *target : {&cell.Left, &cell.Top, &cell.Width, &cell.Height}) {
        if (!takeNumber(rest, *target))
            return false;
    }
    std::string_view tag;
    if (!takeField(rest, tag))
        return false;
    // The tag is stored as the raw bytes of the field, with no trimming and no check of its
    // contents.
    cell.Tag = tag;
    for (float *target : {&marker.Left, &marker.Top, &marker.Height}) {
        if (!takeNumber(rest, *target))
            return false;
    }
    std::string_view visible;
    if (!takeField(rest, visible))
        return false;
    const auto shown = readVisible(visible);
    if (!shown)
        return false;
    marker.Visible = *shown;
    return true;
}

// Stores the row only when all eleven fields are there.
bool readAttributeLine(Document &doc, int r, std::string_view rest)
{
    // Fields are kept as raw bytes without trimming, and any text after the last ";" is ignored.
    std::array<std::string, AttributeSlots> row;
    for (std::string &slot : row) {
        std::string_view field;
        if (!takeField(rest, field))
            return false;
        slot = field;
    }
    doc.CellAttributes[r] = std::move(row);
    return true;
}

bool isBlank(std::string_view line)
{
    return trimBlanks(line).empty();
}

ReadOutcome readSpec(Document &doc, LineReader &reader)
{
    std::string line;
    Next got;
    // n counts lines against LineGuard: the skeleton loop counts the separator too, and the cell
    // loop counts only non-blank cell lines.
    int n = 0;

    bool separated = false;
    bool firstSkeletonLine = true;
    while ((got = nextLine(reader, line)) == Next::Line) {
        ++n;
        if (line == Separator) {
            separated = true;
            break;
        }
        if (n > LineGuard)
            return ReadOutcome::LineGuard;
        // Skeleton lines are rejoined with CR LF between them but none after the last, so the CR
        // LF that specFileText adds before the separator gives back the same text.
        if (!firstSkeletonLine)
            doc.framesetSkeleton += CrLf;
        doc.framesetSkeleton += line;
        firstSkeletonLine = false;
    }
    if (got == Next::Invalid)
        return ReadOutcome::Invalid;

    // The cell section ends at the second separator or at the end of the file.
    int k = 0;
    if (separated) {
        while ((got = nextLine(reader, line)) == Next::Line) {
            if (line == Separator)
                break;
            if (n > LineGuard)
                return ReadOutcome::LineGuard;
            if (isBlank(line))
                continue;
            // The model holds 51 cells; a longer cell section cannot be a Mosaica file.
            if (k >= MaxCells)
                return ReadOutcome::Invalid;
            // Cell 0 is taken as already present in a reset document; each further cell is
            // created, made white and visible, and only then does its line set position and tag.
            if (k > 0) {
                createCell(doc, k);
                doc.Thecell[k].BackColor = White;
                doc.Thecell[k].Visible = true;
                doc.lastCell = k;
            }
            ++n;
            if (!readCellLine(doc, k, line))
                return ReadOutcome::Invalid;
            ++k;
        }
        if (got == Next::Invalid)
            return ReadOutcome::Invalid;
    }
    // lastCell becomes the index of the last cell read and is never below 0, so an empty cell
    // section still leaves cell 0.
    doc.lastCell = std::max(k - 1, 0);

    int r = 0;
    // Exactly MaxCells lines are taken here; a blank one is skipped but still uses up one of those
    // reads, so rows from r onward keep the values of the reset document.
    for (int read = 0; read < MaxCells; ++read) {
        // Running out of lines anywhere in this section, or before the Borders line, makes the
        // file Invalid.
        if (nextLine(reader, line) != Next::Line)
            return ReadOutcome::Invalid;
        if (isBlank(line))
            continue;
        if (!readAttributeLine(doc, r, line))
            return ReadOutcome::Invalid;
        ++r;
    }

    if (nextLine(reader, line) != Next::Line)
        return ReadOutcome::Invalid;
    // The value is rounded half to even before the test, so 0.5 rounds to 0 and gives 0, while 1.5
    // rounds to 2 and gives 1.
    doc.Borderbox = roundHalfEven(numericValue(line)) != 0 ? 1 : 0;
    return ReadOutcome::Read;
}

void appendCellLine(std::string &text, const Cell &cell, const Marker &marker)
{
    // Writes the fields in the order readCellLine takes them, each followed by ";", with the
    // marker flag as the word True or False.
    for (float value : {cell.Left, cell.Top, cell.Width, cell.Height}) {
        text += specNumberText(value);
        text += ';';
    }
    text += cell.Tag;
    text += ';';
    for (float value : {marker.Left, marker.Top, marker.Height}) {
        text += specNumberText(value);
        text += ';';
    }
    text += marker.Visible ? "True;" : "False;";
    text += CrLf;
}

} // namespace

std::string specNumberText(float value)
{
    // Zero, NaN and both infinities come out as "0", so negative zero never writes a sign.
    if (!std::isfinite(value) || value == 0)
        return "0";
    // Scientific notation with seven significant digits rounds the exact value half to even.
    char buffer[32];
    // Precision 6 gives one digit before the point and six after, seven significant digits in all:
    // 1440.0f becomes "1.440000e+03".
    const auto result = std::to_chars(buffer,
                                      buffer + sizeof buffer,
                                      static_cast<double>(value),
                                      std::chars_format::scientific,
                                      6);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const bool negative = scientific.front() == '-';
    // The eight characters are the lead digit, the point and six digits; the sign is skipped so
    // that this offset stays fixed.
    const std::string_view mantissa = scientific.substr(negative ? 1 : 0, 8); // d.dddddd
    int exponent = 0;
    const std::string_view exponentText = scientific.substr(scientific.find('e') + 1);
    // from_chars takes no leading "+", so it is stepped over, while a "-" stays for a negative
    // exponent.
    std::from_chars(exponentText.data() + (exponentText.front() == '+'),
                    exponentText.data() + exponentText.size(),
                    exponent);

    std::string digits;
    digits += mantissa[0];
    digits += mantissa.substr(2);
    // Trailing zeros are dropped, keeping at least one digit: "1440000" becomes "144".
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text = negative ? "-" : "";
    // With a negative exponent the digits follow "0." and (-exponent - 1) zeros: 0.5,
    // "5.000000e-01", gives "0." plus no zeros plus "5".
    if (exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
        return text;
    }
    // Otherwise exponent + 1 digits stand before the point: for 1440 the exponent 3 needs four, so
    // "144" is padded to "1440"; 12.25 gives "12", ".", "25".
    const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= wholeDigits) {
        text += digits;
        text.append(wholeDigits - digits.size(), '0');
    } else {
        text += digits.substr(0, wholeDigits);
        text += '.';
        text += digits.substr(wholeDigits);
    }
    return text;
}

std::optional<float> readSpecNumber(std::string_view field)
{
    std::string_view text = trimBlanks(field);
    if (!isPlainDecimal(text))
        return std::nullopt;
    const bool negative = text.front() == '-';
    if (text.front() == '+' || text.front() == '-')
        text.remove_prefix(1);
    float value = 0;
    // from_chars rounds the decimal text once to the nearest float, whatever the C locale says.
    const auto result
        = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // Out of range is either too large or too small for a float. A non-zero digit before the point
    // means too large, and the field is refused; "0.000…1", with only zeros before the point,
    // reads as 0.
    if (result.ec == std::errc::result_out_of_range) {
        const bool tooLarge = text.find_first_not_of('0') < text.find('.');
        if (tooLarge)
            return std::nullopt;
        value = 0; // smaller than the smallest float
    } else if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    // The sign was removed before parsing and is put back here, so "-0" gives negative zero.
    return negative ? -value : value;
}

std::string specFileText(const Document &doc)
{
    // lastCell is clamped into the cell array, so the loop below writes cells 0 to lastCell
    // without indexing past either end.
    const int lastCell = std::clamp(doc.lastCell, 0, MaxCells - 1);
    std::string text = doc.framesetSkeleton;
    text += CrLf;
    text += Separator;
    text += CrLf;
    for (int i = 0; i <= lastCell; ++i)
        appendCellLine(text, doc.Thecell[i], doc.Thescroll[i]);
    // The extra CR LF leaves a blank line before the second separator, which readSpec's cell loop
    // skips as blank.
    text += CrLf;
    text += Separator;
    text += CrLf;
    // Every row of CellAttributes is written, each field followed by ";", and each row ends in CR
    // LF.
    for (const auto &row : doc.CellAttributes) {
        for (const std::string &value : row) {
            text += value;
            text += ';';
        }
        text += CrLf;
    }
    text += doc.Borderbox != 0 ? "1" : "0";
    text += CrLf;
    return text;
}

std::string specFileProblem(const Document &doc)
{
    // A ";" inside a value would split into extra fields on reading, so the first row that holds
    // one is reported, with frames counted from 1.
    for (int i = 0; i < MaxCells; ++i) {
        const auto &row = doc.CellAttributes[i];
        const bool hasSemicolon = std::any_of(row.begin(), row.end(), [](const std::string &v) {
            return v.find(';') != std::string::npos;
        });
        if (hasSemicolon)
            return "The properties of frame " + std::to_string(i + 1)
                + " hold a \";\", which a spec file cannot store.  Remove it and save again.";
    }
    return {};
}

std::string WriteSpecFile(const Document &doc, const std::string &path)
{
    // The problem is checked before anything is written, so a refused design never touches the
    // file at path.
    if (std::string problem = specFileProblem(doc); !problem.empty())
        return problem;
    return writeFileSafely(path, specFileText(doc));
}

ReadOutcome readSpecText(Document &doc, std::string_view bytes)
{
    // The in-memory reader uses the same MaxLineLength as the descriptor reader, so text and file
    // input fail alike on an overlong line.
    LineReader reader(bytes, MaxLineLength);
    return readSpec(doc, reader);
}

ReadOutcome readSpecDescriptor(Document &doc, int fd)
{
    LineReader reader(FileOperations::current(), fd, MaxLineLength);
    return readSpec(doc, reader);
}

ReadOutcome ReadSpecFile(Document &doc, const std::string &path)
{
    // A path that cannot be opened as a regular file is Invalid without any reading.
    const FileDescriptor file = openRegularFile(FileOperations::current(), path);
    if (!file.isOpen())
        return ReadOutcome::Invalid;
    return readSpecDescriptor(doc, file.get());
}

std::string invalidFileMessage(const std::string &path)
{
    // Only ASCII letters change, so the bytes of other characters stay intact.
    return asciiUpperCase(path) + " file is not a valid Mosaica file.";
}

std::string lineGuardMessage(const std::string &path)
{
    const std::string line = std::to_string(SpecLineGuard);
    // The number in the message comes from SpecLineGuard itself, so it matches the limit readSpec
    // applies.
    return path + " was read only up to line " + line + ".  The rest of the file is not part of "
        + "the design, and Save asks for a new name.";
}

} // namespace mosaica
