/*
 * Checks two path helpers against tables of paths, judging only the part after the last slash:
 * withDefaultExtension appends the given extension when that part has none, and namesWebPage
 * decides whether the path is a web page; fileNameOf is checked on two plain paths.
 */
#include "files/filenames.h"

#include <gtest/gtest.h>
#include <string>

using namespace mosaica;

// A dot counts only when text follows it in the file name: "page." gains "..spc", ".hidden" stays
// as it is, and dots in directories such as "my.designs" are passed over.
TEST(FileNames, DefaultExtensionLooksAtTheFileNameOnly)
{
    struct Case
    {
        const char *path;
        const char *spc; ///< with ".spc" as the default
        const char *htm; ///< with ".htm"
    } cases[] = {
        {"test", "test.spc", "test.htm"},
        {"", ".spc", ".htm"},
        {".", "..spc", "..htm"},
        {"page.", "page..spc", "page..htm"},
        {"a.b.c", "a.b.c", "a.b.c"},
        {"my.designs/test", "my.designs/test.spc", "my.designs/test.htm"},
        {"/home/a.b/c.d/test", "/home/a.b/c.d/test.spc", "/home/a.b/c.d/test.htm"},
        {"my.designs/test.", "my.designs/test..spc", "my.designs/test..htm"},
        {"my.designs/test.txt", "my.designs/test.txt", "my.designs/test.txt"},
        {"my.designs/.hidden", "my.designs/.hidden", "my.designs/.hidden"},
        {"folder/", "folder/.spc", "folder/.htm"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(withDefaultExtension(c.path, ".spc"), c.spc);
        EXPECT_EQ(withDefaultExtension(c.path, ".htm"), c.htm);
    }
}

// ".htm" or ".html" in any case marks a page even before a later extension, as in "old.HtM.spc",
// but only in the file name; "/a/b.htm/" has an empty file name and is no page.
TEST(FileNames, WebPagesAreKnownByTheFileName)
{
    struct Case
    {
        const char *path;
        bool page;
    } cases[] = {
        {"page.htm", true},
        {"PAGE.HTML", true},
        {"old.HtM.spc", true},
        {"/site/index.htm", true},
        {"site.htm/design.spc", false},
        {"/home/x.HTML/y.htm.d/design.spc", false},
        {"design.spc", false},
        {"htm", false},
        {"page.ht", false},
        {"/a/b.htm/", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(namesWebPage(c.path), c.page);
    }
    EXPECT_EQ(fileNameOf("/a/b.c/d"), "d");
    EXPECT_EQ(fileNameOf("plain"), "plain");
}
