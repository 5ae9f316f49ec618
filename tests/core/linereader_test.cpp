/*
 * Checks LineReader, which cuts bytes from a string or from an open file into lines under a length
 * limit, and openRegularFile, which opens only regular files. readBoth reads the same bytes from
 * memory and from a temp file and requires the two readings to match, so each case checks both
 * sources at once. readAll calls next until it stops returning Line and keeps the result that
 * ended the reading. FailingOperations does the file work, can be told to fail a step with an
 * errno, and counts the bytes read.
 */
#include "files/linereader.h"
#include "files/readfile.h"
#include "support/operations.h"
#include "support/tempfolder.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace mosaica;
using Result = LineReader::Result;

namespace {

/** What a reader gives until it stops: the lines, then how it stopped. */
struct Reading
{
    std::vector<std::string> lines;
    Result end = Result::End;

    // The defaulted comparison lets EXPECT_EQ compare the lines and the end result together.
    bool operator==(const Reading &) const = default;
};

// gtest picks up this overload to print a Reading in a failure message; the end result prints as
// its integer value.
void PrintTo(const Reading &reading, std::ostream *out)
{
    for (const std::string &line : reading.lines)
        *out << ::testing::PrintToString(line) << " ";
    *out << "then " << static_cast<int>(reading.end);
}

Reading readAll(LineReader &reader)
{
    Reading reading;
    std::string line;
    Result result;
    // next fills the one reused string and a copy is stored for each Line; the first other result
    // (End, TooLong or Failed) ends the loop and is kept.
    while ((result = reader.next(line)) == Result::Line)
        reading.lines.push_back(line);
    reading.end = result;
    return reading;
}

class LineReaderTest : public ::testing::Test, protected mosaica::testing::TempFolder
{
protected:
    LineReaderTest()
        : TempFolder("mosaica-lines")
    { }

    // The same bytes read from memory and from a file must give the same lines.
    Reading readBoth(const std::string &bytes, std::size_t maxLength)
    {
        LineReader memory(bytes, maxLength);
        const Reading fromMemory = readAll(memory);
        put(path("lines"), bytes);
        const FileDescriptor file = openRegularFile(ops, path("lines"));
        EXPECT_TRUE(file.isOpen());
        LineReader disk(ops, file.get(), maxLength);
        // EXPECT rather than ASSERT, so a mismatch is reported and the memory reading is still
        // returned for the caller's own check.
        EXPECT_EQ(readAll(disk), fromMemory);
        return fromMemory;
    }

    mosaica::testing::FailingOperations ops;
};

} // namespace

TEST_F(LineReaderTest, LinesEndAtCrLfOrALoneLf)
{
    const std::string chunkEnd(65535, 'a'); // puts the next CR LF across the first chunk's end
    // Only CR LF or a lone LF ends a line: a CR followed by anything else stays in the line, a
    // last line needs no end, and bytes such as 0xFF or NUL pass through as they are.
    struct Case
    {
        const char *name;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"empty", "", {}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"lone LF", "a\nb\n", {"a", "b"}},
        {"no line end at the end", "a\r\nb", {"a", "b"}},
        {"empty lines", "\r\n\r\n", {"", ""}},
        {"a lone CR stays", "a\rb\r\nc\r", {"a\rb", "c\r"}},
        {"CR LF across chunks", chunkEnd + "\r\nz\r\n", {chunkEnd, "z"}},
        {"bytes pass unchanged",
         std::string("\xe9\xff\0x\r\n", 6),
         {std::string("\xe9\xff\0x", 4)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // With a 65536 limit every line here fits, so each case must run to End.
        EXPECT_EQ(readBoth(c.bytes, 65536), (Reading {c.lines, Result::End}));
    }
}

TEST_F(LineReaderTest, ALineBeyondTheLimitStopsTheReading)
{
    // With a limit of 5, a 5-byte line passes and a 6-byte one stops the reading with TooLong;
    // lines after it are never returned, and a lone CR counts toward the length, making 12345 CR
    // six bytes.
    struct Case
    {
        const char *name;
        std::string bytes;
        Reading reading;
    } cases[] = {
        {"at the limit", "12345\r\n1234\r\n", {{"12345", "1234"}, Result::End}},
        {"at the limit, no line end", "ab\r\n12345", {{"ab", "12345"}, Result::End}},
        {"one byte over", "ab\r\n123456\r\nc\r\n", {{"ab"}, Result::TooLong}},
        {"one byte over, no line end", "123456", {{}, Result::TooLong}},
        {"one byte over, lone LF", "123456\n", {{}, Result::TooLong}},
        {"a lone CR counts", "12345\r", {{}, Result::TooLong}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readBoth(c.bytes, 5), c.reading);
    }
}

TEST_F(LineReaderTest, OneHugeLineIsNotReadToItsEnd)
{
    // 8 << 20 is 8388608 bytes with no line end at all.
    put(path("huge"), std::string(8 << 20, 'x'));
    const FileDescriptor file = openRegularFile(ops, path("huge"));
    ASSERT_TRUE(file.isOpen());
    LineReader reader(ops, file.get(), 65536);
    std::string line;
    EXPECT_EQ(reader.next(line), Result::TooLong);
    // 2 x 65536 = 131072: the reader must give up within two limits' worth of bytes rather than
    // read the whole file.
    EXPECT_LE(ops.bytesRead, 2u * 65536);
}

TEST_F(LineReaderTest, AFailedReadIsReportedWithItsError)
{
    put(path("lines"), "a\r\n");
    const FileDescriptor file = openRegularFile(ops, path("lines"));
    ASSERT_TRUE(file.isOpen());
    // Set after the file is open, so the failure hits the reader's read and not the open.
    ops.failures[mosaica::testing::FailingOperations::Step::Read] = EIO;
    LineReader reader(ops, file.get(), 100);
    std::string line;
    EXPECT_EQ(reader.next(line), Result::Failed);
    EXPECT_EQ(reader.error(), EIO);
}

TEST_F(LineReaderTest, OnlyRegularFilesAreOpened)
{
    put(path("plain"), "a");
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(path("folder").c_str(), 0700), 0);
    struct Case
    {
        const char *name;
        std::string path;
        int error; ///< 0: opened
    } cases[] = {
        {"regular file", path("plain"), 0},
        {"FIFO without a writer", path("fifo"), EINVAL},
        {"character device", "/dev/null", EINVAL},
        {"folder", path("folder"), EISDIR},
        {"missing", path("missing"), ENOENT},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so a value left by mkfifo, mkdir or an earlier case cannot satisfy the errno
        // check below.
        errno = 0;
        const FileDescriptor file = openRegularFile(ops, c.path);
        // A FIFO and /dev/null are refused with EINVAL and a folder with EISDIR, while a missing
        // path keeps ENOENT.
        EXPECT_EQ(file.isOpen(), c.error == 0);
        if (c.error) {
            EXPECT_EQ(errno, c.error);
        }
    }
}
