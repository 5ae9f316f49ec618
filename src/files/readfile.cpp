#include "readfile.h"

#include "text/text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace mosaica {

namespace {

FileRead failed(std::string error)
{
    return {{}, std::move(error)};
}

} // namespace

FileDescriptor openRegularFile(FileOperations &ops, const std::string &path)
{
    // Not blocking, so that opening a pipe with no writer returns at once.
    FileDescriptor fd = FileDescriptor::open(ops, path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (!fd.isOpen())
        return fd;
    struct ::stat info
    {
    };
    if (ops.fstat(fd.get(), &info) != 0)
        return {};
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return {};
    }
    return fd;
}

namespace {

// Reads what is left of fd into bytes already sized for what is expected, refusing more than
// maxBytes.
FileRead readUpTo(FileOperations &ops, int fd, std::size_t expected, std::size_t maxBytes)
{
    const std::string tooLarge = "File too large: more than " + byteSizeText(maxBytes);
    if (expected > maxBytes)
        return failed(tooLarge);
    FileRead read;
    read.bytes.resize(expected);
    std::size_t size = 0;
    for (;;) {
        // One byte of room past the limit tells a file that grew beyond it.
        if (read.bytes.size() - size == 0)
            read.bytes.resize(std::min(maxBytes + 1, std::max<std::size_t>(2 * size, 4096)));
        const ssize_t n = ops.read(fd, read.bytes.data() + size, read.bytes.size() - size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failed(std::strerror(errno));
        if (n == 0)
            break;
        size += static_cast<std::size_t>(n);
        if (size > maxBytes)
            return failed(tooLarge);
    }
    read.bytes.resize(size);
    return read;
}

} // namespace

FileRead readRegularFile(FileOperations &ops, const std::string &path, std::size_t maxBytes)
{
    const FileDescriptor file = openRegularFile(ops, path);
    if (!file.isOpen()) {
        if (errno == EINVAL)
            return failed("Not a regular file: pipes, devices and sockets are not read");
        return failed(std::strerror(errno));
    }
    struct ::stat info
    {
    };
    if (ops.fstat(file.get(), &info) != 0)
        return failed(std::strerror(errno));
    // A size beyond what memory could hold is refused before anything is read.
    const auto expected = static_cast<unsigned long long>(info.st_size);
    return readUpTo(ops, file.get(), expected > maxBytes ? maxBytes + 1 : expected, maxBytes);
}

FileRead readDescriptor(FileOperations &ops, int fd, std::size_t maxBytes)
{
    return readUpTo(ops, fd, 0, maxBytes);
}

} // namespace mosaica
