/*
 * Covers the commands that write a design's frameset page and its HTML5 page: the save dialog they
 * open, the extension added by default, the question before overwriting, and what is left on disk
 * when a file operation fails. FakeDesktop answers dialogs and message boxes from queues and
 * records each call by name. FailingOperations, installed through ScopedFileOperations, makes
 * chosen file steps fail with a given errno. Each test works in a fresh temporary folder and
 * compares the written file with the document's generated HTML text.
 */
#include "commands/filecommands.h"
#include "export/htmlexport.h"
#include "files/safefile.h"
#include "layout/html5page.h"
#include "model/split.h"
#include "support/fakedesktop.h"
#include "support/layouts.h"
#include "support/operations.h"
#include "support/tempfolder.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mosaica;
using mosaica::testing::AskedBox;
using mosaica::testing::FailingOperations;
using mosaica::testing::FakeDesktop;
using Step = FailingOperations::Step;
namespace fs = std::filesystem;

namespace {

// Matched exactly, two spaces after the full stop included.
const char *const OverwriteQuestion = "File already exists.  OK to over-write existing file?";

/** A generated document and a fresh folder per test, removed afterwards. */
class SaveHtmlFileTest : public ::testing::Test, protected mosaica::testing::TempFolder
{
protected:
    SaveHtmlFileTest()
        : TempFolder("mosaica-html")
    { }

    void SetUp() override
    {
        // Splitting cell 0 into two columns before BuildHtmlDocument gives every test a two-frame
        // htmlText to write.
        doc.selectedCell = 0;
        SplitCell(doc, desktop, ColumnSplit);
        BuildHtmlDocument(doc);
        // Clearing the record leaves only the calls made by the save itself.
        desktop.calls.clear();
    }

    /** Runs the command once with the dialog answering `chosen`. */
    void save(std::optional<std::string> chosen)
    {
        // The answer is queued for the next file dialog; std::nullopt stands for Cancel.
        desktop.files.push_back(std::move(chosen));
        SaveHtmlFile(doc, desktop);
    }

    void expectErrorBox(const std::string &text)
    {
        // A fatal assertion here returns from this helper only; only the last box shown is
        // compared.
        ASSERT_FALSE(desktop.boxes.empty());
        EXPECT_EQ(desktop.boxes.back(),
                  (AskedBox {text, MessageButtons::Ok, MessageIcon::Exclamation, "Mosaica"}));
    }

    Document doc = mosaica::testing::startedDocument();
    FakeDesktop desktop;
};

} // namespace

TEST_F(SaveHtmlFileTest, DialogAsksForAWebPage)
{
    // The dialog offers the last HTML path as the file name and leaves the folder empty.
    doc.htmlFileName = "/kept/earlier.htm";
    save(std::nullopt);
    ASSERT_EQ(desktop.dialogs.size(), 1u);
    const FileDialogRequest &request = desktop.dialogs[0];
    EXPECT_EQ(request.kind, FileDialogKind::Save);
    ASSERT_EQ(request.filters.size(), 3u);
    EXPECT_EQ(request.filters[0].description, "Web Pages (*.htm)");
    EXPECT_EQ(request.filters[0].pattern, "*.htm");
    EXPECT_EQ(request.filters[1].description, "Web Pages (*.html)");
    EXPECT_EQ(request.filters[1].pattern, "*.html");
    EXPECT_EQ(request.filters[2].description, "All Files (*.*)");
    EXPECT_EQ(request.filters[2].pattern, "*.*");
    EXPECT_EQ(request.initialFolder, "");
    EXPECT_EQ(request.initialFileName, "/kept/earlier.htm");
}

TEST_F(SaveHtmlFileTest, CancelShowsNothingAndWritesNothing)
{
    doc.htmlFileName = "earlier.htm";
    // Cancel asks nothing more, writes nothing and leaves every field of the document,
    // htmlFileName included, as it was.
    const Document before = doc;
    save(std::nullopt);
    EXPECT_EQ(desktop.calls, std::vector<std::string> {"file"});
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(doc, before);
}

TEST_F(SaveHtmlFileTest, WritesTheTextWithOneLineEnd)
{
    doc.dirty = 1;
    doc.caption = std::string(ProductCaption) + "  /somewhere/design.spc";
    Document before = doc;
    save(path("page.htm"));
    // Between the dialog and the write the desktop processes its events once.
    EXPECT_EQ(desktop.calls, (std::vector<std::string> {"file", "events"}));
    const std::string written = read(path("page.htm")).value_or("");
    // The file holds htmlText followed by exactly one CR LF.
    EXPECT_EQ(written, doc.htmlText + "\r\n");
    EXPECT_TRUE(written.ends_with("</FRAMESET>\r\n</HTML>\r\n"));
    EXPECT_EQ(entries(), std::vector<std::string> {"page.htm"});
    // Writing the page is not saving the design: only the dialog's file name moves on.
    before.htmlFileName = path("page.htm");
    EXPECT_EQ(doc, before);
}

TEST_F(SaveHtmlFileTest, DefaultExtension)
{
    // A real folder with a full stop in its name, for the cases that must not read that full stop
    // as an extension.
    fs::create_directory(path("my.site"));
    struct Case
    {
        const char *name;
        std::string chosen;
        std::string written;
    } cases[] = {
        {"no full stop", path("page"), path("page.htm")},
        {"a trailing full stop", path("page."), path("page..htm")},
        {".html stays", path("page.html"), path("page.html")},
        {".txt stays", path("page.txt"), path("page.txt")},
        {"a dotted folder is no extension", path("my.site/page"), path("my.site/page.htm")},
        {"a dotted folder and a dotted name", path("my.site/page.x"), path("my.site/page.x")},
    };
    // ".htm" is added only when the file name, after the last slash, has no extension; "page."
    // gets it after its trailing full stop, giving "page..htm", while ".html" and ".txt" stay.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case, so each case's check counts only its own save.
        desktop.unexpected = 0;
        save(c.chosen);
        EXPECT_EQ(read(c.written), doc.htmlText + "\r\n");
        EXPECT_EQ(doc.htmlFileName, c.written);
        EXPECT_EQ(desktop.unexpected, 0);
        EXPECT_TRUE(desktop.boxes.empty());
    }
    // No file appears under the name without its extension.
    EXPECT_FALSE(read(path("my.site/page")));
}

TEST_F(SaveHtmlFileTest, NextDialogOffersThePathWithItsExtension)
{
    // The second dialog offers the path as it was written, extension included.
    save(path("page"));
    save(std::nullopt);
    ASSERT_EQ(desktop.dialogs.size(), 2u);
    EXPECT_EQ(desktop.dialogs[1].initialFileName, path("page.htm"));
}

TEST_F(SaveHtmlFileTest, OverwriteConfirmed)
{
    put(path("page.htm"), "old page");
    desktop.answers.push_back(MessageAnswer::Ok);
    save(path("page.htm"));
    // The overwrite question comes after the dialog and the event processing, before the file is
    // replaced.
    EXPECT_EQ(desktop.calls, (std::vector<std::string> {"file", "events", "box"}));
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(
        desktop.boxes[0],
        (AskedBox {
            OverwriteQuestion, MessageButtons::OkCancel, MessageIcon::Exclamation, "Please Note"}));
    EXPECT_EQ(read(path("page.htm")), doc.htmlText + "\r\n");
    EXPECT_EQ(doc.htmlFileName, path("page.htm"));
}

TEST_F(SaveHtmlFileTest, OverwriteRefused)
{
    put(path("page.htm"), "old page");
    desktop.answers.push_back(MessageAnswer::Cancel);
    // Choosing "page" becomes page.htm, which exists, so the question is asked; Cancel keeps the
    // old page and leaves htmlFileName empty, so the next dialog offers nothing.
    save(path("page"));
    EXPECT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(read(path("page.htm")), "old page");
    EXPECT_EQ(entries(), std::vector<std::string> {"page.htm"});
    EXPECT_EQ(doc.htmlFileName, "");
    save(std::nullopt);
    EXPECT_EQ(desktop.dialogs.back().initialFileName, "");
}

TEST_F(SaveHtmlFileTest, UnreadableFileIsWrittenWithoutAQuestion)
{
    put(path("page.htm"), "old page");
    FailingOperations ops;
    // Opening the existing file for reading fails with EACCES; no question is asked and the page
    // is still written.
    ops.failures[Step::OpenForReading] = EACCES;
    ScopedFileOperations scope(ops);
    save(path("page.htm"));
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_EQ(read(path("page.htm")), doc.htmlText + "\r\n");
}

TEST_F(SaveHtmlFileTest, PathsThatCannotTakeAFile)
{
    // A plain file named "plain", so a path going through it as a folder fails with "Not a
    // directory".
    put(path("plain"), "a file");
    struct Case
    {
        const char *name;
        std::string chosen;
        std::string error;
    } cases[] = {
        {"missing folder", path("nowhere/page.htm"), "No such file or directory"},
        {"folder that is a file", path("plain/page.htm"), "Not a directory"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        desktop.boxes.clear();
        save(c.chosen);
        ASSERT_EQ(desktop.boxes.size(), 1u);
        expectErrorBox(c.error);
        EXPECT_EQ(doc.htmlFileName, c.chosen); // kept, so the user can correct it
    }
    // The failed saves leave no file behind.
    EXPECT_EQ(entries(), std::vector<std::string> {"plain"});
}

TEST_F(SaveHtmlFileTest, FailedWriteShowsTheErrorAndKeepsTheOldPage)
{
    struct Case
    {
        const char *name;
        int accessError;
        int writeError;
        const char *error;
    } cases[] = {
        {"read-only target", EACCES, 0, "Permission denied"},
        {"disk full in the middle", 0, ENOSPC, "No space left on device"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The old page is put back for each case, since the overwrite question must find it.
        put(path("page.htm"), "old page");
        desktop.calls.clear();
        FailingOperations ops;
        if (c.accessError)
            ops.failures[Step::Access] = c.accessError;
        if (c.writeError)
            ops.failures[Step::Write] = c.writeError;
        // In the disk-full case the write fails after half the text, so a partly written page must
        // not replace the old one.
        ops.bytesBeforeFailure = doc.htmlText.size() / 2;
        ScopedFileOperations scope(ops);
        // Ok answers the overwrite question; the second box is the error.
        desktop.answers.push_back(MessageAnswer::Ok);
        save(path("page.htm"));
        EXPECT_EQ(desktop.calls, (std::vector<std::string> {"file", "events", "box", "box"}));
        expectErrorBox(c.error);
        EXPECT_EQ(read(path("page.htm")), "old page");
        // No other file is left in the folder after the failure.
        EXPECT_EQ(entries(), std::vector<std::string> {"page.htm"});
    }
}

TEST_F(SaveHtmlFileTest, CreateHtmlDocumentGeneratesThenWrites)
{
    Document fresh = mosaica::testing::startedDocument();
    desktop.files.push_back(path("single"));
    // A fresh document of one unsplit cell is turned into HTML and then saved; "single" gets
    // ".htm" added.
    createHtmlDocument(fresh, desktop);
    // With no frames the page is only the head with an empty title and one empty line in the
    // body's place.
    EXPECT_EQ(read(path("single.htm")),
              "<HTML>\r\n<HEAD>\r\n<TITLE></TITLE>\r\n</HEAD>\r\n\r\n</HTML>\r\n");
    EXPECT_EQ(desktop.unexpected, 0);
}

TEST_F(SaveHtmlFileTest, ExportHtml5PageWritesTheHtml5PageBesideTheFramesetPage)
{
    doc.htmlFileName = path("site.htm");
    const Document before = doc;
    desktop.files.push_back(path("modern"));
    exportHtml5Page(doc, desktop);
    ASSERT_EQ(desktop.dialogs.size(), 1u);
    const FileDialogRequest &request = desktop.dialogs[0];
    EXPECT_EQ(request.kind, FileDialogKind::Save);
    ASSERT_EQ(request.filters.size(), 3u);
    EXPECT_EQ(request.filters[0].pattern, "*.html");
    // The offered name is the frameset page's path with ".htm" changed to ".html".
    EXPECT_EQ(request.initialFileName, path("site.html"));
    // The .html extension by default, the file's name as the title; the design is untouched.
    EXPECT_EQ(read(path("modern.html")), buildHtml5Page(doc, {"modern", ""}));
    EXPECT_EQ(doc, before);
    EXPECT_EQ(desktop.unexpected, 0);
}

TEST_F(SaveHtmlFileTest, ExportHtml5PageAsksBeforeReplacingAndKeepsTheOldPageOnFailure)
{
    put(path("page.html"), "old page");
    // Cancel answers the overwrite question, so the old page must stay.
    desktop.answers.push_back(MessageAnswer::Cancel);
    desktop.files.push_back(path("page.html"));
    exportHtml5Page(doc, desktop);
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text, OverwriteQuestion);
    EXPECT_EQ(read(path("page.html")), "old page");

    {
        FailingOperations ops;
        // Inside this block the write fails with a full disk after 100 bytes, and Ok lets the
        // export go ahead.
        ops.failures[Step::Write] = ENOSPC;
        ops.bytesBeforeFailure = 100;
        ScopedFileOperations scope(ops);
        desktop.answers.push_back(MessageAnswer::Ok);
        desktop.files.push_back(path("page.html"));
        exportHtml5Page(doc, desktop);
        expectErrorBox("No space left on device");
    }
    // With the file operations normal again, the old page is still whole and no other file was
    // left.
    EXPECT_EQ(read(path("page.html")), "old page");
    EXPECT_EQ(entries(), std::vector<std::string> {"page.html"});

    // A cancelled dialog writes nothing.
    desktop.files.push_back(std::nullopt);
    exportHtml5Page(doc, desktop);
    EXPECT_EQ(entries(), std::vector<std::string> {"page.html"});
    EXPECT_EQ(desktop.unexpected, 0);
}
