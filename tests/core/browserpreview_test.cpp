/*
 * Checks how a frame's src is turned into a path inside the page's folder, or refused, and how a
 * local path is escaped into a file URL.
 */
#include "layout/browserpreview.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace mosaica;

TEST(BrowserPreview, ReadsLocalSourcePaths)
{
    struct Case
    {
        const char *src;
        std::optional<std::string> expected;
    };
    // Query and fragment are dropped, %20 is decoded and backslashes become slashes; a malformed
    // escape stays as written. Remote URLs, drive and absolute paths, paths that climb out of the
    // folder, folder names, empty paths and a %00 byte give no path.
    const Case cases[] = {
        {"news.htm", "news.htm"},
        {"sub/a%20b.htm?x=1#top", "sub/a b.htm"},
        {"sub\\page.htm", "sub/page.htm"},
        {"./here.htm", "./here.htm"},
        {"bad%zz.htm", "bad%zz.htm"},
        {"http://example.com/x.htm", std::nullopt},
        {"C:\\pages\\x.htm", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"../outside.htm", std::nullopt},
        {"sub/../../outside.htm", std::nullopt},
        {"sub/", std::nullopt},
        {"", std::nullopt},
        {"?only", std::nullopt},
        {"nul%00.htm", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.src);
        EXPECT_EQ(localSourcePath(c.src), c.expected);
    }
}

TEST(BrowserPreview, EscapesFileUrls)
{
    // Space, % and # are escaped, and the byte 0xE9 becomes %E9.
    EXPECT_EQ(fileUrl("/tmp/a b/%c#\xE9.htm"), "file:///tmp/a%20b/%25c%23%E9.htm");
}
