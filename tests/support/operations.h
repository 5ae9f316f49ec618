#pragma once

#include "files/fileoperations.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace mosaica::testing {

/**
 * The platform's file operations, noting what passes through them: the descriptors opened and
 * closed, the reads and their bytes, the flushes and the in-place opens. Safe to share between the
 * threads of a batch.
 */
class CountingOperations : public FileOperations
{
public:
    std::vector<int> opened, closed; ///< descriptors, in call order
    int inPlaceOpens = 0; ///< opens for writing that create no file
    std::atomic<int> reads = 0;
    std::atomic<std::size_t> bytesRead = 0;
    std::atomic<int> fsyncCalls = 0;

    int open(const char *path, int flags, mode_t mode) override
    {
        const int fd = FileOperations::open(path, flags, mode);
        const std::lock_guard lock(m_mutex);
        inPlaceOpens += !(flags & O_CREAT) && (flags & O_WRONLY) ? 1 : 0;
        if (fd >= 0)
            opened.push_back(fd);
        if (fd >= 0 && (flags & (O_WRONLY | O_RDWR)))
            m_writing.insert(fd);
        return fd;
    }

    ssize_t read(int fd, void *data, std::size_t size) override
    {
        ++reads;
        const ssize_t n = FileOperations::read(fd, data, size);
        bytesRead += n > 0 ? static_cast<std::size_t>(n) : 0;
        return n;
    }

    int fsync(int fd) override
    {
        ++fsyncCalls;
        return FileOperations::fsync(fd);
    }

    int close(int fd) override
    {
        {
            const std::lock_guard lock(m_mutex);
            closed.push_back(fd);
            m_writing.erase(fd);
        }
        return FileOperations::close(fd);
    }

protected:
    // Whether fd was opened for writing and is still open.
    bool isWriting(int fd)
    {
        const std::lock_guard lock(m_mutex);
        return m_writing.contains(fd);
    }

private:
    std::mutex m_mutex;
    std::set<int> m_writing;
};

/**
 * Counting operations that fail chosen calls, each step with its own errno. With `onlyFor` set a
 * step fails only for that file: opening it or its temporary, flushing either, renaming onto it.
 */
class FailingOperations : public CountingOperations
{
public:
    enum class Step {
        OpenForReading, ///< an open of a file (not a folder) for reading
        CreateTemporary, ///< an open that must create a new file
        OpenInPlace, ///< an open for writing that creates nothing
        Read,
        Fallocate,
        Write, ///< on a descriptor open for writing, once bytesBeforeFailure bytes landed
        Fsync, ///< of a descriptor open for writing, or of onlyFor's files
        Close, ///< of a descriptor open for writing
        Rename,
        Access,
        Realpath,
    };

    std::map<Step, int> failures; ///< the steps that fail, with their errno
    std::size_t bytesBeforeFailure = 0;
    std::string onlyFor; ///< a file name, or empty for every file

    int open(const char *path, int flags, mode_t mode) override
    {
        const bool creating = (flags & O_CREAT) && (flags & O_EXCL);
        const bool reading = (flags & O_ACCMODE) == O_RDONLY && !(flags & O_DIRECTORY);
        const bool inPlace = !(flags & O_CREAT) && (flags & O_WRONLY);
        if (concerns(path)
            && ((creating && fails(Step::CreateTemporary)) || (inPlace && fails(Step::OpenInPlace))
                || (reading && fails(Step::OpenForReading)))) {
            inPlaceOpens += inPlace;
            return -1;
        }
        return CountingOperations::open(path, flags, mode);
    }

    ssize_t read(int fd, void *data, std::size_t size) override
    {
        if (fails(Step::Read)) {
            ++reads;
            return -1;
        }
        return CountingOperations::read(fd, data, size);
    }

    ssize_t write(int fd, const void *data, std::size_t size) override
    {
        if (!failures.contains(Step::Write) || !isWriting(fd))
            return CountingOperations::write(fd, data, size);
        const std::size_t room = bytesBeforeFailure - m_written;
        if (room == 0)
            return fails(Step::Write) ? -1 : 0;
        const std::size_t n = std::min(size, room);
        m_written += n;
        return CountingOperations::write(fd, data, n);
    }

    int fsync(int fd) override
    {
        const bool chosen = onlyFor.empty()
            ? isWriting(fd)
            : concerns(std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd)));
        if (chosen && fails(Step::Fsync)) {
            ++fsyncCalls;
            return -1;
        }
        return CountingOperations::fsync(fd);
    }

    int fallocate(int fd, off_t offset, off_t length) override
    {
        const auto it = failures.find(Step::Fallocate);
        if (it != failures.end() && isWriting(fd))
            return it->second;
        return CountingOperations::fallocate(fd, offset, length);
    }

    int close(int fd) override
    {
        const bool writing = isWriting(fd);
        const int result = CountingOperations::close(fd);
        return writing && fails(Step::Close) ? -1 : result;
    }

    int rename(const char *from, const char *to) override
    {
        return concerns(to) && fails(Step::Rename) ? -1 : CountingOperations::rename(from, to);
    }

    int access(const char *path, int mode) override
    {
        return concerns(path) && fails(Step::Access) ? -1 : CountingOperations::access(path, mode);
    }

    char *realpath(const char *path, char *resolved) override
    {
        return fails(Step::Realpath) ? nullptr : CountingOperations::realpath(path, resolved);
    }

private:
    // Whether the step is to fail; sets errno when it is.
    bool fails(Step step)
    {
        const auto it = failures.find(step);
        if (it == failures.end())
            return false;
        errno = it->second;
        return true;
    }

    // Whether path is onlyFor's file or its temporary (".NAME.tmp-…"); every path when unset.
    bool concerns(const std::filesystem::path &path) const
    {
        const std::string name = path.filename().string();
        return onlyFor.empty() || name == onlyFor || name.starts_with("." + onlyFor + ".tmp-");
    }

    std::size_t m_written = 0;
};

} // namespace mosaica::testing
