#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace mosaica {

/**
 * The system calls the file writer makes. The default set calls the platform; a test installs
 * its own with ScopedFileOperations to make one call fail. Each returns what the POSIX call
 * returns and leaves errno set on failure.
 */
class FileOperations
{
public:
    FileOperations() = default;
    FileOperations(const FileOperations &) = delete;
    FileOperations &operator=(const FileOperations &) = delete;
    virtual ~FileOperations() = default;

    virtual int open(const char *path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void *data, std::size_t size);
    virtual int fsync(int fd);
    virtual int fchmod(int fd, mode_t mode);
    virtual int close(int fd);
    virtual int rename(const char *from, const char *to);
    virtual int unlink(const char *path);
    virtual int access(const char *path, int mode);
    virtual int stat(const char *path, struct ::stat *info);
    virtual int lstat(const char *path, struct ::stat *info);

    /** The set in use (the platform's unless a test installed another). */
    static FileOperations &current();

private:
    friend class ScopedFileOperations;
    static FileOperations *s_installed;
};

/** Installs a set of file operations for its lifetime, then restores the previous one. */
class ScopedFileOperations
{
public:
    explicit ScopedFileOperations(FileOperations &ops);
    ScopedFileOperations(const ScopedFileOperations &) = delete;
    ScopedFileOperations &operator=(const ScopedFileOperations &) = delete;
    ~ScopedFileOperations();

private:
    FileOperations *m_previous;
};

/**
 * Writes bytes to path as a whole: through a temporary file beside it that replaces the target
 * only once everything is written and flushed. Returns an empty text on success, otherwise the
 * platform's text for what failed; the earlier file is then untouched. Where the folder cannot
 * take a new file but the target exists and is writable, the target is written in place.
 */
std::string writeFileSafely(const std::string &path, std::string_view bytes);

/** Whether the path can be opened for reading (the existence test before overwriting). */
bool canOpenForReading(const std::string &path);

} // namespace mosaica
