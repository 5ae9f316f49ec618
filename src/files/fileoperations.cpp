/*
 * Thin virtual wrappers over POSIX file calls, with one process-wide slot choosing the set that
 * runs. ScopedFileOperations swaps that slot and restores the earlier value, so scopes must end in
 * reverse order. FileDescriptor closes through the set that opened it, and fileIdentity compares
 * files by device and inode through current().
 */
#include "fileoperations.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace mosaica {

int FileOperations::open(const char *path, int flags, mode_t mode)
{
    return ::open(path, flags, mode);
}

ssize_t FileOperations::read(int fd, void *data, std::size_t size)
{
    return ::read(fd, data, size);
}

ssize_t FileOperations::write(int fd, const void *data, std::size_t size)
{
    return ::write(fd, data, size);
}

int FileOperations::fsync(int fd)
{
    return ::fsync(fd);
}

int FileOperations::fchmod(int fd, mode_t mode)
{
    return ::fchmod(fd, mode);
}

int FileOperations::fallocate(int fd, off_t offset, off_t length)
{
    // Unlike the other wrappers, this returns the error number itself and leaves errno alone, as
    // posix_fallocate does.
    return ::posix_fallocate(fd, offset, length);
}

int FileOperations::ftruncate(int fd, off_t length)
{
    return ::ftruncate(fd, length);
}

int FileOperations::fstat(int fd, struct ::stat *info)
{
    return ::fstat(fd, info);
}

int FileOperations::close(int fd)
{
    return ::close(fd);
}

int FileOperations::rename(const char *from, const char *to)
{
    return ::rename(from, to);
}

int FileOperations::unlink(const char *path)
{
    return ::unlink(path);
}

int FileOperations::access(const char *path, int mode)
{
    return ::access(path, mode);
}

int FileOperations::stat(const char *path, struct ::stat *info)
{
    return ::stat(path, info);
}

int FileOperations::lstat(const char *path, struct ::stat *info)
{
    return ::lstat(path, info);
}

char *FileOperations::realpath(const char *path, char *resolved)
{
    return ::realpath(path, resolved);
}

pid_t FileOperations::getpid()
{
    return ::getpid();
}

FileOperations *FileOperations::s_installed = nullptr;

FileOperations &FileOperations::current()
{
    static FileOperations platform;
    // A set installed by ScopedFileOperations wins; otherwise one platform set, built on first
    // use, serves every caller.
    return s_installed ? *s_installed : platform;
}

ScopedFileOperations::ScopedFileOperations(FileOperations &ops)
    : m_previous(FileOperations::s_installed)
{
    FileOperations::s_installed = &ops;
}

ScopedFileOperations::~ScopedFileOperations()
{
    FileOperations::s_installed = m_previous;
}

FileDescriptor::FileDescriptor(FileOperations &ops, int fd)
    : m_ops(&ops)
    , m_fd(fd)
{ }

FileDescriptor::FileDescriptor(FileDescriptor &&other) noexcept
    : m_ops(other.m_ops)
    , m_fd(std::exchange(other.m_fd, -1))
{ }

FileDescriptor &FileDescriptor::operator=(FileDescriptor &&other) noexcept
{
    if (this != &other) {
        (void)close(); // a move has no one to report to; writers that must know close first
        m_ops = other.m_ops;
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor()
{
    const int saved = errno; // a failure being reported keeps its errno
    (void)close();
    errno = saved;
}

FileDescriptor FileDescriptor::open(FileOperations &ops, const char *path, int flags, mode_t mode)
{
    return FileDescriptor(ops, ops.open(path, flags, mode));
}

int FileDescriptor::close()
{
    if (m_fd < 0)
        return 0;
    // The object is marked closed before the call, so a failed close is never retried by a later
    // close() or by the destructor.
    return m_ops->close(std::exchange(m_fd, -1));
}

std::optional<FileIdentity> fileIdentity(const std::string &path)
{
    struct ::stat info
    {
    };
    if (FileOperations::current().stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileIdentity {info.st_dev, info.st_ino};
}

bool isSameFile(const std::string &first, const std::string &second)
{
    const auto a = fileIdentity(first);
    // A path that leads nowhere yields nothing, so two missing paths are never the same file; the
    // second lookup runs only when the first succeeds.
    return a && a == fileIdentity(second);
}

} // namespace mosaica
