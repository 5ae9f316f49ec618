/*
 * Checks the preview command against a fake desktop and a temporary folder setting.
 * previewInBrowser writes the generated page and one file per frame URL into a new folder, asks
 * the desktop to open it, and returns the page path, or "" after a message box. Each test builds
 * the four-frame document with fourFrames, calls the command, and compares desktop.calls,
 * desktop.boxes and the folder contents, listed sorted by filesUnder. The last two tests cover
 * cleanup: removePreviewFolders removes only this run's folders, and removeStalePreviewFolders
 * removes only old folders with preview names.
 */
#include "commands/viewcommands.h"
#include "export/htmlexport.h"
#include "layout/browserpreview.h"
#include "model/split.h"
#include "support/fakedesktop.h"
#include "support/layouts.h"
#include "support/tempfolder.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mosaica;
using mosaica::testing::AskedBox;
using mosaica::testing::FakeDesktop;
using mosaica::testing::TempFolder;
using mosaica::testing::TemporaryFolderSetting;

namespace {

namespace fs = std::filesystem;

/** Four frames: cell 0 beside cell 1, cell 2 over cell 3 below them. */
Document fourFrames()
{
    // The splits ask the desktop nothing the tests check, so a local FakeDesktop is enough here.
    FakeDesktop desktop;
    Document doc = mosaica::testing::startedDocument();
    SplitCell(doc, desktop, RowSplit);
    // The selection set before each later split picks which cell that split divides, which gives
    // the layout described above.
    doc.selectedCell = 0;
    SplitCell(doc, desktop, ColumnSplit);
    doc.selectedCell = 1;
    SplitCell(doc, desktop, RowSplit);
    return doc;
}

// Lists every regular file below folder as a relative path with forward slashes. The list is
// sorted, so comparisons depend neither on directory order nor on the platform's separator.
std::vector<std::string> filesUnder(const fs::path &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            names.push_back(fs::relative(entry.path(), folder).generic_string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// The document must come back unchanged, and exactly one open must be asked for the file URL of
// the returned page. The page goes into a new folder inside the temporary folder setting. A
// relative URL that exists beside the user's page is copied. A missing one gets a placeholder at
// its percent-decoded path. The http URL gets no file.
TEST(PreviewInBrowser, WritesThePageAndPlaceholdersIntoAFreshFolder)
{
    TempFolder temp("preview");
    TempFolder user("user");
    TempFolder::put(user.path("news.htm"), "the user's news");
    TempFolder::put(user.path("index.htm"), "the user's page");
    const TemporaryFolderSetting setting(temp.folder().string());

    Document doc = fourFrames();
    // The user's folder holds index.htm and news.htm, so the test can check that news.htm is
    // copied and that nothing in that folder is written.
    doc.htmlFileName = user.path("index.htm");
    doc.CellAttributes[0][SlotUrl] = "news.htm";
    doc.CellAttributes[1][SlotUrl] = "sub/a%20b.htm";
    doc.CellAttributes[1][SlotName] = "a<b";
    doc.CellAttributes[2][SlotUrl] = "http://example.com/x.htm";
    const Document before = doc;

    FakeDesktop desktop;
    const std::string page = previewInBrowser(doc, desktop);
    EXPECT_EQ(doc, before);
    ASSERT_EQ(desktop.calls, std::vector<std::string> {"open"});
    ASSERT_EQ(desktop.urls.size(), 1u);
    EXPECT_EQ(desktop.urls[0], fileUrl(page));

    const fs::path folder = fs::path(page).parent_path();
    EXPECT_EQ(folder.parent_path(), temp.folder());
    EXPECT_EQ(
        filesUnder(folder),
        (std::vector<std::string> {"mosaica-preview.htm", "news.htm", "sub/a b.htm", "xxxxx.htm"}));
    // The page on disk must be BuildHtmlDocument's text for the same document plus one trailing
    // CRLF. The build runs on a copy so that doc stays as the command left it.
    Document generated = doc;
    BuildHtmlDocument(generated);
    EXPECT_EQ(TempFolder::read(page), generated.htmlText + "\r\n");
    EXPECT_EQ(TempFolder::read((folder / "news.htm").string()), "the user's news");
    const auto placeholder = TempFolder::read((folder / "sub/a b.htm").string()).value_or("");
    // The frame name "a<b" must appear HTML-escaped in the placeholder, while the URL keeps its
    // %20 as written in the cell.
    EXPECT_NE(placeholder.find("<b>a&lt;b</b>"), std::string::npos) << placeholder;
    EXPECT_NE(placeholder.find("SRC=sub/a%20b.htm"), std::string::npos) << placeholder;
    EXPECT_EQ(filesUnder(user.folder()), (std::vector<std::string> {"index.htm", "news.htm"}));
    EXPECT_EQ(TempFolder::read(user.path("index.htm")), "the user's page");

    // A second preview never reuses the first one's folder.
    const std::string second = previewInBrowser(doc, desktop);
    EXPECT_NE(fs::path(second).parent_path(), folder);
}

// The temporary folder setting names a regular file, so the preview folder cannot be made inside
// it. The command must return "" and show one Ok box with an exclamation icon that carries the
// system's error text. It must ask for no open.
TEST(PreviewInBrowser, ReportsAFolderThatCannotBeMade)
{
    TempFolder temp("preview");
    TempFolder::put(temp.path("file"), "not a folder");
    const TemporaryFolderSetting setting(temp.path("file"));
    FakeDesktop desktop;
    EXPECT_EQ(previewInBrowser(fourFrames(), desktop), "");
    EXPECT_EQ(desktop.calls, std::vector<std::string> {"box"});
    EXPECT_EQ(desktop.boxes,
              (std::vector<AskedBox> {{"The preview could not be written: Not a directory",
                                       MessageButtons::Ok,
                                       MessageIcon::Exclamation,
                                       "Mosaica"}}));
}

// When the desktop reports that no browser started, the open is followed by one box. The folder
// just written is removed again, which leaves the temporary folder empty.
TEST(PreviewInBrowser, SaysSoWhenNoBrowserStartsAndLeavesNoFolder)
{
    TempFolder temp("preview");
    const TemporaryFolderSetting setting(temp.folder().string());
    FakeDesktop desktop;
    desktop.browserStarts = false;
    EXPECT_EQ(previewInBrowser(fourFrames(), desktop), "");
    EXPECT_EQ(desktop.calls, (std::vector<std::string> {"open", "box"}));
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text, "No web browser could be started to show the preview.");
    EXPECT_EQ(desktop.boxes[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(temp.entries(), std::vector<std::string> {});
}

// Two previews add two folders beside the stranger's file and the other run's folder, 4 entries in
// all. removePreviewFolders deletes just the two this run made, and a second call changes nothing.
TEST(PreviewInBrowser, FoldersOfThisRunGoWhenItEnds)
{
    TempFolder temp("preview");
    const TemporaryFolderSetting setting(temp.folder().string());
    FakeDesktop desktop;
    TempFolder::put(temp.path("mine.txt"), "a file of someone else");
    fs::create_directory(temp.path("mosaica-preview-0abc")); // another run's, still showing
    const std::string first = previewInBrowser(fourFrames(), desktop);
    const std::string second = previewInBrowser(fourFrames(), desktop);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(temp.entries().size(), 4u);

    removePreviewFolders();
    EXPECT_EQ(temp.entries(), (std::vector<std::string> {"mine.txt", "mosaica-preview-0abc"}));
    removePreviewFolders(); // nothing left to remove, nothing else touched
    EXPECT_EQ(temp.entries(), (std::vector<std::string> {"mine.txt", "mosaica-preview-0abc"}));
}

// Each entry records whether it is a folder, whether its time is set 25 hours back, and whether
// the stale cleanup must delete it. Only an old folder whose prefix is followed by a suffix like
// 1f2e goes. The recent one and those with an empty suffix, the suffix xyz, another prefix, or a
// plain file stay.
TEST(PreviewInBrowser, StartUpRemovesOnlyOldPreviewFolders)
{
    TempFolder temp("preview");
    TempFolder outside("outside");
    TempFolder::put(outside.path("keep.txt"), "kept");
    const TemporaryFolderSetting setting(temp.folder().string());
    // Going 25 hours back is expected to count as older than StalePreviewAge, since the first
    // entry must be removed.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(25);
    struct Entry
    {
        const char *name;
        bool folder;
        bool isOld;
        bool removed;
    };
    const Entry entries[] = {
        {"mosaica-preview-1f2e", true, true, true},
        {"mosaica-preview-3d4c", true, false, false}, // a running program's preview
        {"mosaica-preview-", true, true, false},
        {"mosaica-preview-xyz", true, true, false},
        {"other-1f2e", true, true, false},
        {"mosaica-preview-5b6a", false, true, false}, // a file, not a folder
    };
    for (const Entry &e : entries) {
        const std::string path = temp.path(e.name);
        if (e.folder) {
            fs::create_directory(path);
            // A file inside each folder makes sure the removal has to delete folders that are not
            // empty.
            TempFolder::put(path + "/page.htm", "page");
        } else {
            TempFolder::put(path, "file");
        }
        if (e.isOld)
            fs::last_write_time(path, old);
    }
    // An old link named like a preview folder, pointing at someone's files.
    fs::create_directory_symlink(outside.folder(), temp.path("mosaica-preview-7e8f"));
    fs::last_write_time(outside.folder(), old);

    removeStalePreviewFolders(StalePreviewAge);
    for (const Entry &e : entries) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(fs::exists(temp.path(e.name)), !e.removed);
    }
    EXPECT_TRUE(fs::is_symlink(temp.path("mosaica-preview-7e8f")));
    EXPECT_EQ(TempFolder::read(outside.path("keep.txt")), "kept");
}
