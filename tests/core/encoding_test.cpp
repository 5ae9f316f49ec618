#include "model/encoding.h"

#include <gtest/gtest.h>
#include <string>

using namespace mosaica;

TEST(Encoding, Utf8IsTakenAsItIsAndAnythingElseAsWindows1252)
{
    struct Case
    {
        const char *name;
        std::string bytes;
        bool utf8;
        std::string shown;
    } cases[] = {
        {"ASCII", "menu.htm", true, "menu.htm"},
        {"empty", "", true, ""},
        {"UTF-8 letters",
         "M\xc3\xbcnchen \xe2\x82\xac \xf0\x9f\x98\x80",
         true,
         "M\xc3\xbcnchen \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"Latin-1 letters", "caf\xe9.htm", false, "caf\xc3\xa9.htm"},
        {"the euro and quotes of the code page",
         "\x80\x93\x9f",
         false,
         "\xe2\x82\xac\xe2\x80\x9c\xc5\xb8"},
        {"bytes the code page leaves undefined",
         "\x81\x8d\x8f\x90\x9d",
         false,
         "\xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d"},
        {"a lone continuation byte", "a\xa9", false, "a\xc2\xa9"},
        {"a cut sequence", "\xc3", false, "\xc3\x83"},
        {"an overlong form", "\xc0\xaf", false, "\xc3\x80\xc2\xaf"},
        {"a surrogate", "\xed\xa0\x80", false, "\xc3\xad\xc2\xa0\xe2\x82\xac"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", false, "\xc3\xb4\xc2\x90\xe2\x82\xac\xe2\x82\xac"},
        {"mixed: UTF-8 beside a Latin-1 byte", "\xc3\xbc\xfc", false, "\xc3\x83\xc2\xbc\xc3\xbc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isUtf8(c.bytes), c.utf8);
        EXPECT_EQ(shownText(c.bytes), c.shown);
        EXPECT_TRUE(isUtf8(shownText(c.bytes)));
    }
}
