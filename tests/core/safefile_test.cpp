/*
 * Tests writeFileSafely and SafeFileWriter, which replace a file's contents by writing a temporary
 * in the same folder, flushing it and renaming it over the target, so that a failure at any step
 * leaves the old file byte for byte and no temporary behind. Each test works in its own TempFolder
 * and inspects it with put, read and entries. ScopedFileOperations installs a FailingOperations or
 * CountingOperations for the scope's lifetime, so steps such as write, fsync, close, rename,
 * access, realpath and temporary creation can fail with a chosen errno. inPlaceOpens shows whether
 * the fallback that rewrites the existing file in place was used. Errors come back as strerror
 * text, empty on success.
 */
#include "files/safefile.h"
#include "support/operations.h"
#include "support/tempfolder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace mosaica;
namespace fs = std::filesystem;

namespace {

/** A fresh folder per test, removed afterwards. */
class SafeFileTest : public ::testing::Test, protected mosaica::testing::TempFolder
{
protected:
    SafeFileTest()
        : TempFolder("mosaica-safefile")
    { }
};

// The permission bits of a file, or nothing when it cannot be examined.
std::optional<mode_t> permissions(const std::string &file)
{
    struct ::stat info
    {
    };
    if (::stat(file.c_str(), &info) != 0)
        return std::nullopt;
    // Keeps only the permission, setuid, setgid and sticky bits, dropping the file type, so
    // results compare directly with values such as 0640.
    return info.st_mode & 07777;
}

using mosaica::testing::FailingOperations;

} // namespace

TEST_F(SafeFileTest, WritesANewFileExactly)
{
    // Length 20 is given because the literal holds a NUL; CR LF and a 0xff byte check that nothing
    // is translated.
    const std::string bytes("<HTML>\r\n\0\xff</HTML>\r\n", 20);
    EXPECT_EQ(writeFileSafely(path("page.htm"), bytes), "");
    EXPECT_EQ(read(path("page.htm")), bytes);
    // Only the target remains, so the temporary is gone after success.
    EXPECT_EQ(entries(), std::vector<std::string> {"page.htm"});
}

TEST_F(SafeFileTest, ReplacesAnExistingFileWhole)
{
    // The old content is longer than the new, so a leftover tail would show in the read.
    put(path("page.htm"), std::string(5000, 'x'));
    EXPECT_EQ(writeFileSafely(path("page.htm"), "short"), "");
    EXPECT_EQ(read(path("page.htm")), "short");
    EXPECT_EQ(entries(), std::vector<std::string> {"page.htm"});
}

TEST_F(SafeFileTest, EmptyTextEmptiesTheFile)
{
    put(path("page.htm"), "old");
    EXPECT_EQ(writeFileSafely(path("page.htm"), ""), "");
    EXPECT_EQ(read(path("page.htm")), "");
}

TEST_F(SafeFileTest, NameNearTheLengthLimitStillGoesThroughATemporary)
{
    // 250 'p' plus ".htm" is a 254-byte name, just under the common 255-byte limit; the write must
    // still succeed through a temporary, as inPlaceOpens of 0 shows.
    const std::string name = std::string(250, 'p') + ".htm";
    put(path(name), "old");
    FailingOperations ops;
    ScopedFileOperations scope(ops);
    EXPECT_EQ(writeFileSafely(path(name), "new"), "");
    EXPECT_EQ(read(path(name)), "new");
    EXPECT_EQ(ops.inPlaceOpens, 0);
    EXPECT_EQ(entries(), std::vector<std::string> {name});
}

TEST_F(SafeFileTest, KeepsThePermissionsOfTheReplacedFile)
{
    put(path("page.htm"), "old");
    // 0640 differs from the 0644 a new file gets under umask 022, so keeping it shows the
    // permissions come from the replaced file.
    ASSERT_EQ(::chmod(path("page.htm").c_str(), 0640), 0);
    ASSERT_EQ(writeFileSafely(path("page.htm"), "new"), "");
    EXPECT_EQ(permissions(path("page.htm")), 0640u);
}

TEST_F(SafeFileTest, NewFileGetsTheUsualPermissions)
{
    // umask returns the previous mask, which is put back right after the write so other tests see
    // the usual mask.
    const mode_t mask = ::umask(022);
    const std::string result = writeFileSafely(path("page.htm"), "new");
    ::umask(mask);
    ASSERT_EQ(result, "");
    EXPECT_EQ(permissions(path("page.htm")), 0644u);
}

TEST_F(SafeFileTest, WritesThroughASymbolicLink)
{
    put(path("real.htm"), "old");
    // The link must stay a link while the real file gets the new content, so the target is
    // resolved first; renaming over the link itself would replace it with a regular file.
    fs::create_symlink(path("real.htm"), path("link.htm"));
    ASSERT_EQ(writeFileSafely(path("link.htm"), "new"), "");
    EXPECT_TRUE(fs::is_symlink(path("link.htm")));
    EXPECT_EQ(read(path("real.htm")), "new");
}

TEST_F(SafeFileTest, RelativeSymbolicLinkLeadsToItsTargetBesideIt)
{
    put(path("real.htm"), "old");
    // A relative link target is resolved against the link's folder, not the process's working
    // directory.
    fs::create_symlink("real.htm", path("link.htm"));
    ASSERT_EQ(writeFileSafely(path("link.htm"), "new"), "");
    EXPECT_TRUE(fs::is_symlink(path("link.htm")));
    EXPECT_EQ(read(path("real.htm")), "new");
    // Exactly two entries: no temporary and no stray copy of the target.
    EXPECT_EQ(entries(), (std::vector<std::string> {"link.htm", "real.htm"}));
}

TEST_F(SafeFileTest, LinkThatLeadsNowhereIsReportedAndKept)
{
    struct Case
    {
        const char *name;
        int realpathError; ///< 0: the real realpath answers
        std::string message;
    } cases[] = {
        {"dangling", 0, "No such file or directory"},
        {"loop", ELOOP, "Too many levels of symbolic links"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        put(path("real.htm"), "old");
        // In the loop case the link really leads to real.htm; the loop comes only from realpath
        // failing with ELOOP.
        fs::create_symlink(c.realpathError ? "real.htm" : "gone.htm", path("link.htm"));
        FailingOperations ops;
        if (c.realpathError)
            ops.failures[FailingOperations::Step::Realpath] = c.realpathError;
        ScopedFileOperations scope(ops);
        EXPECT_EQ(writeFileSafely(path("link.htm"), "new"), c.message);
        EXPECT_TRUE(fs::is_symlink(path("link.htm")));
        // The failure is reported, the link survives and the real file is untouched.
        EXPECT_EQ(read(path("real.htm")), "old");
        // Removed so the next case can create the link again.
        fs::remove(path("link.htm"));
    }
}

TEST_F(SafeFileTest, TargetChangesOnlyAtCommit)
{
    put(path("page.htm"), "old");
    {
        SafeFileWriter writer(path("page.htm"));
        ASSERT_EQ(writer.write("new"), "");
        ASSERT_EQ(writer.sync(), "");
        // Before commit the target still holds its old text and the temporary is a second entry in
        // the folder.
        EXPECT_EQ(read(path("page.htm")), "old");
        EXPECT_EQ(entries().size(), 2u);
        ASSERT_EQ(writer.commit(), "");
        EXPECT_EQ(read(path("page.htm")), "new");
    }
    // After the writer is destroyed only the target is left.
    EXPECT_EQ(entries(), std::vector<std::string> {"page.htm"});
}

TEST_F(SafeFileTest, WriterGivenUpBeforeCommitLeavesNoTrace)
{
    put(path("page.htm"), "old");
    // A writer destroyed without commit, after a write alone or after write and sync, must remove
    // its temporary and leave the target alone.
    for (const bool synced : {false, true}) {
        SCOPED_TRACE(synced ? "after sync" : "after write");
        {
            SafeFileWriter writer(path("page.htm"));
            ASSERT_EQ(writer.write("new"), "");
            if (synced) {
                ASSERT_EQ(writer.sync(), "");
            }
        }
        EXPECT_EQ(read(path("page.htm")), "old");
        EXPECT_EQ(entries(), std::vector<std::string> {"page.htm"});
    }
}

TEST_F(SafeFileTest, StepsAfterAFailureRepeatItAndWriteNothing)
{
    put(path("page.htm"), "old");
    FailingOperations ops;
    ops.failures[FailingOperations::Step::Write] = ENOSPC;
    ScopedFileOperations scope(ops);
    SafeFileWriter writer(path("page.htm"));
    // The first failure is remembered; sync and commit repeat its message and the target is not
    // touched.
    EXPECT_EQ(writer.write("new"), "No space left on device");
    EXPECT_EQ(writer.sync(), "No space left on device");
    EXPECT_EQ(writer.commit(), "No space left on device");
    EXPECT_EQ(read(path("page.htm")), "old");
    EXPECT_EQ(entries(), std::vector<std::string> {"page.htm"});
}

TEST_F(SafeFileTest, DescriptorsAreClosedThroughTheOperationsThatOpenedThem)
{
    put(path("page.htm"), "old");
    mosaica::testing::CountingOperations ops;
    {
        ScopedFileOperations scope(ops);
        ASSERT_EQ(writeFileSafely(path("page.htm"), "new"), "");
        EXPECT_TRUE(canOpenForReading(path("page.htm")));
        FileDescriptor moved;
        {
            FileDescriptor first = FileDescriptor::open(ops, path("page.htm").c_str(), O_RDONLY);
            ASSERT_TRUE(first.isOpen());
            // Moving hands the descriptor over; if both objects closed it, closed would hold a
            // duplicate and no longer equal opened.
            moved = std::move(first);
        }
        EXPECT_TRUE(moved.isOpen());
        EXPECT_EQ(moved.close(), 0);
        // A second close on an already closed descriptor returns 0.
        EXPECT_EQ(moved.close(), 0);
    }
    // Sorted because descriptors are opened and closed in different orders.
    std::sort(ops.opened.begin(), ops.opened.end());
    std::sort(ops.closed.begin(), ops.closed.end());
    EXPECT_EQ(ops.closed, ops.opened);
    EXPECT_GE(ops.opened.size(), 4u); // temporary, folder, reading test, the moved one
}

TEST_F(SafeFileTest, PlatformErrorsForPathsThatCannotHoldAFile)
{
    put(path("plain"), "a file, not a folder");
    fs::create_directory(path("sub"));
    struct Case
    {
        const char *name;
        std::string target;
        std::string error;
    } cases[] = {
        {"missing folder", path("nowhere/page.htm"), "No such file or directory"},
        {"under a regular file", path("plain/page.htm"), "Not a directory"},
        {"a folder", path("sub"), "Is a directory"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each target fails with the platform's own error before anything is created.
        EXPECT_EQ(writeFileSafely(c.target, "text"), c.error);
    }
    // The regular file used as a folder keeps its content and no file appears in the folder.
    EXPECT_EQ(read(path("plain")), "a file, not a folder");
    EXPECT_EQ(entries(), (std::vector<std::string> {"plain", "sub"}));
}

TEST_F(SafeFileTest, FailureLeavesTheOldFileAndNoTemporary)
{
    using Step = FailingOperations::Step;
    struct Case
    {
        const char *name;
        Step step;
        int error;
        // How many bytes are written before the injected error strikes, so 4096 fails part-way
        // through the 100000-byte page.
        std::size_t bytesBeforeFailure;
        std::string message;
    } cases[] = {
        {"disk full in the middle", Step::Write, ENOSPC, 4096, "No space left on device"},
        {"disk full at once", Step::Write, ENOSPC, 0, "No space left on device"},
        {"flush fails", Step::Fsync, EIO, 0, "Input/output error"},
        {"close fails", Step::Close, EDQUOT, 0, "Disk quota exceeded"},
        {"rename fails", Step::Rename, EXDEV, 0, "Invalid cross-device link"},
        {"read-only target", Step::Access, EACCES, 0, "Permission denied"},
        {"read-only file system", Step::Access, EROFS, 0, "Read-only file system"},
    };
    const std::string old = "<HTML>the page that was there</HTML>\r\n";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        put(path("page.htm"), old);
        FailingOperations ops;
        ops.failures[c.step] = c.error;
        ops.bytesBeforeFailure = c.bytesBeforeFailure;
        ScopedFileOperations scope(ops);
        EXPECT_EQ(writeFileSafely(path("page.htm"), std::string(100000, 'n')), c.message);
        EXPECT_EQ(read(path("page.htm")), old);
        EXPECT_EQ(entries(), std::vector<std::string> {"page.htm"});
        // None of these errors leads to the in-place fallback.
        EXPECT_EQ(ops.inPlaceOpens, 0);
    }
}

TEST_F(SafeFileTest, FullDiskQuotaOrIoErrorAtAnyStepKeepsTheOldFileByteForByte)
{
    using Step = FailingOperations::Step;
    struct StepCase
    {
        const char *name;
        Step step;
        std::size_t bytesBeforeFailure;
    } steps[] = {
        {"creating the temporary", Step::CreateTemporary, 0},
        {"writing at once", Step::Write, 0},
        {"writing part-way", Step::Write, 65536},
        {"flushing", Step::Fsync, 0},
        {"closing", Step::Close, 0},
        {"renaming", Step::Rename, 0},
    };
    // Six steps times three errors: 18 runs, each with a fresh copy of the old file.
    const int errors[] = {ENOSPC, EDQUOT, EIO};
    // Length 54 is given because the literal holds a NUL; the 0xe9 byte checks the comparison is
    // byte for byte.
    const std::string old("<HTML>\r\nthe page that was there, \xe9\0 and all\r\n</HTML>\r\n", 54);
    for (const auto &c : steps) {
        for (const int error : errors) {
            SCOPED_TRACE(std::string(c.name) + ": " + std::strerror(error));
            put(path("page.htm"), old);
            FailingOperations ops;
            ops.failures[c.step] = error;
            ops.bytesBeforeFailure = c.bytesBeforeFailure;
            ScopedFileOperations scope(ops);
            // The reported message is exactly strerror of the injected errno.
            EXPECT_EQ(writeFileSafely(path("page.htm"), std::string(200000, 'n')),
                      std::strerror(error));
            EXPECT_EQ(read(path("page.htm")), old);
            EXPECT_EQ(entries(), std::vector<std::string> {"page.htm"});
            EXPECT_EQ(ops.inPlaceOpens, 0);
        }
    }
}

TEST_F(SafeFileTest, FolderThatRefusesNewFilesWritesAWritableFileInPlace)
{
    // EACCES or EPERM on creating the temporary means the folder refuses new files; an existing
    // writable file is then opened once and rewritten in place.
    for (const int error : {EACCES, EPERM}) {
        SCOPED_TRACE(std::strerror(error));
        put(path("page.htm"), "old text, longer than the new");
        FailingOperations ops;
        ops.failures[FailingOperations::Step::CreateTemporary] = error;
        ScopedFileOperations scope(ops);
        EXPECT_EQ(writeFileSafely(path("page.htm"), "new"), "");
        // The old text was longer, so reading exactly "new" shows the file was cut to the new
        // length.
        EXPECT_EQ(read(path("page.htm")), "new");
        EXPECT_EQ(ops.inPlaceOpens, 1);
        EXPECT_EQ(entries(), std::vector<std::string> {"page.htm"});
    }
}

// With no temporary possible, a full disk or a quota is found before a byte of the page changes.
TEST_F(SafeFileTest, InPlaceFallbackOnAFullDiskKeepsTheOldFile)
{
    const std::string old = "<HTML>\r\nthe old page\r\n</HTML>\r\n";
    const std::string page(100000, 'n');
    struct Case
    {
        // Failures of the space reservation made before the in-place write; the first three stop
        // the write with the old page intact, the last two let it go ahead.
        int error; ///< of the reservation
        bool written;
    } cases[] = {
        {ENOSPC, false},
        {EDQUOT, false},
        {EIO, false},
        // A file system that cannot reserve space is written all the same.
        {EOPNOTSUPP, true},
        {EINVAL, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        put(path("page.htm"), old);
        FailingOperations ops;
        // Refusing the temporary forces the in-place path, where the reservation is tried.
        ops.failures[FailingOperations::Step::CreateTemporary] = EACCES;
        ops.failures[FailingOperations::Step::Fallocate] = c.error;
        ScopedFileOperations scope(ops);
        EXPECT_EQ(writeFileSafely(path("page.htm"), page), c.written ? "" : std::strerror(c.error));
        EXPECT_EQ(read(path("page.htm")), c.written ? page : old);
        EXPECT_EQ(entries(), std::vector<std::string> {"page.htm"});
    }
}

TEST_F(SafeFileTest, FolderThatRefusesNewFilesLeavesAReadOnlyFileAlone)
{
    put(path("page.htm"), "old");
    FailingOperations ops;
    ops.failures[FailingOperations::Step::CreateTemporary] = EACCES;
    // Both the temporary and write access are refused, so the fallback does not open the file at
    // all.
    ops.failures[FailingOperations::Step::Access] = EACCES;
    ScopedFileOperations scope(ops);
    EXPECT_EQ(writeFileSafely(path("page.htm"), "new"), "Permission denied");
    EXPECT_EQ(read(path("page.htm")), "old");
    EXPECT_EQ(ops.inPlaceOpens, 0);
}

TEST_F(SafeFileTest, FolderThatRefusesNewFilesReportsWhenThereIsNoFileToReuse)
{
    FailingOperations ops;
    ops.failures[FailingOperations::Step::CreateTemporary] = EACCES;
    ScopedFileOperations scope(ops);
    // With no existing file to reuse, the error of the refused temporary is reported and nothing
    // is created.
    EXPECT_EQ(writeFileSafely(path("page.htm"), "new"), "Permission denied");
    EXPECT_TRUE(entries().empty());
}

TEST_F(SafeFileTest, InPlaceFallbackReportsItsOwnFailure)
{
    put(path("page.htm"), "old");
    FailingOperations ops;
    ops.failures[FailingOperations::Step::CreateTemporary] = EACCES;
    ScopedFileOperations scope(ops);
    EXPECT_EQ(writeFileSafely(path("page.htm"), "new"), "");
    // The first call succeeded in place; now the in-place open fails, and its ETXTBSY is reported
    // rather than the temporary's EACCES, leaving the text from the first call.
    ops.failures[FailingOperations::Step::OpenInPlace] = ETXTBSY;
    EXPECT_EQ(writeFileSafely(path("page.htm"), "newer"), "Text file busy");
    EXPECT_EQ(read(path("page.htm")), "new");
}

TEST_F(SafeFileTest, SeamIsRestoredWhenTheScopeEnds)
{
    {
        FailingOperations ops;
        ops.failures[FailingOperations::Step::Rename] = EXDEV;
        ScopedFileOperations scope(ops);
        // Any non-empty error will do; it only shows the failing operations were in effect.
        EXPECT_NE(writeFileSafely(path("page.htm"), "x"), "");
    }
    // After the scope ends the default operations are back, so the same write succeeds.
    EXPECT_EQ(writeFileSafely(path("page.htm"), "x"), "");
}

TEST_F(SafeFileTest, CanOpenForReading)
{
    // An empty file still counts as readable; a missing path, a folder and a path below a regular
    // file do not.
    put(path("page.htm"), "");
    fs::create_directory(path("sub.htm"));
    EXPECT_TRUE(canOpenForReading(path("page.htm")));
    EXPECT_FALSE(canOpenForReading(path("missing.htm")));
    EXPECT_FALSE(canOpenForReading(path("sub.htm")));
    EXPECT_FALSE(canOpenForReading(path("page.htm/inside")));
}
