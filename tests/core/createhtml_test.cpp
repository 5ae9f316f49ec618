#include "commands/filecommands.h"
#include "export/htmlexport.h"
#include "files/safefile.h"
#include "model/split.h"
#include "support/fakedesktop.h"
#include "support/layouts.h"
#include "support/tempfolder.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mosaica;
using mosaica::testing::FakeDesktop;
namespace fs = std::filesystem;

namespace {

const char *const OverwriteQuestion = "File already exists.  OK to over-write existing file?";

/** File operations where reading, the write permission or writing itself can be made to fail. */
class FailingOperations : public FileOperations
{
public:
    int readError = 0; ///< errno for every open for reading
    int accessError = 0; ///< errno for the write-permission test
    int writeError = 0; ///< errno for writing once `room` bytes are written
    std::size_t room = 0;

    int open(const char *path, int flags, mode_t mode) override
    {
        if (readError && (flags & O_ACCMODE) == O_RDONLY && !(flags & O_DIRECTORY)) {
            errno = readError;
            return -1;
        }
        return FileOperations::open(path, flags, mode);
    }

    int access(const char *path, int mode) override
    {
        if (accessError) {
            errno = accessError;
            return -1;
        }
        return FileOperations::access(path, mode);
    }

    ssize_t write(int fd, const void *data, std::size_t size) override
    {
        if (writeError && room == 0) {
            errno = writeError;
            return -1;
        }
        const std::size_t n = writeError ? std::min(size, room) : size;
        if (writeError)
            room -= n;
        return FileOperations::write(fd, data, n);
    }
};

/** A generated document and a fresh folder per test, removed afterwards. */
class SaveHtmlFileTest : public ::testing::Test, protected mosaica::testing::TempFolder
{
protected:
    SaveHtmlFileTest()
        : TempFolder("mosaica-html")
    { }

    void SetUp() override
    {
        doc.selectedCell = 0;
        SplitCell(doc, desktop, ColumnSplit);
        BuildHtmlDocument(doc);
        desktop.calls.clear();
    }

    /** Runs the command once with the dialog answering `chosen`. */
    void save(std::optional<std::string> chosen)
    {
        desktop.files.push_back(std::move(chosen));
        SaveHtmlFile(doc, desktop);
    }

    void expectErrorBox(const std::string &text)
    {
        ASSERT_FALSE(desktop.boxes.empty());
        const auto &box = desktop.boxes.back();
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.buttons, MessageButtons::Ok);
        EXPECT_EQ(box.icon, MessageIcon::Exclamation);
        EXPECT_EQ(box.title, "Mosaica");
    }

    Document doc = mosaica::testing::startedDocument();
    FakeDesktop desktop;
};

} // namespace

TEST_F(SaveHtmlFileTest, DialogAsksForAWebPage)
{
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
    EXPECT_EQ(desktop.calls, (std::vector<std::string> {"file", "events"}));
    const std::string written = read(path("page.htm")).value_or("");
    EXPECT_EQ(written, doc.htmlText + "\r\n");
    EXPECT_TRUE(written.ends_with("</FRAMESET>\r\n</HTML>\r\n"));
    EXPECT_EQ(entries(), std::vector<std::string> {"page.htm"});
    // Writing the page is not saving the design: only the dialog's file name moves on.
    before.htmlFileName = path("page.htm");
    EXPECT_EQ(doc, before);
}

TEST_F(SaveHtmlFileTest, DefaultExtension)
{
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
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        desktop.unexpected = 0;
        save(c.chosen);
        EXPECT_EQ(read(c.written), doc.htmlText + "\r\n");
        EXPECT_EQ(doc.htmlFileName, c.written);
        EXPECT_EQ(desktop.unexpected, 0);
        EXPECT_TRUE(desktop.boxes.empty());
    }
    EXPECT_FALSE(read(path("my.site/page")));
}

TEST_F(SaveHtmlFileTest, NextDialogOffersThePathWithItsExtension)
{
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
    EXPECT_EQ(desktop.calls, (std::vector<std::string> {"file", "events", "box"}));
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text, OverwriteQuestion);
    EXPECT_EQ(desktop.boxes[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(desktop.boxes[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(desktop.boxes[0].title, "Please Note");
    EXPECT_EQ(read(path("page.htm")), doc.htmlText + "\r\n");
    EXPECT_EQ(doc.htmlFileName, path("page.htm"));
}

TEST_F(SaveHtmlFileTest, OverwriteRefused)
{
    put(path("page.htm"), "old page");
    desktop.answers.push_back(MessageAnswer::Cancel);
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
    ops.readError = EACCES;
    ScopedFileOperations scope(ops);
    save(path("page.htm"));
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_EQ(read(path("page.htm")), doc.htmlText + "\r\n");
}

TEST_F(SaveHtmlFileTest, PathsThatCannotTakeAFile)
{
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
        put(path("page.htm"), "old page");
        desktop.calls.clear();
        FailingOperations ops;
        ops.accessError = c.accessError;
        ops.writeError = c.writeError;
        ops.room = doc.htmlText.size() / 2;
        ScopedFileOperations scope(ops);
        desktop.answers.push_back(MessageAnswer::Ok);
        save(path("page.htm"));
        EXPECT_EQ(desktop.calls, (std::vector<std::string> {"file", "events", "box", "box"}));
        expectErrorBox(c.error);
        EXPECT_EQ(read(path("page.htm")), "old page");
        EXPECT_EQ(entries(), std::vector<std::string> {"page.htm"});
    }
}

TEST_F(SaveHtmlFileTest, CreateHtmlDocumentGeneratesThenWrites)
{
    Document fresh = mosaica::testing::startedDocument();
    desktop.files.push_back(path("single"));
    createHtmlDocument(fresh, desktop);
    EXPECT_EQ(read(path("single.htm")),
              "<HTML>\r\n<HEAD>\r\n<TITLE></TITLE>\r\n</HEAD>\r\n\r\n</HTML>\r\n");
    EXPECT_EQ(desktop.unexpected, 0);
}
