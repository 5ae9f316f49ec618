/*
 * Checks decodePage, which turns a page's bytes into UTF-8 text and reports the encoding it used
 * and whether that encoding was guessed, and encodeWindows1252, which maps such text back to
 * bytes. A byte order mark decides first. After it comes a meta charset, or an http-equiv content
 * type, found within the first 1024 bytes and outside comments. Without either, the encoding is
 * guessed: UTF-8 when the bytes are valid UTF-8, windows-1252 otherwise.
 */
#include "import/pagetext.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace mosaica;

TEST(DecodePage, ReadsTheEncodingAsBrowsersDo)
{
    struct Case
    {
        const char *name;
        std::string bytes;
        std::string text;
        std::string encoding;
        // Cases that give no value here expect the encoding to come from a byte order mark or from
        // a declaration.
        bool guessed = false;
    };
    // Labels map as browsers map them: GB2312 reads as GBK, Latin1 and x-user-defined as
    // windows-1252, and a UTF-16 label found in the page's bytes as UTF-8, unguessed. iso-2022-kr
    // gives the replacement encoding, whose whole text is one replacement character. A charset
    // attribute that names no encoding also stops the same tag's content type from counting,
    // though a later tag's known label still counts.
    const Case cases[] = {
        {"UTF-8 byte order mark", "\xEF\xBB\xBFn\xC3\xA9", "n\xC3\xA9", "UTF-8"},
        {"UTF-16LE byte order mark", std::string("\xFF\xFEn\0\xE9\0", 6), "n\xC3\xA9", "UTF-16LE"},
        {"no declaration, not UTF-8",
         "caf\xE9 \x80",
         "caf\xC3\xA9 \xE2\x82\xAC",
         "windows-1252",
         true},
        {"no declaration, valid UTF-8", "caf\xC3\xA9", "caf\xC3\xA9", "UTF-8", true},
        {"meta charset",
         "<meta charset=\"big5\">\xA4\xA4",
         "<meta charset=\"big5\">\xE4\xB8\xAD",
         "Big5"},
        {"meta http-equiv",
         "<META HTTP-EQUIV=Content-Type CONTENT='text/html; charset=GB2312'>"
         "\xD6\xD0",
         "<META HTTP-EQUIV=Content-Type CONTENT='text/html; charset=GB2312'>\xE4\xB8\xAD",
         "GBK"},
        {"content without http-equiv is no declaration",
         "<meta content=\"text/html; charset=big5\">\xE9",
         "<meta content=\"text/html; "
         "charset=big5\">\xC3\xA9",
         "windows-1252",
         true},
        {"declaration in a comment is none",
         "<!-- <meta charset=big5> -->\xE9",
         "<!-- <meta charset=big5> -->\xC3\xA9",
         "windows-1252",
         true},
        {"declaration beyond 1024 bytes is none",
         std::string(1030, ' ') + "<meta charset=big5>\xE9",
         std::string(1030, ' ') + "<meta charset=big5>\xC3\xA9",
         "windows-1252",
         true},
        {"Shift_JIS",
         "<meta charset=shift_jis>\x93\xFA",
         "<meta charset=shift_jis>\xE6\x97\xA5",
         "Shift_JIS"},
        {"a byte the encoding lacks",
         "<meta charset=utf-8>a\xFF",
         "<meta charset=utf-8>a\xEF\xBF\xBD",
         "UTF-8"},
        // Labels browsers do not know name no encoding, and the scan goes on.
        {"utf-32 is no label",
         "<meta charset=utf-32><frameset>",
         "<meta charset=utf-32><frameset>",
         "UTF-8",
         true},
        {"ebcdic-us is no label",
         "<meta charset=ebcdic-us>\xE9",
         "<meta charset=ebcdic-us>\xC3\xA9",
         "windows-1252",
         true},
        {"an unknown label, then a known one",
         "<meta charset=bogus><meta charset=big5>\xA4\xA4",
         "<meta charset=bogus><meta charset=big5>\xE4\xB8\xAD",
         "Big5"},
        {"an unknown charset hides the content's",
         "<meta charset=bogus http-equiv=content-type content='text/html; charset=big5'>\xE9",
         "<meta charset=bogus http-equiv=content-type content='text/html; charset=big5'>\xC3\xA9",
         "windows-1252",
         true},
        {"a label with blanks around it",
         "<meta charset=\" Latin1\t\">\xE9",
         "<meta charset=\" Latin1\t\">\xC3\xA9",
         "windows-1252"},
        {"a UTF-16 label in the page's own bytes",
         "<meta charset=ucs-2>a",
         "<meta charset=ucs-2>a",
         "UTF-8"},
        {"x-user-defined",
         "<meta charset=x-user-defined>\x80",
         "<meta charset=x-user-defined>\xE2\x82\xAC",
         "windows-1252"},
        {"an encoding browsers refuse to read",
         "<meta charset=iso-2022-kr><frameset>",
         "\xEF\xBF\xBD",
         "replacement"},
        {"a single-byte encoding",
         "<meta http-equiv=content-type content='charset=koi8-r'>\xC1",
         "<meta http-equiv=content-type content='charset=koi8-r'>\xD0\xB0",
         "KOI8-R"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A byte that the declared encoding cannot read becomes a replacement character, and the
        // decode goes on.
        const PageText text = decodePage(c.bytes);
        EXPECT_EQ(text.utf8, c.text);
        EXPECT_EQ(text.encoding, c.encoding);
        EXPECT_EQ(text.guessed, c.guessed);
    }
}

TEST(EncodeWindows1252, GivesBackTheBytesOfTheDecoding)
{
    std::string every;
    // Bytes 1 to 255 in order: read as windows-1252 and encoded again, they must give back each
    // byte unchanged.
    for (int b = 1; b < 256; ++b)
        every += static_cast<char>(b);
    every += '\xFF'; // not UTF-8, so read as windows-1252
    const PageText text = decodePage(every);
    ASSERT_EQ(text.encoding, "windows-1252");
    EXPECT_EQ(encodeWindows1252(text.utf8), every);
    // Characters without a byte in the code page, and text that is no UTF-8.
    for (const std::string utf8 : {"\xE4\xB8\xAD", "a\xC2\x80", "\xE9"}) {
        SCOPED_TRACE(utf8);
        // Characters with no windows-1252 byte, and text that is not valid UTF-8, give no bytes at
        // all.
        EXPECT_EQ(encodeWindows1252(utf8), std::nullopt);
    }
}
