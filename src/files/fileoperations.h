#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace mosaica {

/**
 * The system calls the file code makes. The default set calls the platform; a test installs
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

    [[nodiscard]] virtual int open(const char *path, int flags, mode_t mode);
    [[nodiscard]] virtual ssize_t read(int fd, void *data, std::size_t size);
    [[nodiscard]] virtual ssize_t write(int fd, const void *data, std::size_t size);
    [[nodiscard]] virtual int fsync(int fd);
    [[nodiscard]] virtual int fchmod(int fd, mode_t mode);
    /** posix_fallocate: returns 0 or the error number itself (errno is left alone). */
    [[nodiscard]] virtual int fallocate(int fd, off_t offset, off_t length);
    [[nodiscard]] virtual int ftruncate(int fd, off_t length);
    [[nodiscard]] virtual int fstat(int fd, struct ::stat *info);
    [[nodiscard]] virtual int close(int fd);
    [[nodiscard]] virtual int rename(const char *from, const char *to);
    [[nodiscard]] virtual int unlink(const char *path);
    [[nodiscard]] virtual int access(const char *path, int mode);
    [[nodiscard]] virtual int stat(const char *path, struct ::stat *info);
    [[nodiscard]] virtual int lstat(const char *path, struct ::stat *info);
    /** Fills resolved (PATH_MAX bytes) with the path, every link resolved; null on failure. */
    [[nodiscard]] virtual char *realpath(const char *path, char *resolved);
    virtual pid_t getpid();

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
 * An open file descriptor, closed through the operations that opened it when the object goes.
 * close() closes it earlier and reports the result, for writers that must know.
 */
class FileDescriptor
{
public:
    FileDescriptor() = default;
    FileDescriptor(FileOperations &ops, int fd);
    FileDescriptor(FileDescriptor &&other) noexcept;
    FileDescriptor &operator=(FileDescriptor &&other) noexcept;
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    ~FileDescriptor();

    /** Opens path with ops.open; an object that is not open (errno set) on failure. */
    [[nodiscard]] static FileDescriptor
    open(FileOperations &ops, const char *path, int flags, mode_t mode = 0);

    bool isOpen() const { return m_fd >= 0; }
    int get() const { return m_fd; }

    /** Closes the descriptor now: 0, or -1 with errno set. A closed object returns 0. */
    [[nodiscard]] int close();

private:
    FileOperations *m_ops = nullptr;
    int m_fd = -1;
};

/** What tells one file from every other: its device and inode. */
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity &) const = default;
    bool operator<(const FileIdentity &other) const
    {
        return device != other.device ? device < other.device : inode < other.inode;
    }
};

/** The identity of the file a path leads to, links followed; nothing when there is none. */
std::optional<FileIdentity> fileIdentity(const std::string &path);

/** Whether both paths lead to one existing file: the same device and inode, links followed. */
bool isSameFile(const std::string &first, const std::string &second);

} // namespace mosaica
