/*
 * Checks how web encoding labels are found and how bytes are decoded to UTF-8. encodingOfLabel
 * maps a label to a WebEncoding, or to nullptr, and webEncoding(name) looks one up by its name for
 * decodeBytes. The tests compare the returned names, the letters decoded in each single-byte
 * encoding, and the exact replacement output for invalid input in the multi-byte, UTF-16 and
 * special encodings.
 */
#include "import/webencoding.h"
#include "text/encoding.h"

#include <gtest/gtest.h>
#include <string>

using namespace mosaica;

namespace {

// The bytes each invalid sequence is expected to decode to, which is the U+FFFD named in the
// comments below.
const std::string R = "\xEF\xBF\xBD";

} // namespace

// Labels match whatever their letter case and with ASCII whitespace trimmed from both ends, and
// several aliases reach one name. A label missing from the table gives nullptr, even where a
// converter would accept it.
TEST(EncodingOfLabel, KnowsTheLabelsBrowsersKnowAndNoOthers)
{
    struct Case
    {
        std::string label;
        const char *name; ///< nullptr: no encoding
    };
    const Case cases[] = {
        {"utf-8", "UTF-8"},
        {" UTF8\t\n", "UTF-8"},
        {"unicode-1-1-utf-8", "UTF-8"},
        {"Latin1", "windows-1252"},
        {"US-ASCII", "windows-1252"},
        {"iso-8859-1", "windows-1252"},
        {"iso-8859-9", "windows-1254"},
        {"tis-620", "windows-874"},
        {"koi8-ru", "KOI8-U"},
        {"x-mac-ukrainian", "x-mac-cyrillic"},
        {"logical", "ISO-8859-8-I"},
        {"gb2312", "GBK"},
        {"GB18030", "gb18030"},
        {"big5-hkscs", "Big5"},
        {"ms932", "Shift_JIS"},
        {"ks_c_5601-1987", "EUC-KR"},
        {"iso-2022-kr", "replacement"},
        {"hz-gb-2312", "replacement"},
        {"ucs-2", "UTF-16LE"},
        {"unicodefffe", "UTF-16BE"},
        {"x-user-defined", "x-user-defined"},
        // Labels a converter knows but browsers do not.
        {"utf-32", nullptr},
        {"ebcdic-us", nullptr},
        {"utf-7", nullptr},
        {"iso-8859-1/", nullptr},
        {"cp437", nullptr},
        {"", nullptr},
        {"utf 8", nullptr},
        // Only ASCII whitespace is trimmed.
        {"utf-8\v", nullptr},
        {"\xC2\xA0utf-8", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const WebEncoding *encoding = encodingOfLabel(c.label);
        if (!c.name) {
            // Google Test evaluates the streamed message only on failure, and failure here means
            // encoding is not null. So the dereference names the unexpected encoding and never
            // touches nullptr.
            EXPECT_EQ(encoding, nullptr) << encoding->name;
            continue;
        }
        ASSERT_NE(encoding, nullptr);
        EXPECT_EQ(encoding->name, c.name);
    }
}

// Every single-byte encoding gives its letters, so the system converter it names is there.
TEST(DecodeBytes, EverySingleByteEncodingReadsItsLetters)
{
    const char *const names[] = {
        "IBM866",       "ISO-8859-2",   "ISO-8859-3",     "ISO-8859-4",   "ISO-8859-5",
        "ISO-8859-6",   "ISO-8859-7",   "ISO-8859-8",     "ISO-8859-8-I", "ISO-8859-10",
        "ISO-8859-13",  "ISO-8859-14",  "ISO-8859-15",    "ISO-8859-16",  "KOI8-R",
        "KOI8-U",       "macintosh",    "windows-874",    "windows-1250", "windows-1251",
        "windows-1252", "windows-1253", "windows-1254",   "windows-1255", "windows-1256",
        "windows-1257", "windows-1258", "x-mac-cyrillic",
    };
    for (const char *name : names) {
        SCOPED_TRACE(name);
        // One byte above ASCII between two ASCII letters. Whatever it decodes to, the letters
        // around it must survive.
        const std::string text = decodeBytes(webEncoding(name), "a\xE0z");
        // At least three bytes are needed before substr(1, size - 2) can take the middle without
        // underflow.
        ASSERT_GE(text.size(), 3u);
        EXPECT_EQ(text.front(), 'a');
        EXPECT_EQ(text.back(), 'z');
        const std::string letter = text.substr(1, text.size() - 2);
        EXPECT_NE(letter, R);
        // The middle must be exactly one complete UTF-8 sequence, not several characters or a cut
        // one.
        EXPECT_EQ(utf8SequenceLength(letter), letter.size());
    }
}

// Each invalid sequence becomes one U+FFFD, and the bytes after it are read as browsers read
// them: nothing after a bad byte goes out of step.
TEST(DecodeBytes, InvalidSequencesBecomeOneReplacementEach)
{
    struct Case
    {
        const char *name;
        const char *encoding;
        std::string bytes;
        std::string text;
    };
    // Strings holding NUL bytes are built with an explicit length, because the pointer-only
    // constructor would stop at the first zero. The expected counts of R show how far each bad
    // sequence reaches. The overlong form gives two, the surrogate three, and the code past
    // U+10FFFF four, so each byte that can't continue a sequence gets its own replacement.
    const Case cases[] = {
        {"UTF-8: a sequence cut short", "UTF-8", "a\xE2\x82z", "a" + R + "z"},
        {"UTF-8: cut short at the end", "UTF-8", "a\xF0\x9F\x98", "a" + R},
        {"UTF-8: an overlong form", "UTF-8", "\xC0\xAFz", R + R + "z"},
        {"UTF-8: a surrogate", "UTF-8", "\xED\xA0\x80z", R + R + R + "z"},
        {"UTF-8: past U+10FFFF", "UTF-8", "\xF4\x90\x80\x80", R + R + R + R},
        {"UTF-16LE: a lone lead surrogate",
         "UTF-16LE",
         std::string("a\0\x00\xD8z\0", 6),
         "a" + R + "z"},
        {"UTF-16LE: a lone trail surrogate", "UTF-16LE", std::string("\x00\xDCz\0", 4), R + "z"},
        {"UTF-16LE: two lead surrogates, then a pair",
         "UTF-16LE",
         std::string("\x00\xD8\x3D\xD8\x00\xDE", 6),
         R + "\xF0\x9F\x98\x80"},
        {"UTF-16LE: a lead surrogate at the end",
         "UTF-16LE",
         std::string("a\0\x00\xD8", 4),
         "a" + R},
        {"UTF-16LE: an odd byte at the end", "UTF-16LE", std::string("a\0z", 3), "a" + R},
        {"UTF-16LE: a lead surrogate and an odd byte", "UTF-16LE", std::string("\x00\xD8z", 3), R},
        {"UTF-16BE: a lone lead surrogate", "UTF-16BE", std::string("\xD8\x00\0z", 4), R + "z"},
        {"Shift_JIS: a lead byte before ASCII",
         "Shift_JIS",
         "\x81 z\x93\xFA",
         R + " z\xE6\x97\xA5"},
        {"Shift_JIS: a lead byte before a byte that is no trail",
         "Shift_JIS",
         "\x81\xFFz",
         R + "z"},
        {"Shift_JIS: cut short at the end", "Shift_JIS", "z\x93", "z" + R},
        {"Big5: a lead byte before a byte that is no trail",
         "Big5",
         "\xA4\xFF\xA4\xA4",
         R + "\xE4\xB8\xAD"},
        {"EUC-KR: a lead byte before ASCII", "EUC-KR", "\xB0 \xB0\xA1", R + " \xEA\xB0\x80"},
        {"gb18030: a four-byte form broken after two", "gb18030", "\x81\x30 z", R + "0 z"},
        {"gb18030: cut short at the end", "gb18030", "z\x81\x30\x81", "z" + R},
        {"GBK reads four-byte forms too", "GBK", "\x81\x30\x81\x30", "\xC2\x80"},
        {"windows-1253: a byte without a character", "windows-1253", "\xAAz", R + "z"},
        {"replacement", "replacement", "<frameset>", R},
        {"replacement of nothing", "replacement", "", ""},
        {"x-user-defined", "x-user-defined", "a\x80\xFF", "a\xEF\x9E\x80\xEF\x9F\xBF"},
    };
    // Each case names the encoding by its canonical name, so the lookup itself is not under test
    // here.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeBytes(webEncoding(c.encoding), c.bytes), c.text);
    }
}
