/*
 * Tests readRegularFile and readDescriptor, which return a file's or descriptor's bytes up to a
 * byte limit, or a platform error message with empty bytes. The fixture writes files into a
 * temporary folder and passes a GrowingOperations, so a test can count reads, inject a read
 * failure or make a file appear to keep growing after its real end. A refusal by file type or size
 * is checked to come before any read call.
 */
#include "files/readfile.h"
#include "support/operations.h"
#include "support/tempfolder.h"

#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace mosaica;

namespace {

/** Counting operations whose file goes on growing: each read past its end returns `grown`. */
class GrowingOperations : public mosaica::testing::FailingOperations
{
public:
    std::string grown;

    // Delegates to the counting read first, so counts and injected failures still apply. Only a
    // real end of file (0) with a non-empty grown is replaced, and grown is never used up, so a
    // reader looping to end of file sees endless data.
    ssize_t read(int fd, void *data, std::size_t size) override
    {
        const ssize_t n = FailingOperations::read(fd, data, size);
        if (n != 0 || grown.empty())
            return n;
        // Never copies more than the caller's buffer holds.
        const std::size_t extra = std::min(size, grown.size());
        std::copy_n(grown.data(), extra, static_cast<char *>(data));
        return static_cast<ssize_t>(extra);
    }
};

class ReadRegularFile : public ::testing::Test, public mosaica::testing::TempFolder
{
protected:
    std::string put(const std::string &name, const std::string &bytes)
    {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before anything reads it; binary mode keeps CR LF and NUL bytes as given.
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }

    GrowingOperations ops;
};

TEST_F(ReadRegularFile, RefusesWhatIsNoRegularFileOrTooLargeBeforeReadingAByte)
{
    const std::size_t limit = 1000;
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(path("folder").c_str(), 0700), 0);
    put("huge", "");
    // truncate makes a 16 GiB file without writing its data, so the refusal must come from the
    // reported size, not from reading.
    ASSERT_EQ(::truncate(path("huge").c_str(), 16LL * 1024 * 1024 * 1024), 0);
    struct Case
    {
        const char *name;
        std::string path;
        std::string error;
    } cases[] = {
        {"FIFO without a writer",
         path("fifo"),
         "Not a regular file: pipes, devices and sockets are not read"},
        {"endless device",
         "/dev/zero",
         "Not a regular file: pipes, devices and sockets are not read"},
        {"folder", path("folder"), "Is a directory"},
        {"missing", path("missing"), "No such file or directory"},
        {"one byte over",
         put("over", std::string(limit + 1, 'x')),
         "File too large: more than 1000 bytes"},
        {"16 GB", path("huge"), "File too large: more than 1000 bytes"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ops.reads = 0;
        const FileRead read = readRegularFile(ops, c.path, limit);
        EXPECT_EQ(read.error, c.error);
        EXPECT_EQ(read.bytes, "");
        // Zero reads shows the refusal came before a single byte was read.
        EXPECT_EQ(ops.reads, 0);
    }
}

TEST_F(ReadRegularFile, ReadsAWholeFileUpToTheLimit)
{
    // An empty file, CR LF with an embedded NUL (length 6 given because of the \0), and sizes up
    // to exactly the 100000-byte limit.
    for (const std::string &bytes : {std::string(),
                                     std::string("a\r\nb\0c", 6),
                                     std::string(1000, 'x'),
                                     std::string(100000, 'y')}) {
        SCOPED_TRACE(bytes.size());
        const FileRead read = readRegularFile(ops, put("page", bytes), 100000);
        EXPECT_EQ(read.error, "");
        EXPECT_EQ(read.bytes, bytes);
    }
    // Exactly at the limit passes and one byte over fails; a limit of 1024 * 1024 is phrased as "1
    // MB", while 1000 is phrased in bytes.
    EXPECT_EQ(readRegularFile(ops, put("page", std::string(1024 * 1024, 'z')), 1024 * 1024).error,
              "");
    EXPECT_EQ(
        readRegularFile(ops, put("page", std::string(1024 * 1024 + 1, 'z')), 1024 * 1024).error,
        "File too large: more than 1 MB");
}

TEST_F(ReadRegularFile, AFileThatGrowsPastTheLimitOrFailsIsNotRead)
{
    // Each read past the 3-byte file's end yields 5000 more bytes, so the limit is enforced on
    // what is actually read.
    ops.grown = std::string(5000, 'g');
    EXPECT_EQ(readRegularFile(ops, put("page", "abc"), 1000).error,
              "File too large: more than 1000 bytes");
    ops.grown.clear();
    // Every read fails with EIO; the error is its strerror text and no partial bytes are returned.
    ops.failures[GrowingOperations::Step::Read] = EIO;
    const FileRead read = readRegularFile(ops, put("page", "abc"), 1000);
    EXPECT_EQ(read.error, "Input/output error");
    EXPECT_EQ(read.bytes, "");
}

TEST_F(ReadRegularFile, ADescriptorIsReadToItsEndUpToTheLimit)
{
    for (const std::size_t size : {std::size_t {0}, std::size_t {10}, std::size_t {11}}) {
        SCOPED_TRACE(size);
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const std::string bytes(size, 'n');
        ASSERT_EQ(::write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(size));
        ::close(ends[1]);
        const FileRead read = readDescriptor(ops, ends[0], 10);
        ::close(ends[0]);
        // A pipe reports no size beforehand, so the 11-byte case can only fail once reading passes
        // 10 bytes.
        EXPECT_EQ(read.error, size > 10 ? "File too large: more than 10 bytes" : "");
        EXPECT_EQ(read.bytes, size > 10 ? "" : bytes);
    }
}

} // namespace
