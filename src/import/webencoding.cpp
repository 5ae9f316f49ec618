/*
 * Maps encoding labels to the encodings browsers read, and decodes bytes in each of them into
 * UTF-8. encodingOfLabel looks up a trimmed, lowercased label in Labels and returns the Encodings
 * entry with that name; decodeBytes then dispatches on that entry's decoder. UTF-8, UTF-16,
 * windows-1252 and x-user-defined are decoded here by hand. Single-byte and multi-byte encodings
 * go through the system iconv converter named in the entry, and invalid sequences become U+FFFD
 * over the spans browsers use. When the system lacks a converter, each byte past ASCII becomes
 * U+FFFD.
 */
#include "webencoding.h"

#include "text/encoding.h"
#include "text/text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>
#include <optional>

namespace mosaica {

namespace {

// U+FFFD encoded as UTF-8, appended once for each invalid sequence.
constexpr std::string_view Replacement = "\xEF\xBF\xBD";

using D = WebEncoding::Decoder;

// Every encoding browsers read, with the system converter that reads it. The names are the ones
// browsers give; GBK is read as gb18030, as browsers read it.
constexpr auto Encodings = std::to_array<WebEncoding>({
    {"UTF-8", D::Utf8, "", ""},
    {"IBM866", D::SingleByte, "IBM866", ""},
    {"ISO-8859-2", D::SingleByte, "ISO-8859-2", ""},
    {"ISO-8859-3", D::SingleByte, "ISO-8859-3", ""},
    {"ISO-8859-4", D::SingleByte, "ISO-8859-4", ""},
    {"ISO-8859-5", D::SingleByte, "ISO-8859-5", ""},
    {"ISO-8859-6", D::SingleByte, "ISO-8859-6", ""},
    {"ISO-8859-7", D::SingleByte, "ISO-8859-7", ""},
    {"ISO-8859-8", D::SingleByte, "ISO-8859-8", ""},
    {"ISO-8859-8-I", D::SingleByte, "ISO-8859-8", ""},
    {"ISO-8859-10", D::SingleByte, "ISO-8859-10", ""},
    {"ISO-8859-13", D::SingleByte, "ISO-8859-13", ""},
    {"ISO-8859-14", D::SingleByte, "ISO-8859-14", ""},
    {"ISO-8859-15", D::SingleByte, "ISO-8859-15", ""},
    {"ISO-8859-16", D::SingleByte, "ISO-8859-16", ""},
    {"KOI8-R", D::SingleByte, "KOI8-R", ""},
    {"KOI8-U", D::SingleByte, "KOI8-U", ""},
    {"macintosh", D::SingleByte, "MACINTOSH", ""},
    {"windows-874", D::SingleByte, "WINDOWS-874", ""},
    {"windows-1250", D::SingleByte, "CP1250", ""},
    {"windows-1251", D::SingleByte, "CP1251", ""},
    {"windows-1252", D::Windows1252, "", ""},
    {"windows-1253", D::SingleByte, "CP1253", ""},
    {"windows-1254", D::SingleByte, "CP1254", ""},
    {"windows-1255", D::SingleByte, "CP1255", ""},
    {"windows-1256", D::SingleByte, "CP1256", ""},
    {"windows-1257", D::SingleByte, "CP1257", ""},
    {"windows-1258", D::SingleByte, "CP1258", ""},
    {"x-mac-cyrillic", D::SingleByte, "MAC-CYRILLIC", ""},
    {"GBK", D::MultiByte, "GB18030", "\x81\xFE"},
    {"gb18030", D::MultiByte, "GB18030", "\x81\xFE"},
    {"Big5", D::MultiByte, "BIG5-HKSCS", "\x81\xFE"},
    {"EUC-JP", D::MultiByte, "EUC-JP", "\x8E\x8F\xA1\xFE"},
    {"ISO-2022-JP", D::MultiByte, "ISO-2022-JP", ""},
    {"Shift_JIS", D::MultiByte, "CP932", "\x81\x9F\xE0\xFC"},
    {"EUC-KR", D::MultiByte, "CP949", "\x81\xFE"},
    {"replacement", D::Replacement, "", ""},
    {"UTF-16BE", D::Utf16Be, "", ""},
    {"UTF-16LE", D::Utf16Le, "", ""},
    {"x-user-defined", D::UserDefined, "", ""},
});

// Pairs a label, written as it appears once lowercased and trimmed, with the name of an Encodings
// entry. Every name used here must exist in Encodings, because webEncoding dereferences its search
// result without checking.
struct Label
{
    std::string_view label;
    std::string_view name;
};

// Every label browsers know, and no other: a page that names anything else names no encoding.
constexpr auto Labels = std::to_array<Label>({
    {"unicode-1-1-utf-8", "UTF-8"},
    {"unicode11utf8", "UTF-8"},
    {"unicode20utf8", "UTF-8"},
    {"utf-8", "UTF-8"},
    {"utf8", "UTF-8"},
    {"x-unicode20utf8", "UTF-8"},
    {"866", "IBM866"},
    {"cp866", "IBM866"},
    {"csibm866", "IBM866"},
    {"ibm866", "IBM866"},
    {"csisolatin2", "ISO-8859-2"},
    {"iso-8859-2", "ISO-8859-2"},
    {"iso-ir-101", "ISO-8859-2"},
    {"iso8859-2", "ISO-8859-2"},
    {"iso88592", "ISO-8859-2"},
    {"iso_8859-2", "ISO-8859-2"},
    {"iso_8859-2:1987", "ISO-8859-2"},
    {"l2", "ISO-8859-2"},
    {"latin2", "ISO-8859-2"},
    {"csisolatin3", "ISO-8859-3"},
    {"iso-8859-3", "ISO-8859-3"},
    {"iso-ir-109", "ISO-8859-3"},
    {"iso8859-3", "ISO-8859-3"},
    {"iso88593", "ISO-8859-3"},
    {"iso_8859-3", "ISO-8859-3"},
    {"iso_8859-3:1988", "ISO-8859-3"},
    {"l3", "ISO-8859-3"},
    {"latin3", "ISO-8859-3"},
    {"csisolatin4", "ISO-8859-4"},
    {"iso-8859-4", "ISO-8859-4"},
    {"iso-ir-110", "ISO-8859-4"},
    {"iso8859-4", "ISO-8859-4"},
    {"iso88594", "ISO-8859-4"},
    {"iso_8859-4", "ISO-8859-4"},
    {"iso_8859-4:1988", "ISO-8859-4"},
    {"l4", "ISO-8859-4"},
    {"latin4", "ISO-8859-4"},
    {"csisolatincyrillic", "ISO-8859-5"},
    {"cyrillic", "ISO-8859-5"},
    {"iso-8859-5", "ISO-8859-5"},
    {"iso-ir-144", "ISO-8859-5"},
    {"iso8859-5", "ISO-8859-5"},
    {"iso88595", "ISO-8859-5"},
    {"iso_8859-5", "ISO-8859-5"},
    {"iso_8859-5:1988", "ISO-8859-5"},
    {"arabic", "ISO-8859-6"},
    {"asmo-708", "ISO-8859-6"},
    {"csiso88596e", "ISO-8859-6"},
    {"csiso88596i", "ISO-8859-6"},
    {"csisolatinarabic", "ISO-8859-6"},
    {"ecma-114", "ISO-8859-6"},
    {"iso-8859-6", "ISO-8859-6"},
    {"iso-8859-6-e", "ISO-8859-6"},
    {"iso-8859-6-i", "ISO-8859-6"},
    {"iso-ir-127", "ISO-8859-6"},
    {"iso8859-6", "ISO-8859-6"},
    {"iso88596", "ISO-8859-6"},
    {"iso_8859-6", "ISO-8859-6"},
    {"iso_8859-6:1987", "ISO-8859-6"},
    {"csisolatingreek", "ISO-8859-7"},
    {"ecma-118", "ISO-8859-7"},
    {"elot_928", "ISO-8859-7"},
    {"greek", "ISO-8859-7"},
    {"greek8", "ISO-8859-7"},
    {"iso-8859-7", "ISO-8859-7"},
    {"iso-ir-126", "ISO-8859-7"},
    {"iso8859-7", "ISO-8859-7"},
    {"iso88597", "ISO-8859-7"},
    {"iso_8859-7", "ISO-8859-7"},
    {"iso_8859-7:1987", "ISO-8859-7"},
    {"sun_eu_greek", "ISO-8859-7"},
    {"csiso88598e", "ISO-8859-8"},
    {"csisolatinhebrew", "ISO-8859-8"},
    {"hebrew", "ISO-8859-8"},
    {"iso-8859-8", "ISO-8859-8"},
    {"iso-8859-8-e", "ISO-8859-8"},
    {"iso-ir-138", "ISO-8859-8"},
    {"iso8859-8", "ISO-8859-8"},
    {"iso88598", "ISO-8859-8"},
    {"iso_8859-8", "ISO-8859-8"},
    {"iso_8859-8:1988", "ISO-8859-8"},
    {"visual", "ISO-8859-8"},
    {"csiso88598i", "ISO-8859-8-I"},
    {"iso-8859-8-i", "ISO-8859-8-I"},
    {"logical", "ISO-8859-8-I"},
    {"csisolatin6", "ISO-8859-10"},
    {"iso-8859-10", "ISO-8859-10"},
    {"iso-ir-157", "ISO-8859-10"},
    {"iso8859-10", "ISO-8859-10"},
    {"iso885910", "ISO-8859-10"},
    {"l6", "ISO-8859-10"},
    {"latin6", "ISO-8859-10"},
    {"iso-8859-13", "ISO-8859-13"},
    {"iso8859-13", "ISO-8859-13"},
    {"iso885913", "ISO-8859-13"},
    {"iso-8859-14", "ISO-8859-14"},
    {"iso8859-14", "ISO-8859-14"},
    {"iso885914", "ISO-8859-14"},
    {"csisolatin9", "ISO-8859-15"},
    {"iso-8859-15", "ISO-8859-15"},
    {"iso8859-15", "ISO-8859-15"},
    {"iso885915", "ISO-8859-15"},
    {"iso_8859-15", "ISO-8859-15"},
    {"l9", "ISO-8859-15"},
    {"iso-8859-16", "ISO-8859-16"},
    {"cskoi8r", "KOI8-R"},
    {"koi", "KOI8-R"},
    {"koi8", "KOI8-R"},
    {"koi8-r", "KOI8-R"},
    {"koi8_r", "KOI8-R"},
    {"koi8-ru", "KOI8-U"},
    {"koi8-u", "KOI8-U"},
    {"csmacintosh", "macintosh"},
    {"mac", "macintosh"},
    {"macintosh", "macintosh"},
    {"x-mac-roman", "macintosh"},
    {"dos-874", "windows-874"},
    {"iso-8859-11", "windows-874"},
    {"iso8859-11", "windows-874"},
    {"iso885911", "windows-874"},
    {"tis-620", "windows-874"},
    {"windows-874", "windows-874"},
    {"cp1250", "windows-1250"},
    {"windows-1250", "windows-1250"},
    {"x-cp1250", "windows-1250"},
    {"cp1251", "windows-1251"},
    {"windows-1251", "windows-1251"},
    {"x-cp1251", "windows-1251"},
    {"ansi_x3.4-1968", "windows-1252"},
    {"ascii", "windows-1252"},
    {"cp1252", "windows-1252"},
    {"cp819", "windows-1252"},
    {"csisolatin1", "windows-1252"},
    {"ibm819", "windows-1252"},
    {"iso-8859-1", "windows-1252"},
    {"iso-ir-100", "windows-1252"},
    {"iso8859-1", "windows-1252"},
    {"iso88591", "windows-1252"},
    {"iso_8859-1", "windows-1252"},
    {"iso_8859-1:1987", "windows-1252"},
    {"l1", "windows-1252"},
    {"latin1", "windows-1252"},
    {"us-ascii", "windows-1252"},
    {"windows-1252", "windows-1252"},
    {"x-cp1252", "windows-1252"},
    {"cp1253", "windows-1253"},
    {"windows-1253", "windows-1253"},
    {"x-cp1253", "windows-1253"},
    {"cp1254", "windows-1254"},
    {"csisolatin5", "windows-1254"},
    {"iso-8859-9", "windows-1254"},
    {"iso-ir-148", "windows-1254"},
    {"iso8859-9", "windows-1254"},
    {"iso88599", "windows-1254"},
    {"iso_8859-9", "windows-1254"},
    {"iso_8859-9:1989", "windows-1254"},
    {"l5", "windows-1254"},
    {"latin5", "windows-1254"},
    {"windows-1254", "windows-1254"},
    {"x-cp1254", "windows-1254"},
    {"cp1255", "windows-1255"},
    {"windows-1255", "windows-1255"},
    {"x-cp1255", "windows-1255"},
    {"cp1256", "windows-1256"},
    {"windows-1256", "windows-1256"},
    {"x-cp1256", "windows-1256"},
    {"cp1257", "windows-1257"},
    {"windows-1257", "windows-1257"},
    {"x-cp1257", "windows-1257"},
    {"cp1258", "windows-1258"},
    {"windows-1258", "windows-1258"},
    {"x-cp1258", "windows-1258"},
    {"x-mac-cyrillic", "x-mac-cyrillic"},
    {"x-mac-ukrainian", "x-mac-cyrillic"},
    {"chinese", "GBK"},
    {"csgb2312", "GBK"},
    {"csiso58gb231280", "GBK"},
    {"gb2312", "GBK"},
    {"gb_2312", "GBK"},
    {"gb_2312-80", "GBK"},
    {"gbk", "GBK"},
    {"iso-ir-58", "GBK"},
    {"x-gbk", "GBK"},
    {"gb18030", "gb18030"},
    {"big5", "Big5"},
    {"big5-hkscs", "Big5"},
    {"cn-big5", "Big5"},
    {"csbig5", "Big5"},
    {"x-x-big5", "Big5"},
    {"cseucpkdfmtjapanese", "EUC-JP"},
    {"euc-jp", "EUC-JP"},
    {"x-euc-jp", "EUC-JP"},
    {"csiso2022jp", "ISO-2022-JP"},
    {"iso-2022-jp", "ISO-2022-JP"},
    {"csshiftjis", "Shift_JIS"},
    {"ms932", "Shift_JIS"},
    {"ms_kanji", "Shift_JIS"},
    {"shift-jis", "Shift_JIS"},
    {"shift_jis", "Shift_JIS"},
    {"sjis", "Shift_JIS"},
    {"windows-31j", "Shift_JIS"},
    {"x-sjis", "Shift_JIS"},
    {"cseuckr", "EUC-KR"},
    {"csksc56011987", "EUC-KR"},
    {"euc-kr", "EUC-KR"},
    {"iso-ir-149", "EUC-KR"},
    {"korean", "EUC-KR"},
    {"ks_c_5601-1987", "EUC-KR"},
    {"ks_c_5601-1989", "EUC-KR"},
    {"ksc5601", "EUC-KR"},
    {"ksc_5601", "EUC-KR"},
    {"windows-949", "EUC-KR"},
    {"csiso2022kr", "replacement"},
    {"hz-gb-2312", "replacement"},
    {"iso-2022-cn", "replacement"},
    {"iso-2022-cn-ext", "replacement"},
    {"iso-2022-kr", "replacement"},
    {"replacement", "replacement"},
    {"unicodefffe", "UTF-16BE"},
    {"utf-16be", "UTF-16BE"},
    {"csunicode", "UTF-16LE"},
    {"iso-10646-ucs-2", "UTF-16LE"},
    {"ucs-2", "UTF-16LE"},
    {"unicode", "UTF-16LE"},
    {"unicodefeff", "UTF-16LE"},
    {"utf-16", "UTF-16LE"},
    {"utf-16le", "UTF-16LE"},
    {"x-user-defined", "x-user-defined"},
});

// Inclusive at both ends.
bool inRange(unsigned char byte, unsigned char low, unsigned char high)
{
    return byte >= low && byte <= high;
}

// The bytes of the invalid sequence at the start of bytes, as the UTF-8 decoder of browsers
// takes them: a lead byte with the continuation bytes that could still have completed it.
std::size_t invalidUtf8Length(std::string_view bytes)
{
    // Callers pass non-empty bytes, since bytes[0] is read without a check.
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t needed = 0;
    unsigned char low = 0x80, high = 0xBF;
    // 0xC0, 0xC1, 0xF5 and above, and a lone continuation byte cannot start any sequence, so each
    // of them is one error by itself.
    if (inRange(lead, 0xC2, 0xDF)) {
        needed = 2;
    } else if (inRange(lead, 0xE0, 0xEF)) {
        needed = 3;
        // The range for the second byte is narrowed to exclude overlong forms after 0xE0 and 0xF0,
        // surrogates after 0xED, and values past U+10FFFF after 0xF4. Later bytes take the full
        // 0x80 to 0xBF range, as reset in the loop.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (inRange(lead, 0xF0, 0xF4)) {
        needed = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 1;
    }
    std::size_t length = 1;
    // For example, E2 82 41 gives 2, and 41 is then read afresh. ED A0 gives 1, because A0 lies
    // above 9F, the limit after ED.
    while (length < needed && length < bytes.size()
           && inRange(static_cast<unsigned char>(bytes[length]), low, high)) {
        ++length;
        low = 0x80;
        high = 0xBF;
    }
    return length;
}

std::string decodeUtf16(std::string_view bytes, bool bigEndian)
{
    std::string out;
    out.reserve(bytes.size());
    std::optional<char32_t> leadSurrogate;
    std::size_t at = 0;
    // Reads one two-byte code unit per step and pairs a lead surrogate with a trail surrogate that
    // follows it.
    for (; at + 1 < bytes.size(); at += 2) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        // For example, bytes 41 00 give 0x0041 read little-endian and 0x4100 read big-endian.
        const char32_t unit = bigEndian ? (first << 8) | second : (second << 8) | first;
        if (leadSurrogate) {
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                // For example, D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600.
                appendUtf8(out, 0x10000 + ((*leadSurrogate - 0xD800) << 10) + (unit - 0xDC00));
                leadSurrogate.reset();
                continue;
            }
            // A lead surrogate alone: the unit after it is read on its own.
            out += Replacement;
            leadSurrogate.reset();
        }
        // A trail surrogate with no lead before it becomes U+FFFD.
        if (unit >= 0xD800 && unit <= 0xDBFF)
            leadSurrogate = unit;
        else if (unit >= 0xDC00 && unit <= 0xDFFF)
            out += Replacement;
        else
            appendUtf8(out, unit);
    }
    // An unpaired lead at the end, an odd final byte, or both together give a single U+FFFD.
    if (leadSurrogate || at < bytes.size())
        out += Replacement;
    return out;
}

bool openFailed(iconv_t cd)
{
    // iconv_open reports failure with the pointer value -1.
    return cd == reinterpret_cast<iconv_t>(-1); // NOLINT(performance-no-int-to-ptr)
}

// Bytes past ASCII as U+FFFD each, for a converter the system lacks.
std::string asciiOnly(std::string_view bytes)
{
    std::string out;
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) < 0x80)
            out += c;
        else
            out += Replacement;
    }
    return out;
}

std::string decodeSingleByte(const WebEncoding &encoding, std::string_view bytes)
{
    // Builds a table of what each of the 256 bytes converts to, then maps every input byte through
    // it. The converter therefore runs 256 times however long the input is.
    iconv_t cd = iconv_open("UTF-8", std::string(encoding.converter).c_str());
    if (openFailed(cd))
        return asciiOnly(bytes);
    // Byte by byte, so a converter that combines characters (windows-1255 and -1258 do) keeps
    // one character per byte, as browsers do.
    std::array<std::string, 256> table;
    for (std::size_t b = 0; b < table.size(); ++b) {
        char in = static_cast<char>(b);
        char *inPtr = &in;
        std::size_t inLeft = 1;
        std::array<char, 16> buffer {};
        char *outPtr = buffer.data();
        std::size_t outLeft = buffer.size();
        // The second call flushes any character the converter held back, so it lands in buffer
        // with its own byte.
        const bool converted
            = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1)
            && iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
        // Resets the converter state, so that no byte's conversion carries into the next.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const std::string_view character(buffer.data(),
                                         static_cast<std::size_t>(outPtr - buffer.data()));
        // A byte that fails to convert, converts to nothing, or does not give exactly one valid
        // UTF-8 sequence becomes U+FFFD.
        table[b]
            = converted && !character.empty() && utf8SequenceLength(character) == character.size()
            ? std::string(character)
            : std::string(Replacement);
    }
    iconv_close(cd);
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes)
        out += table[static_cast<unsigned char>(c)];
    return out;
}

// How many bytes the invalid sequence at the start of bytes spans, as browsers' decoders of the
// encoding take it: a lead byte takes the byte after it along unless that byte is ASCII, which is
// read again on its own.
std::size_t invalidMultiByteLength(const WebEncoding &encoding, std::string_view bytes)
{
    // byte yields 0 past the end, which lies in no lead range and is below 0x80.
    const auto byte = [&](std::size_t i) {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0;
    };
    bool lead = false;
    // leadBytes holds inclusive low/high pairs. An empty leadBytes, as for ISO-2022-JP, makes no
    // byte a lead, so every error there spans one byte.
    for (std::size_t i = 0; i + 1 < encoding.leadBytes.size(); i += 2) {
        lead = lead
            || inRange(byte(0),
                       static_cast<unsigned char>(encoding.leadBytes[i]),
                       static_cast<unsigned char>(encoding.leadBytes[i + 1]));
    }
    // A byte outside every range, or a lead as the last byte, is one error by itself.
    if (!lead || bytes.size() < 2)
        return 1;
    // In GB18030, a lead followed by a byte from 0x30 to 0x39 starts a four-byte form. If that
    // form is incomplete, only the lead is dropped and the bytes after it are read again.
    if (encoding.converter == "GB18030" && inRange(byte(1), 0x30, 0x39)) {
        // A four-byte sequence is one error only when its form is complete.
        return inRange(byte(2), 0x81, 0xFE) && inRange(byte(3), 0x30, 0x39) ? 4 : 1;
    }
    // In EUC-JP, a 0x8F lead starts a three-byte form, and the third byte joins the error only
    // when it is not ASCII.
    if (encoding.converter == "EUC-JP" && byte(0) == 0x8F && inRange(byte(1), 0xA1, 0xFE))
        return byte(2) >= 0x80 ? 3 : 2;
    // For example, 81 FF gives 2, while 81 41 gives 1, so the 41 is read again as 'A'.
    return byte(1) >= 0x80 ? 2 : 1;
}

std::string decodeMultiByte(const WebEncoding &encoding, std::string_view bytes)
{
    // Uses one descriptor for the whole input, producing output in 4096-byte chunks. On an invalid
    // sequence it appends one U+FFFD, skips the span that invalidMultiByteLength gives, and
    // resumes right after it.
    iconv_t cd = iconv_open("UTF-8", std::string(encoding.converter).c_str());
    if (openFailed(cd))
        return asciiOnly(bytes);
    std::string out;
    out.reserve(bytes.size() * 2);
    // iconv takes a mutable char pointer, so the input is copied.
    std::string input(bytes);
    char *in = input.data();
    std::size_t inLeft = input.size();
    std::array<char, 4096> buffer {};
    while (inLeft > 0) {
        char *outPtr = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer.data(), static_cast<std::size_t>(outPtr - buffer.data()));
        // E2BIG only means the buffer filled up. What fit has already been appended, and the loop
        // runs again for the rest.
        if (result != static_cast<std::size_t>(-1) || errno == E2BIG)
            continue;
        out += Replacement;
        // EINVAL means the input ends inside a character, so that tail becomes the single U+FFFD
        // just appended.
        if (errno == EINVAL)
            break; // cut off in the middle of a character at the end
        // min keeps the skip within the bytes that remain.
        const std::size_t skip = std::min(invalidMultiByteLength(encoding, {in, inLeft}), inLeft);
        in += skip;
        inLeft -= skip;
    }
    // A converter may hold back a character to see whether the next one combines with it.
    char *outPtr = buffer.data();
    std::size_t outLeft = buffer.size();
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer.data(), static_cast<std::size_t>(outPtr - buffer.data()));
    iconv_close(cd);
    // Any bytes the converter produced that are not valid UTF-8 become U+FFFD here.
    return cleanUtf8(out);
}

} // namespace

const WebEncoding *encodingOfLabel(std::string_view label)
{
    // Spaces are trimmed and ASCII case is folded before an exact match, so " UTF8 " finds UTF-8.
    // A label that is not in Labels gives null.
    const std::string wanted = asciiLowerCase(trimHtmlSpaces(label));
    const auto found = std::find_if(
        Labels.begin(), Labels.end(), [&](const Label &l) { return l.label == wanted; });
    return found == Labels.end() ? nullptr : &webEncoding(found->name);
}

const WebEncoding &webEncoding(std::string_view name)
{
    // name must be exactly one of the names in Encodings, with case mattering. The names in
    // Labels, and the ones this module and decodePage pass, are all among them.
    return *std::find_if(
        Encodings.begin(), Encodings.end(), [&](const WebEncoding &e) { return e.name == name; });
}

std::string cleanUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    // Each valid sequence is copied. Each invalid one becomes a single U+FFFD over the span
    // invalidUtf8Length gives, so F0 9F 41 becomes U+FFFD followed by 'A'.
    while (!bytes.empty()) {
        const std::size_t length = utf8SequenceLength(bytes);
        if (length == 0) {
            out += Replacement;
            bytes.remove_prefix(invalidUtf8Length(bytes));
        } else {
            out += bytes.substr(0, length);
            bytes.remove_prefix(length);
        }
    }
    return out;
}

std::string decodeWindows1252(std::string_view bytes, bool keepOpenBytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // With keepOpenBytes, the bytes the code page leaves open become the private characters
        // KeptByteBase + b, which encodeWindows1252 maps back. Otherwise every byte goes through
        // windows1252CodePoint.
        if (keepOpenBytes && isWindows1252OpenByte(b))
            appendUtf8(out, KeptByteBase + b);
        else
            appendUtf8(out, windows1252CodePoint(b));
    }
    return out;
}

std::string decodeBytes(const WebEncoding &encoding, std::string_view bytes)
{
    switch (encoding.decoder) {
    case D::Utf8:
        return cleanUtf8(bytes);
    case D::Utf16Le:
        return decodeUtf16(bytes, false);
    case D::Utf16Be:
        return decodeUtf16(bytes, true);
    case D::Windows1252:
        // A page that declares windows-1252 keeps no open bytes; only the undeclared guess in
        // decodePage keeps them.
        return decodeWindows1252(bytes, false);
    case D::SingleByte:
        return decodeSingleByte(encoding, bytes);
    case D::MultiByte:
        return decodeMultiByte(encoding, bytes);
    case D::Replacement:
        // The replacement encoding gives a single U+FFFD for any non-empty input and nothing for
        // empty input.
        return bytes.empty() ? std::string() : std::string(Replacement);
    case D::UserDefined: {
        std::string out;
        for (const char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            // Bytes 0x80 to 0xFF map to U+F780 to U+F7FF, so 0x80 becomes U+F780 and 0xFF becomes
            // U+F7FF. ASCII bytes stay as they are.
            appendUtf8(out, b < 0x80 ? char32_t {b} : 0xF780 + (b - 0x80));
        }
        return out;
    }
    }
    // Reached only for a decoder value that none of the cases above lists.
    return cleanUtf8(bytes);
}

} // namespace mosaica
