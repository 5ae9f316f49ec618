/*
 * Tests SafeFileWriter::commitTogether, which commits several writers as one batch and returns one
 * result per writer in batch order, empty for success. The fixture creates a folder holding b.htm
 * and other/d.htm, writes four files across the two folders through writeBatch, and lists what
 * each regular file holds with contents. Limiting an injected failure to one file with onlyFor
 * shows that a failure keeps that file's old content while the others are replaced.
 * OrderOperations watches fsync and rename through /proc/self/fd to check that every temporary is
 * flushed before it is renamed, and that writers closed with closeUnflushed hold no descriptor.
 */
#include "files/safefile.h"
#include "support/operations.h"
#include "support/tempfolder.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

using namespace mosaica;

namespace {

using mosaica::testing::CountingOperations;
using mosaica::testing::FailingOperations;
using Step = FailingOperations::Step;

class SafeFileBatchTest : public ::testing::Test, protected mosaica::testing::TempFolder
{
protected:
    SafeFileBatchTest()
        : TempFolder("mosaica-batch")
    {
        // b.htm and other/d.htm exist beforehand so the batch replaces two files and creates two.
        std::filesystem::create_directory(path("other"));
        put(path("b.htm"), "old b");
        put(path("other/d.htm"), "old d");
    }

    // Writes a.htm, b.htm (replacing it), c.htm and other/d.htm (replacing it) as one batch.
    std::vector<std::string> writeBatch(CountingOperations &ops)
    {
        const std::vector<std::string> names {"a.htm", "b.htm", "c.htm", "other/d.htm"};
        std::vector<std::unique_ptr<SafeFileWriter>> writers;
        std::vector<SafeFileWriter *> batch;
        for (const auto &name : names) {
            // Each writer is handed the operations directly instead of through a scope; unique_ptr
            // keeps each writer at a fixed address, since batch holds raw pointers that growth of
            // a vector of writers would invalidate.
            writers.push_back(std::make_unique<SafeFileWriter>(path(name), ops));
            batch.push_back(writers.back().get());
            // A write that fails repeats its failure in commitTogether's result.
            (void)writers.back()->write("new " + name);
        }
        return SafeFileWriter::commitTogether(batch);
    }

    // The files besides the folder "other", and what each holds.
    std::vector<std::string> contents() const
    {
        std::vector<std::string> seen;
        // Only regular files are listed, so the "other" folder itself is skipped; "?" marks a file
        // that could not be read.
        for (const auto &folder : {folder(), folder() / "other"}) {
            for (const auto &entry : std::filesystem::directory_iterator(folder)) {
                if (entry.is_regular_file())
                    seen.push_back(entry.path().filename().string() + ": "
                                   + read(entry.path().string()).value_or("?"));
            }
        }
        // Sorted so the order of directory iteration does not matter.
        std::sort(seen.begin(), seen.end());
        return seen;
    }
};

} // namespace

TEST_F(SafeFileBatchTest, ReplacesEveryFileAndFlushesEachFolderOnce)
{
    CountingOperations ops;
    EXPECT_EQ(writeBatch(ops), (std::vector<std::string> {"", "", "", ""}));
    EXPECT_EQ(
        contents(),
        (std::vector<std::string> {
            "a.htm: new a.htm", "b.htm: new b.htm", "c.htm: new c.htm", "d.htm: new other/d.htm"}));
    EXPECT_EQ(ops.fsyncCalls, 4 + 2); // each file, then each folder once
}

TEST_F(SafeFileBatchTest, FailuresStayWithTheirFiles)
{
    const std::string noSpace = std::strerror(ENOSPC);
    const std::string io = std::strerror(EIO);
    const std::string crossDevice = std::strerror(EXDEV);
    struct Case
    {
        const char *name;
        Step step;
        int error;
        const char *file;
        std::vector<std::string> results;
        std::vector<std::string> contents;
    } cases[] = {
        {"a temporary that cannot be made fails its file alone",
         Step::CreateTemporary,
         ENOSPC,
         "c.htm",
         {"", "", noSpace, ""},
         {"a.htm: new a.htm", "b.htm: new b.htm", "d.htm: new other/d.htm"}},
        {"a rename that fails keeps that file's old content",
         Step::Rename,
         EXDEV,
         "b.htm",
         {"", crossDevice, "", ""},
         {"a.htm: new a.htm", "b.htm: old b", "c.htm: new c.htm", "d.htm: new other/d.htm"}},
        {"a flush that fails keeps that file's old content",
         Step::Fsync,
         EIO,
         "b.htm",
         {"", io, "", ""},
         {"a.htm: new a.htm", "b.htm: old b", "c.htm: new c.htm", "d.htm: new other/d.htm"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilt for each case because the previous case replaced files.
        std::filesystem::remove_all(folder());
        std::filesystem::create_directories(path("other"));
        put(path("b.htm"), "old b");
        put(path("other/d.htm"), "old d");
        FailingOperations ops;
        ops.failures[c.step] = c.error;
        // The injected failure applies only to the file with this name; every other file succeeds.
        ops.onlyFor = c.file;
        EXPECT_EQ(writeBatch(ops), c.results);
        // In the first case c.htm did not exist before, so a failed temporary leaves no c.htm at
        // all.
        EXPECT_EQ(contents(), c.contents); // and no temporary is left behind
    }
}

namespace {

/** Notes which temporaries were flushed and whether each rename came after its flush. */
class OrderOperations : public FileOperations
{
public:
    std::mutex mutex;
    std::set<std::string> flushed;
    int renamesBeforeFlush = 0;
    int renames = 0;

    int fsync(int fd) override
    {
        // /proc/self/fd/N is a link to the open file's path, so the set records temporaries by
        // name; rename's from must be exactly that string to count as flushed.
        const auto file = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd));
        // The mutex guards the set and counters in case the operations are called from several
        // threads.
        const std::lock_guard lock(mutex);
        flushed.insert(file.string());
        return FileOperations::fsync(fd);
    }
    int rename(const char *from, const char *to) override
    {
        {
            const std::lock_guard lock(mutex);
            ++renames;
            // A rename whose source path was never flushed is counted as out of order.
            if (!flushed.contains(from))
                ++renamesBeforeFlush;
        }
        return FileOperations::rename(from, to);
    }
};

std::size_t openDescriptors()
{
    // The directory iterator holds one descriptor of its own while counting, the same in every
    // call, so comparisons between calls cancel it out.
    const std::filesystem::directory_iterator fds("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(fds, std::filesystem::directory_iterator()));
}

} // namespace

TEST_F(SafeFileBatchTest, ClosedTemporariesHoldNoDescriptorAndAreFlushedBeforeTheirRename)
{
    constexpr int Files = 100;
    OrderOperations ops;
    std::vector<std::unique_ptr<SafeFileWriter>> writers;
    std::vector<SafeFileWriter *> batch;
    const std::size_t before = openDescriptors();
    for (int i = 0; i < Files; ++i) {
        writers.push_back(std::make_unique<SafeFileWriter>(path(std::to_string(i) + ".htm"), ops));
        batch.push_back(writers.back().get());
        ASSERT_EQ(writers.back()->write("page " + std::to_string(i)), "");
        // closeUnflushed closes the temporary without flushing, so 100 pending writers hold no
        // open descriptor.
        ASSERT_EQ(writers.back()->closeUnflushed(), "");
    }
    EXPECT_EQ(openDescriptors(), before);

    const auto results = SafeFileWriter::commitTogether(batch);
    EXPECT_EQ(std::count(results.begin(), results.end(), ""), Files);
    // commitTogether must close every descriptor it opens to flush the closed temporaries.
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_EQ(ops.renames, Files);
    // Every temporary was flushed by its name before its rename, even though its descriptor had
    // been closed unflushed.
    EXPECT_EQ(ops.renamesBeforeFlush, 0);
    // Samples pages 0, 37 and 74.
    for (int i = 0; i < Files; i += 37)
        EXPECT_EQ(read(path(std::to_string(i) + ".htm")), "page " + std::to_string(i));
    // 100 pages, b.htm and the folder other: no temporary is left.
    EXPECT_EQ(entries().size(), Files + 2u); // the pages, b.htm, other and no temporary
}

TEST_F(SafeFileBatchTest, ClosedTemporaryIsFlushedThroughItsNameOnItsOwnToo)
{
    OrderOperations ops;
    SafeFileWriter writer(path("b.htm"), ops);
    ASSERT_EQ(writer.write("new b"), "");
    ASSERT_EQ(writer.closeUnflushed(), "");
    // Until commit the target keeps its old text even though the new one is written.
    EXPECT_EQ(read(path("b.htm")), "old b");
    EXPECT_EQ(writer.commit(), "");
    EXPECT_EQ(read(path("b.htm")), "new b");
    EXPECT_EQ(ops.renamesBeforeFlush, 0);
}
