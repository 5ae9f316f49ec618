/*
 * Writes a whole file so that a failure leaves the earlier one as it was. The bytes go to a new
 * temporary file beside the target and are flushed; the file takes the old file's permissions, is
 * renamed over the target, and the folder is synced last. A symbolic link is followed to its
 * target. A non-regular file, or a target whose folder refuses a new file, is written in place.
 * Every system call goes through FileOperations::current(), which ScopedFileOperations replaces
 * for the length of a scope.
 */
#include "safefile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace mosaica {

int FileOperations::open(const char *path, int flags, mode_t mode)
{
    return ::open(path, flags, mode);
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

FileOperations *FileOperations::s_installed = nullptr;

// The platform set is a function-local static made on first use; an installed set takes precedence
// while it is installed.
FileOperations &FileOperations::current()
{
    static FileOperations platform;
    return s_installed ? *s_installed : platform;
}

// The set installed before is kept so that nested scopes restore correctly; they must end in the
// reverse order they began.
ScopedFileOperations::ScopedFileOperations(FileOperations &ops)
    : m_previous(FileOperations::s_installed)
{
    FileOperations::s_installed = &ops;
}

ScopedFileOperations::~ScopedFileOperations()
{
    FileOperations::s_installed = m_previous;
}

namespace {

std::string errorText(int error)
{
    return std::strerror(error);
}

// Writes everything, resuming after short writes; false with errno set on failure.
bool writeAll(FileOperations &ops, int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ops.write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write that takes no bytes would make the loop spin forever, so it is reported as a
        // full disk.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string folderOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    // A name with no slash lives in the current folder; "/x" gives "/" rather than an empty folder
    // name.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a symbolic link leads to, so that writing keeps the link and changes its target.
std::string resolvedTarget(FileOperations &ops, const std::string &path)
{
    struct ::stat info
    {
    };
    if (ops.lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char resolved[PATH_MAX];
    // When realpath fails, as for a link whose target is missing, the link's own path is used, so
    // the rename later replaces the link itself.
    if (!::realpath(path.c_str(), resolved))
        return path;
    return resolved;
}

std::string writeInPlace(FileOperations &ops, const std::string &path, std::string_view bytes)
{
    // Without O_CREAT this only rewrites a file that exists; O_NONBLOCK makes opening a FIFO with
    // no reader fail instead of hang.
    const int fd = ops.open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0)
        return errorText(errno);
    if (!writeAll(ops, fd, bytes)) {
        const int error = errno;
        ops.close(fd);
        return errorText(error);
    }
    // Devices and pipes cannot be synced; only a regular file's flush failure counts.
    if (ops.fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
        const int error = errno;
        ops.close(fd);
        return errorText(error);
    }
    if (ops.close(fd) != 0)
        return errorText(errno);
    return {};
}

// Creates a new, empty file beside the target; -1 with errno set when the folder refuses. The
// name is cut short so that a target name near the length limit still leaves room for it.
int createTemporary(FileOperations &ops, const std::string &target, std::string &tempPath)
{
    // The counter and the process id keep names apart between calls and processes. After 100 taken
    // names the function returns -1 with errno still EEXIST.
    static unsigned counter = 0;
    // With target "/pages/index.htm" in process 42, the first name tried is
    // "/pages/.index.htm.tmp-42-1".
    const std::string stem = folderOf(target) + "/." + nameOf(target).substr(0, 200) + ".tmp-"
        + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = stem + std::to_string(++counter);
        const int fd = ops.open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

std::string writeFileSafely(const std::string &path, std::string_view bytes)
{
    FileOperations &ops = FileOperations::current();
    const std::string target = resolvedTarget(ops, path);

    struct ::stat info
    {
    };
    const bool exists = ops.stat(target.c_str(), &info) == 0;
    if (exists) {
        if (S_ISDIR(info.st_mode))
            return errorText(EISDIR);
        // A read-only page stays as it is, although the folder would let us replace it.
        if (ops.access(target.c_str(), W_OK) != 0)
            return errorText(errno);
        // Renaming a new file over a device or FIFO would turn it into a plain file, so these get
        // the bytes directly.
        if (!S_ISREG(info.st_mode))
            return writeInPlace(ops, target, bytes);
    }

    std::string tempPath;
    const int fd = createTemporary(ops, target, tempPath);
    if (fd < 0) {
        const int error = errno;
        // A folder that refuses new files may still let the existing target be rewritten, though a
        // failure partway then leaves it partly written.
        if (exists)
            return writeInPlace(ops, target, bytes);
        return errorText(error);
    }

    // Closes the temporary and also removes it, so no half-written file is left beside the target.
    const auto fail = [&](int error) {
        ops.close(fd);
        ops.unlink(tempPath.c_str());
        return errorText(error);
    };
    if (!writeAll(ops, fd, bytes))
        return fail(errno);
    if (exists)
        ops.fchmod(fd, info.st_mode & 07777); // best effort: the page keeps its permissions
    if (ops.fsync(fd) != 0)
        return fail(errno);
    if (ops.close(fd) != 0) {
        const int error = errno;
        ops.unlink(tempPath.c_str());
        return errorText(error);
    }
    // The rename swaps the target in one step, so readers see either the old file or the whole new
    // one.
    if (ops.rename(tempPath.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ops.unlink(tempPath.c_str());
        return errorText(error);
    }

    // Makes the new name itself durable; a folder that cannot be synced loses nothing we wrote.
    const int folder = ops.open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folder >= 0) {
        ops.fsync(folder);
        ops.close(folder);
    }
    return {};
}

bool canOpenForReading(const std::string &path)
{
    FileOperations &ops = FileOperations::current();
    struct ::stat info
    {
    };
    // A folder can be opened for reading, so it is ruled out first; O_NONBLOCK keeps a FIFO from
    // blocking the check.
    if (ops.stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return false;
    const int fd = ops.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0)
        return false;
    ops.close(fd);
    return true;
}

} // namespace mosaica
