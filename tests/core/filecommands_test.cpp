/*
 * Tests the File menu commands on a Document against a FakeDesktop. The fake records each call
 * (file dialogs, message boxes, pointer changes, event runs) and hands out queued answers and
 * chosen files in order. Save, Save As, Open, opening a named path, Create HTML Document, Exit and
 * Import are driven through it. Each test checks the design fields a command changes (current
 * file, caption, dirty flag, undo) and the bytes on disk in a TempFolder. The SpecCommands fixture
 * starts from a split, unsaved design; its saveAs gives the design a current file and then forgets
 * the recorded calls, so later checks see only the step under test.
 */
#include "commands/filecommands.h"
#include "files/safefile.h"
#include "model/clearscreen.h"
#include "model/propertiescontrols.h"
#include "model/split.h"
#include "specfile/specfile.h"
#include "support/fakedesktop.h"
#include "support/layouts.h"
#include "support/operations.h"
#include "support/tempfolder.h"
#include "text/text.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace mosaica;
using mosaica::testing::AskedBox;
using mosaica::testing::FailingOperations;
using mosaica::testing::FakeDesktop;
using mosaica::testing::splitSteps;

namespace {

// The calls of a write with no dialog or box: the hourglass pointer, an events call, then the
// default pointer again.
const std::vector<std::string> HourglassWrite {"pointer:hourglass", "events", "pointer:default"};

/** Open's and Import's question before unsaved changes are lost. */
const AskedBox OpenQuestion {
    "Are you sure you want to open a new file without saving the current file?",
    MessageButtons::YesNoCancel,
    MessageIcon::Question,
    "Clear"};

/** Save As's question before it replaces a file. */
const AskedBox OverwriteQuestion {"File already exists.  OK to over-write existing file?",
                                  MessageButtons::OkCancel,
                                  MessageIcon::Exclamation,
                                  "Please Note"};

/** The box that reports a failure. */
AskedBox errorBox(const std::string &text)
{
    // Every error box has an OK button, the exclamation icon and the program's title; only the
    // text varies.
    return {text, MessageButtons::Ok, MessageIcon::Exclamation, "Mosaica"};
}

// Forgets the calls and answers of earlier steps.
void forget(FakeDesktop &desktop)
{
    // Clears the records, the queued answers and files, and the count of unexpected calls. Without
    // this, an answer left over from one step would be taken by the next.
    desktop.calls.clear();
    desktop.boxes.clear();
    desktop.dialogs.clear();
    desktop.answers.clear();
    desktop.files.clear();
    desktop.unexpected = 0;
}

// Temporary files of the safe writer start with ".".
int temporaryFiles(const std::vector<std::string> &names)
{
    // Counts entries whose name starts with '.', the safe writer's temporary files.
    int n = 0;
    for (const std::string &name : names)
        n += name.front() == '.';
    return n;
}

// Each test gets its own temporary folder, created from the prefix, and uses path, put, read and
// entries inside it.
class SpecCommands : public ::testing::Test, protected mosaica::testing::TempFolder
{
protected:
    // A design with splits, properties and unsaved changes.
    Document doc = mosaica::testing::workedExampleOne();
    FakeDesktop desktop;

    SpecCommands()
        : TempFolder("mosaica-spec")
    { }

    // Before each test, gives cell 2 a URL, clears Borderbox and marks the design dirty, so a save
    // has a change to clear.
    void SetUp() override
    {
        doc.CellAttributes[2][SlotUrl] = "news.htm";
        doc.Borderbox = 0;
        doc.dirty = 1;
    }

    // Save As, so that the design has a current file.
    void saveAs(const std::string &name)
    {
        forget(desktop);
        // The answer is queued only in case the file already exists; when no box is asked, the
        // forget below drops it.
        desktop.files.push_back(path(name));
        desktop.answers.push_back(MessageAnswer::Ok); // in case the file exists
        saveSpecAs(doc, desktop);
        // Later steps rely on a current file, so the test stops here without one.
        ASSERT_TRUE(doc.hasCurrentFile);
        forget(desktop);
    }
};

TEST_F(SpecCommands, SaveWithoutCurrentFileRunsSaveAs)
{
    // With no current file, Save runs Save As. The chosen name has no extension, so the file
    // written is design.spc.
    desktop.files.push_back(path("design"));
    saveSpec(doc, desktop);

    ASSERT_EQ(desktop.dialogs.size(), 1u);
    EXPECT_EQ(desktop.dialogs[0].kind, FileDialogKind::Save);
    EXPECT_EQ(desktop.dialogs[0].filters,
              (std::vector<FileFilter> {{"Specs (*.spc)", "*.spc"}, {"All Files (*.*)", "*.*"}}));
    EXPECT_EQ(desktop.dialogs[0].initialFileName, "");
    EXPECT_EQ(read(path("design.spc")), specFileText(doc));
    EXPECT_EQ(doc.specFileName, path("design.spc"));
    // Save As sets the caption to the product caption, two spaces, then the full path.
    EXPECT_EQ(doc.caption, std::string(ProductCaption) + "  " + path("design.spc"));
    EXPECT_EQ(doc.dirty, 0);
    // The dialog comes first; the write then runs inside the hourglass.
    EXPECT_EQ(
        desktop.calls,
        (std::vector<std::string> {"file", "pointer:hourglass", "events", "pointer:default"}));
    EXPECT_EQ(desktop.unexpected, 0);

    // Now Save writes to the file without asking and leaves the caption alone.
    doc = splitSteps(doc, {{2, ColumnSplit}});
    // A second Save of a changed design writes without asking and keeps the caption as it finds
    // it; only Save As sets it here.
    doc.caption = "as it was";
    desktop.calls.clear();
    saveSpec(doc, desktop);
    EXPECT_EQ(desktop.calls, HourglassWrite);
    EXPECT_EQ(read(path("design.spc")), specFileText(doc));
    EXPECT_EQ(doc.caption, "as it was");
    EXPECT_EQ(doc.dirty, 0);
}

TEST_F(SpecCommands, SaveAfterAResetAsksForAName)
{
    struct Case
    {
        const char *name;
        std::function<void(Document &, Desktop &)> reset;
        std::optional<MessageAnswer> answer;
    };
    // Three ways back to an empty design: New with nothing unsaved, Clear after Yes to its
    // question, and the clear-all split command.
    const Case cases[] = {
        {"New without changes", [](Document &d, Desktop &s) { clearScreen(d, s); }, {}},
        {"Clear after Yes",
         [](Document &d, Desktop &s) {
             d.dirty = 1;
             clearScreen(d, s);
         },
         MessageAnswer::Yes},
        {"the clear-all button", [](Document &d, Desktop &s) { SplitCell(d, s, ClearAll); }, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string(c.name) + ".spc";
        // Each case first splits and saves the design under its own name, so the reset has a
        // current file to forget.
        doc = splitSteps(doc, {{0, ColumnSplit}});
        saveAs(name);
        const auto saved = read(path(name));
        // Only the Clear case asks a question, so only it queues an answer.
        if (c.answer)
            desktop.answers.push_back(*c.answer);
        c.reset(doc, desktop);
        ASSERT_EQ(doc.lastCell, 0);
        EXPECT_EQ(doc.caption, std::string(ProductCaption));

        // A cancelled dialog writes nothing. The dialog still offers the last file's path, which
        // the reset did not clear.
        desktop.files.push_back(std::nullopt);
        saveSpec(doc, desktop);
        ASSERT_EQ(desktop.dialogs.size(), 1u);
        EXPECT_EQ(desktop.dialogs[0].initialFileName, path(name));
        EXPECT_EQ(read(path(name)), saved);

        // Choosing a new name writes there, and the old file keeps its bytes.
        desktop.files.push_back(path("new " + name));
        saveSpec(doc, desktop);
        EXPECT_EQ(read(path("new " + name)), specFileText(doc));
        EXPECT_EQ(read(path(name)), saved);
        EXPECT_EQ(desktop.unexpected, 0);
    }
}

TEST_F(SpecCommands, DefaultExtensionOnTheFirstFullStopOfTheFileName)
{
    // Dotted folders let the cases show that a full stop in a folder name is not taken for an
    // extension.
    std::filesystem::create_directory(path("my.folder"));
    std::filesystem::create_directory(path("my.folder/sub"));
    struct Case
    {
        const char *name;
        const char *chosen;
        const char *written;
    };
    // .spc is added when the file name has no full stop. An existing extension stays, whatever its
    // case or text. "design." ends in an empty extension, so it becomes "design..spc". A full stop
    // in a folder name does not count.
    const Case cases[] = {
        {"no full stop", "design", "design.spc"},
        {".txt stays", "design.txt", "design.txt"},
        {"upper case stays", "design.SPC", "design.SPC"},
        {"nothing after the full stop", "design.", "design..spc"},
        {"the first full stop counts", "a.b.c", "a.b.c"},
        {"a dotted folder", "my.folder/design", "my.folder/design.spc"},
        {"below a dotted folder", "my.folder/sub/design", "my.folder/sub/design.spc"},
        {"a dotted folder and a dotted name", "my.folder/design.old", "my.folder/design.old"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        desktop.files.push_back(path(c.chosen));
        saveSpecAs(doc, desktop);
        EXPECT_EQ(doc.specFileName, path(c.written));
        EXPECT_EQ(doc.caption, std::string(ProductCaption) + "  " + path(c.written));
        EXPECT_EQ(read(path(c.written)), specFileText(doc));
    }
    // The names as chosen were not created when an extension was added.
    EXPECT_FALSE(read(path("design")));
    EXPECT_FALSE(read(path("my.folder/design")));
    // No box was shown, so no overwrite question was asked.
    EXPECT_EQ(desktop.count("box"), 0);
}

TEST_F(SpecCommands, OverwriteQuestionCancelLeavesNoCurrentFile)
{
    put(path("old.spc"), "the old design");
    desktop.files.push_back(path("old.spc"));
    // Cancel to the overwrite question that the existing old.spc causes.
    desktop.answers.push_back(MessageAnswer::Cancel);
    const std::string caption = doc.caption;
    saveSpecAs(doc, desktop);

    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0], OverwriteQuestion);
    // The overwrite question comes inside the hourglass, after the events call and before the
    // pointer is reset.
    EXPECT_EQ(desktop.calls,
              (std::vector<std::string> {
                  "file", "pointer:hourglass", "events", "box", "pointer:default"}));
    EXPECT_EQ(read(path("old.spc")), "the old design");
    // Cancel clears specFileName as well as the current file, so the next Save opens its dialog
    // with no name in it.
    EXPECT_EQ(doc.specFileName, "");
    EXPECT_FALSE(doc.hasCurrentFile);
    EXPECT_EQ(doc.dirty, 1);
    EXPECT_EQ(doc.caption,
              std::string(ProductCaption)); // names no file, as Save now writes to none

    // The next Save asks again, and OK replaces the file.
    desktop.files.push_back(path("old.spc"));
    desktop.answers.push_back(MessageAnswer::Ok);
    saveSpec(doc, desktop);
    ASSERT_EQ(desktop.dialogs.size(), 2u);
    EXPECT_EQ(desktop.dialogs[1].initialFileName, "");
    EXPECT_EQ(read(path("old.spc")), specFileText(doc));
    EXPECT_EQ(doc.dirty, 0);
    EXPECT_EQ(desktop.unexpected, 0);
}

TEST_F(SpecCommands, SaveAsThatCannotWriteShowsThePlatformError)
{
    // A plain file used as a folder gives the system's not-a-directory message; a missing folder
    // gives no-such-file.
    put(path("plain"), "a file, not a folder");
    struct Case
    {
        const char *chosen;
        const char *error;
    };
    const Case cases[] = {
        {"plain/design.spc", "Not a directory"},
        {"missing/design.spc", "No such file or directory"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen);
        forget(desktop);
        const std::string caption = doc.caption;
        desktop.files.push_back(path(c.chosen));
        saveSpecAs(doc, desktop);

        ASSERT_EQ(desktop.boxes.size(), 1u);
        EXPECT_EQ(desktop.boxes[0], errorBox(c.error));
        // Unlike the overwrite question, the error box comes after the pointer is reset.
        EXPECT_EQ(desktop.calls,
                  (std::vector<std::string> {
                      "file", "pointer:hourglass", "events", "pointer:default", "box"}));
        EXPECT_EQ(doc.dirty, 1);
        EXPECT_EQ(doc.caption, caption);
        // specFileName keeps the chosen path, but hasCurrentFile stays false, so a later Save
        // still opens a dialog.
        EXPECT_EQ(doc.specFileName, path(c.chosen));
        EXPECT_FALSE(doc.hasCurrentFile);
    }
}

TEST_F(SpecCommands, FailingWriteKeepsTheOldFile)
{
    struct Case
    {
        const char *name;
        FailingOperations::Step step;
        int error;
        const char *message;
    };
    const Case cases[] = {
        {"read-only target", FailingOperations::Step::Access, EACCES, "Permission denied"},
        {"full disk", FailingOperations::Step::Write, ENOSPC, "No space left on device"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string(c.name) + ".spc";
        // Each case first saves under its own name, so the failing Save targets an existing file
        // whose bytes must survive.
        saveAs(name);
        const auto saved = read(path(name));
        doc = splitSteps(doc, {{0, RowSplit}});
        const std::string caption = doc.caption;
        {
            // The inner block limits the failing operations to this one Save; the checks below
            // read the disk outside it.
            FailingOperations failing;
            // The Access case fails with EACCES and the Write case with ENOSPC; the box shows the
            // matching system text.
            failing.failures[c.step] = c.error;
            failing.bytesBeforeFailure = 10; // some of the text reaches the disk before it is full
            ScopedFileOperations installed(failing);
            saveSpec(doc, desktop);
        }
        ASSERT_EQ(desktop.boxes.size(), 1u);
        EXPECT_EQ(desktop.boxes[0], errorBox(c.message));
        // The old file still holds its earlier bytes, and the design stays dirty under its old
        // name.
        EXPECT_EQ(read(path(name)), saved);
        EXPECT_EQ(doc.dirty, 1);
        EXPECT_EQ(doc.caption, caption);
        EXPECT_EQ(doc.specFileName, path(name));
        // No temporary file starting with '.' is left in the folder after the failure.
        EXPECT_EQ(temporaryFiles(entries()), 0);
    }
}

TEST_F(SpecCommands, AValueWithASemicolonIsNotSaved)
{
    saveAs("design.spc");
    const auto saved = read(path("design.spc"));
    // The ';' goes in frame 2's properties: cell index 1, numbered from 1 in the message.
    doc.CellAttributes[1][SlotName] = "left;right";
    doc.dirty = 1;
    // Both Save and Save As stop at this check before any dialog or write, so only the box is
    // recorded.
    for (auto command : {saveSpec, saveSpecAs}) {
        forget(desktop);
        command(doc, desktop);
        ASSERT_EQ(desktop.boxes.size(), 1u);
        EXPECT_EQ(
            desktop.boxes[0],
            (AskedBox {"The properties of frame 2 hold a \";\", which a spec file cannot store.  "
                       "Remove it and save again.",
                       MessageButtons::Ok,
                       MessageIcon::Exclamation,
                       "Mosaica"}));
        EXPECT_EQ(desktop.calls, std::vector<std::string> {"box"});
        EXPECT_EQ(read(path("design.spc")), saved);
        EXPECT_EQ(doc.dirty, 1);
    }
}

TEST_F(SpecCommands, OpenReadsTheFileInPlaceOfTheDesign)
{
    saveAs("design.spc");
    const Document saved = doc;
    const auto bytes = read(path("design.spc"));

    doc = splitSteps(doc, {{0, ColumnSplit}});
    doc.dirty = 1;
    // The Open dialog offers specFileName, even though that file was never written.
    doc.specFileName = path("offered.spc");
    // Yes to the question about unsaved changes, which the dirty flag causes.
    desktop.answers.push_back(MessageAnswer::Yes);
    desktop.files.push_back(path("design.spc"));
    openSpec(doc, desktop);

    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0], OpenQuestion);
    ASSERT_EQ(desktop.dialogs.size(), 1u);
    EXPECT_EQ(desktop.dialogs[0].kind, FileDialogKind::Open);
    EXPECT_EQ(
        desktop.dialogs[0].filters,
        (std::vector<FileFilter> {{"Spec Files (*.spc)", "*.spc"}, {"All Files(*.*", "*.*"}}));
    EXPECT_EQ(desktop.dialogs[0].initialFileName, path("offered.spc"));

    // Open restores skeleton, cells, scroll settings and attributes from the file. It also resets
    // Borderbox, the selection and undo, and clears the dirty flag.
    EXPECT_EQ(doc.framesetSkeleton, saved.framesetSkeleton);
    EXPECT_EQ(doc.lastCell, saved.lastCell);
    for (int i = 0; i <= saved.lastCell; ++i) {
        EXPECT_EQ(doc.Thescroll[i], saved.Thescroll[i]);
        EXPECT_EQ(doc.Thecell[i].Tag, saved.Thecell[i].Tag);
        EXPECT_EQ(doc.Thecell[i].Width, saved.Thecell[i].Width);
    }
    EXPECT_EQ(doc.CellAttributes, saved.CellAttributes);
    EXPECT_EQ(doc.Borderbox, 0);
    EXPECT_EQ(doc.selectedCell, 0);
    EXPECT_EQ(doc.undoSkeleton, "");
    EXPECT_FALSE(doc.undoEnabled);
    EXPECT_EQ(doc.dirty, 0);
    EXPECT_EQ(doc.specFileName, path("design.spc"));
    EXPECT_EQ(doc.caption, std::string(ProductCaption) + "  " + path("design.spc"));

    // Save after Open writes the same bytes back, without a dialog.
    std::filesystem::remove(path("design.spc"));
    forget(desktop);
    saveSpec(doc, desktop);
    EXPECT_EQ(desktop.calls, HourglassWrite);
    EXPECT_EQ(read(path("design.spc")), bytes);
}

TEST_F(SpecCommands, OpenStopsWithoutChangesUnlessYesAndAFile)
{
    saveAs("design.spc");
    struct Case
    {
        const char *name;
        int dirty;
        std::optional<MessageAnswer> answer;
        bool dialog;
    };
    // Open stops if the question gets No or Cancel, or if the dialog is cancelled. It asks no
    // question when nothing is unsaved. Each stop leaves the design equal to before.
    const Case cases[] = {
        {"No to the question", 1, MessageAnswer::No, false},
        {"Cancel to the question", 1, MessageAnswer::Cancel, false},
        {"Yes, then Cancel in the dialog", 1, MessageAnswer::Yes, true},
        {"Cancel in the dialog", 0, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        forget(desktop);
        doc.dirty = c.dirty;
        const Document before = doc;
        if (c.answer)
            desktop.answers.push_back(*c.answer);
        desktop.files.push_back(std::nullopt);
        openSpec(doc, desktop);
        EXPECT_EQ(doc, before);
        EXPECT_EQ(desktop.count("box"), c.answer ? 1 : 0);
        EXPECT_EQ(desktop.count("file"), c.dialog ? 1 : 0);
    }
    // The design kept its file: Save still writes there without asking.
    forget(desktop);
    saveSpec(doc, desktop);
    EXPECT_EQ(desktop.calls, HourglassWrite);
}

TEST_F(SpecCommands, OpenRefusesPagesByTheFileNameAndChangesNothingElse)
{
    // The folder named site.htm holds the path site.htm/old.Htm, which is never created; the
    // refusal goes by the name alone.
    std::filesystem::create_directory(path("site.htm"));
    put(path("page.HTML"), "<HTML></HTML>");
    // Names are judged by the text after the first full stop of the file name, in any case. So
    // .HTML, .Htm and page.htm.spc are all refused.
    for (const char *name : {"page.HTML", "site.htm/old.Htm", "page.htm.spc"}) {
        SCOPED_TRACE(name);
        saveAs("design.spc");
        // The refusal keeps the design but drops its current file.
        Document expected = doc;
        expected.specFileName.clear();
        expected.hasCurrentFile = false;
        // The caption names no file, as Save now writes to none.
        expected.caption = std::string(ProductCaption);
        desktop.files.push_back(path(name));
        openSpec(doc, desktop);
        ASSERT_EQ(desktop.boxes.size(), 1u);
        EXPECT_EQ(
            desktop.boxes[0],
            (AskedBox {
                "Only files created with Mosaica and saved as spec files (*.spc) can be opened.",
                MessageButtons::Ok,
                MessageIcon::None,
                "Mosaica"}));
        EXPECT_EQ(doc, expected);
    }
    // With no file name, Save asks for one.
    forget(desktop);
    desktop.files.push_back(std::nullopt);
    saveSpec(doc, desktop);
    EXPECT_EQ(desktop.count("file"), 1);
}

TEST_F(SpecCommands, OpenTakesASpecFileInAFolderNamedLikeAPage)
{
    std::filesystem::create_directory(path("site.htm"));
    // The folder's .htm name does not count; only the file name is judged, so this spec file opens
    // with no box.
    put(path("site.htm/design.spc"), specFileText(doc));
    const Document saved = doc;
    doc.dirty = 0;
    desktop.files.push_back(path("site.htm/design.spc"));
    openSpec(doc, desktop);
    EXPECT_EQ(desktop.count("box"), 0);
    EXPECT_TRUE(doc.hasCurrentFile);
    EXPECT_EQ(doc.caption, std::string(ProductCaption) + "  " + path("site.htm/design.spc"));
    EXPECT_EQ(specFileText(doc), specFileText(saved));
}

TEST_F(SpecCommands, OpenOfAFileNotReadInFullKeepsWhatWasReadAndNoCurrentFile)
{
    std::string damaged = specFileText(doc);
    damaged.erase(damaged.find(";21;"), 1); // cell 1's line loses the ";" before its code
    put(path("damaged.spc"), damaged);
    std::string nul = specFileText(doc);
    // Puts a NUL byte just before the word FRAMESET.
    nul.insert(nul.find("FRAMESET") - 1, 1, '\0');
    put(path("nul.spc"), nul);
    std::string longLine = specFileText(doc);
    // 70000 extra characters before news.htm make one very long line.
    longLine.insert(longLine.find("news.htm"), 70000, 'n');
    put(path("longline.spc"), longLine);
    // 1001 lines: the cut design would be saved over the file if it stayed the current file.
    std::string runaway;
    for (int i = 0; i < 1001; ++i)
        runaway += "x\r\n";
    runaway += specFileText(doc);
    put(path("runaway.spc"), runaway);
    ASSERT_EQ(::mkfifo(path("fifo.spc").c_str(), 0600), 0);

    // The invalid-file message starts with the path in ASCII upper case.
    const auto invalid = [this](const char *name) {
        return asciiUpperCase(path(name)) + " file is not a valid Mosaica file.";
    };
    struct Case
    {
        const char *name;
        std::string message;
        MessageIcon icon;
        int lastCell;
        std::string skeleton;
    };
    // lastCell and skeleton show what was kept. damaged.spc keeps cells up to 1, before its broken
    // line; missing, NUL and FIFO keep nothing. runaway.spc keeps 1000 lines of 3 bytes, less the
    // last CR LF: 1000 * 3 - 2 = 2998 bytes.
    const Case cases[] = {
        {"damaged.spc", invalid("damaged.spc"), MessageIcon::None, 1, doc.framesetSkeleton},
        {"missing.spc", invalid("missing.spc"), MessageIcon::None, 0, ""},
        {"nul.spc", invalid("nul.spc"), MessageIcon::None, 0, ""},
        {"longline.spc", invalid("longline.spc"), MessageIcon::None, 2, doc.framesetSkeleton},
        {"fifo.spc", invalid("fifo.spc"), MessageIcon::None, 0, ""},
        {"runaway.spc",
         path("runaway.spc")
             + " was read only up to line 1000.  The rest of the file is not part "
               "of the design, and Save asks for a new name.",
         MessageIcon::Exclamation,
         0,
         runaway.substr(0, 1000 * 3 - 2)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        forget(desktop);
        // Each case starts clean, with old.spc as the current file, so the checks show that Open
        // drops it.
        doc.dirty = 0;
        doc.specFileName = path("old.spc");
        doc.hasCurrentFile = true;
        desktop.files.push_back(path(c.name));
        openSpec(doc, desktop);
        ASSERT_EQ(desktop.boxes.size(), 1u);
        EXPECT_EQ(desktop.boxes[0], (AskedBox {c.message, MessageButtons::Ok, c.icon, "Mosaica"}));
        EXPECT_EQ(doc.lastCell, c.lastCell);
        EXPECT_EQ(doc.framesetSkeleton, c.skeleton);
        // Every case drops the current file, even one read in part, so Save cannot write a cut
        // design over old.spc or the file read.
        EXPECT_EQ(doc.specFileName, "");
        EXPECT_FALSE(doc.hasCurrentFile);
        EXPECT_EQ(doc.caption, std::string(ProductCaption));
        EXPECT_EQ(doc.dirty, 0);
        EXPECT_FALSE(doc.undoEnabled);

        // Save does not write the partial design over any file: it asks for a name.
        forget(desktop);
        desktop.files.push_back(std::nullopt);
        saveSpec(doc, desktop);
        EXPECT_EQ(desktop.count("file"), 1);
    }
    // Reading did not change the runaway file.
    EXPECT_EQ(read(path("runaway.spc")), runaway);
}

// Open a design, then Create HTML Document: the page that mosaica-export must also give.
TEST_F(SpecCommands, CreateHtmlAfterOpenWritesTheGoldenPage)
{
    // Opens each design from the test data and writes its page; the bytes must equal page.htm
    // stored beside the design.
    for (const std::string design : {"frames", "dragged"}) {
        SCOPED_TRACE(design);
        const std::string data = std::string(MOSAICA_TEST_DATA) + "/spec/" + design;
        forget(desktop);
        doc.dirty = 0;
        desktop.files.push_back(data + "/design.spc");
        openSpec(doc, desktop);
        // Creating the page is pointless if the open failed, so the test stops here.
        ASSERT_EQ(doc.specFileName, data + "/design.spc");

        desktop.files.push_back(path(design + ".htm"));
        createHtmlDocument(doc, desktop);
        EXPECT_EQ(read(path(design + ".htm")), read(data + "/page.htm"));
        EXPECT_EQ(desktop.count("box"), 0);
    }
}

// The design named on the command line: Open's reading, with the hourglass around it and a box for
// a path where no file is.
TEST_F(SpecCommands, OpenSpecPathReadsTheNamedFileAsOpenDoes)
{
    const Document design = doc;
    put(path("design.spc"), specFileText(design));
    std::string damaged = specFileText(design);
    damaged.erase(damaged.find(";21;"), 1);
    put(path("damaged.spc"), damaged);
    put(path("page.htm"), specFileText(design));
    // A link to gone.spc, which does not exist, counts as a missing file.
    std::filesystem::create_symlink(path("gone.spc"), path("link.spc"));
    std::filesystem::create_directory(path("folder.spc"));

    const std::vector<std::string> hourglass = {"pointer:hourglass", "events", "pointer:default"};
    std::vector<std::string> hourglassThenBox = hourglass;
    hourglassThenBox.emplace_back("box");
    const std::string refusal
        = "Only files created with Mosaica and saved as spec files (*.spc) can be opened.";
    struct Case
    {
        const char *name;
        std::vector<std::string> calls;
        std::string box; ///< the text of the only box, if any
        MessageIcon icon;
        bool read; ///< the design of design.spc is now the current design
        bool untouched; ///< the design before is kept whole, current file included
    };
    // An existing path is read inside the hourglass, with any box after it. A refused page name or
    // a missing target gets only a box. Only a missing target leaves the design untouched; a
    // refused name or bad content leaves no current file.
    const Case cases[] = {
        {"design.spc", hourglass, "", MessageIcon::None, true, false},
        {"damaged.spc",
         hourglassThenBox,
         asciiUpperCase(path("damaged.spc")) + " file is not a valid Mosaica file.",
         MessageIcon::None,
         false,
         false},
        {"folder.spc",
         hourglassThenBox,
         asciiUpperCase(path("folder.spc")) + " file is not a valid Mosaica file.",
         MessageIcon::None,
         false,
         false},
        {"page.htm", {"box"}, refusal, MessageIcon::None, false, false},
        {"missing.spc",
         {"box"},
         "The file " + path("missing.spc") + " does not exist.",
         MessageIcon::Exclamation,
         false,
         true},
        {"link.spc",
         {"box"},
         "The file " + path("link.spc") + " does not exist.",
         MessageIcon::Exclamation,
         false,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The design as start-up leaves it, when the command line is looked at.
        doc = mosaica::testing::startedDocument();
        const Document before = doc;
        forget(desktop);

        openSpecPath(doc, desktop, path(c.name));

        EXPECT_EQ(desktop.calls, c.calls);
        if (!c.box.empty()) {
            ASSERT_EQ(desktop.boxes.size(), 1u);
            EXPECT_EQ(desktop.boxes[0], (AskedBox {c.box, MessageButtons::Ok, c.icon, "Mosaica"}));
        }
        // For a missing file, the whole design must equal the one start-up left.
        if (c.untouched) {
            EXPECT_EQ(doc, before);
            continue;
        }
        EXPECT_EQ(doc.hasCurrentFile, c.read);
        EXPECT_EQ(doc.specFileName, c.read ? path(c.name) : "");
        EXPECT_EQ(doc.caption,
                  c.read ? std::string(ProductCaption) + "  " + path(c.name)
                         : std::string(ProductCaption));
        if (c.read) {
            EXPECT_EQ(doc.framesetSkeleton, design.framesetSkeleton);
            EXPECT_EQ(doc.lastCell, design.lastCell);
            EXPECT_EQ(doc.CellAttributes, design.CellAttributes);
        }
        EXPECT_EQ(doc.dirty, 0);
        EXPECT_FALSE(doc.undoEnabled);
    }
}

TEST_F(SpecCommands, OpenSpecPathTakesARelativePathFromTheCurrentFolder)
{
    put(path("design.spc"), specFileText(doc));
    const std::filesystem::path before = std::filesystem::current_path();
    // Moves the process into the test folder to open by a relative name, and moves back before the
    // checks. The stored name is the absolute path.
    std::filesystem::current_path(folder());
    Document opened = mosaica::testing::startedDocument();
    openSpecPath(opened, desktop, "design.spc");
    std::filesystem::current_path(before);

    EXPECT_EQ(desktop.count("box"), 0);
    EXPECT_EQ(opened.specFileName, path("design.spc"));
    EXPECT_EQ(opened.caption, std::string(ProductCaption) + "  " + path("design.spc"));
    EXPECT_EQ(opened.framesetSkeleton, doc.framesetSkeleton);
}

TEST_F(SpecCommands, OpenSpecPathAsksBeforeUnsavedChangesAreLost)
{
    put(path("design.spc"), specFileText(doc));
    doc = splitSteps(doc, {{0, RowSplit}});
    doc.dirty = 1;
    const Document unsaved = doc;
    // No and Cancel both stop before any read: only the question's box is recorded and the design
    // is kept.
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Cancel}) {
        forget(desktop);
        desktop.answers.push_back(answer);
        openSpecPath(doc, desktop, path("design.spc"));
        EXPECT_EQ(doc, unsaved);
        EXPECT_EQ(desktop.calls, std::vector<std::string> {"box"});
    }
    forget(desktop);
    // Yes goes on to read the file, and the one box is the same question Open asks.
    desktop.answers.push_back(MessageAnswer::Yes);
    openSpecPath(doc, desktop, path("design.spc"));
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0], OpenQuestion);
    EXPECT_EQ(doc.specFileName, path("design.spc"));
    EXPECT_EQ(doc.dirty, 0);
}

} // namespace

TEST(FileCommands, ExitAsksOnlyWhenDirty)
{
    Document doc = mosaica::testing::startedDocument();
    FakeDesktop desktop;
    // A clean design exits without a question.
    EXPECT_TRUE(confirmExit(doc, desktop));
    EXPECT_TRUE(desktop.boxes.empty());
    doc.dirty = 1;
    // Answers are taken in order: No and Cancel refuse the exit, Yes allows it. None of them
    // clears the dirty flag.
    desktop.answers = {MessageAnswer::No, MessageAnswer::Cancel, MessageAnswer::Yes};
    EXPECT_FALSE(confirmExit(doc, desktop));
    EXPECT_FALSE(confirmExit(doc, desktop));
    EXPECT_TRUE(confirmExit(doc, desktop));
    EXPECT_EQ(desktop.boxes,
              std::vector<AskedBox>(3,
                                    {"Are you sure you want exit without saving the changes?",
                                     MessageButtons::YesNoCancel,
                                     MessageIcon::Question,
                                     "Clear"}));
    EXPECT_EQ(doc.dirty, 1);
}

namespace {

class ImportCommand : public ::testing::Test, public mosaica::testing::TempFolder
{
protected:
    void writePage(const std::string &name, const std::string &bytes) { put(path(name), bytes); }
};

} // namespace

// File › Import HTML Frameset…: the question as Open asks it, the dialog, then the refusal, the
// report or nothing; a refused or cancelled import leaves the design exactly as it was.
TEST_F(ImportCommand, AsksChoosesImportsAndReports)
{
    writePage("plain.htm",
              "<frameset cols=\"50%,*\" border=5><frame src=a name=a><frame src=b name=b>");
    writePage("reported.html",
              "<title>Old site</title><frameset cols=\"50%,*\" border=5>"
              "<frame src=a name=a><frame src=b name=b>");
    writePage("flat.htm", "<p>No frames here</p>");
    // A FIFO would block a reader until a writer came, so Import must refuse it without reading.
    ASSERT_EQ(::mkfifo(path("pipe.htm").c_str(), 0600), 0);
    struct Case
    {
        const char *name;
        int dirty;
        std::vector<MessageAnswer> answers;
        std::optional<std::string> chosen; ///< nothing: the dialog is cancelled
        std::vector<std::string> calls;
        std::string box; ///< the one box after the dialog, if any
        bool imported;
    };
    const Case cases[] = {
        {"saved design, plain page", 0, {}, path("plain.htm"), {"file"}, "", true},
        {"unsaved design, Yes",
         1,
         {MessageAnswer::Yes},
         path("plain.htm"),
         {"box", "file"},
         "",
         true},
        {"unsaved design, No", 1, {MessageAnswer::No}, path("plain.htm"), {"box"}, "", false},
        {"unsaved design, Cancel",
         1,
         {MessageAnswer::Cancel},
         path("plain.htm"),
         {"box"},
         "",
         false},
        {"dialog cancelled", 0, {}, std::nullopt, {"file"}, "", false},
        {"page with a report",
         0,
         {},
         path("reported.html"),
         {"file", "box"},
         "The page was imported, but not everything could be carried:\n- The title \"Old site\" "
         "was "
         "left out; the page Mosaica writes has an empty title.",
         true},
        {"page without a frameset",
         0,
         {},
         path("flat.htm"),
         {"file", "box"},
         "The page has no frameset that a browser would show, so there is no frame layout to "
         "import.",
         false},
        {"no such file",
         0,
         {},
         path("missing.htm"),
         {"file", "box"},
         path("missing.htm") + ": No such file or directory",
         false},
        // Refused at once, where reading would wait for a writer forever.
        {"FIFO",
         0,
         {},
         path("pipe.htm"),
         {"file", "box"},
         path("pipe.htm") + ": Not a regular file: pipes, devices and sockets are not read",
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A split design that claims old.spc as its current file, so a successful import is seen
        // to drop it.
        Document doc
            = splitSteps(mosaica::testing::startedDocument(), {{0, RowSplit}, {1, ColumnSplit}});
        doc.dirty = c.dirty;
        doc.specFileName = "old.spc";
        doc.hasCurrentFile = true;
        doc.caption = doc.baseCaption + "  old.spc";
        const Document before = doc;
        FakeDesktop desktop;
        desktop.answers.assign(c.answers.begin(), c.answers.end());
        // A chosen value of nullopt makes the dialog return nothing, as a cancel does.
        desktop.files.push_back(c.chosen);

        importFramesetCommand(doc, desktop);

        EXPECT_EQ(desktop.calls, c.calls);
        if (c.dirty == 1) {
            ASSERT_FALSE(desktop.boxes.empty());
            EXPECT_EQ(desktop.boxes[0], OpenQuestion);
        }
        // The dialog's kind, single filter and title are checked whenever the dialog was opened.
        if (std::count(c.calls.begin(), c.calls.end(), "file") == 1) {
            ASSERT_EQ(desktop.dialogs.size(), 1u);
            EXPECT_EQ(desktop.dialogs[0].kind, FileDialogKind::Open);
            ASSERT_EQ(desktop.dialogs[0].filters.size(), 1u);
            EXPECT_EQ(desktop.dialogs[0].filters[0].description, "Web Pages (*.htm;*.html)");
            EXPECT_EQ(desktop.dialogs[0].title, "Import HTML Frameset");
        }
        if (!c.box.empty()) {
            ASSERT_FALSE(desktop.boxes.empty());
            // A report after a successful import shows no icon; a failure shows the exclamation
            // icon.
            const MessageIcon icon = c.imported ? MessageIcon::None : MessageIcon::Exclamation;
            EXPECT_EQ(desktop.boxes.back(),
                      (AskedBox {c.box, MessageButtons::Ok, icon, "Mosaica"}));
        }
        // A refused, failed or cancelled import leaves the design equal to before.
        if (!c.imported) {
            EXPECT_EQ(doc, before);
            continue;
        }
        // The page's two frames become cells 0 and 1, and cell 1 takes the src "b".
        EXPECT_EQ(doc.lastCell, 1);
        EXPECT_EQ(doc.CellAttributes[1][SlotUrl], "b");
        // The imported design is nobody's file yet: Save asks for a name.
        EXPECT_FALSE(doc.hasCurrentFile);
        // The caption falls back to baseCaption, with no file name after it.
        EXPECT_EQ(doc.caption, doc.baseCaption);
        // The imported design counts as unsaved.
        EXPECT_EQ(doc.dirty, 1);
    }
}
