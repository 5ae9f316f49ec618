#pragma once

#include "fileoperations.h"

#include <cstddef>
#include <string>

namespace mosaica {

/**
 * Opens path for reading when it is a regular file; a descriptor that is not open otherwise, with
 * errno set. A pipe, a device or a folder is refused at once, before anything would wait for it.
 */
[[nodiscard]] FileDescriptor openRegularFile(FileOperations &ops, const std::string &path);

/** A whole file's bytes, or why they were not read. */
struct FileRead
{
    std::string bytes;
    std::string error; ///< empty when the file was read
};

/**
 * Reads a whole regular file of at most maxBytes. Everything is checked before the first byte
 * is read: a pipe, a device or a folder is refused at once (nothing waits for a writer), and so
 * is a file larger than maxBytes; a file that grows past maxBytes while it is read is refused
 * too, so no file costs more memory than that.
 */
[[nodiscard]] FileRead
readRegularFile(FileOperations &ops, const std::string &path, std::size_t maxBytes);

/**
 * Reads what is left of an open descriptor, such as standard input or a pipe, refusing more
 * than maxBytes; waits for the writer as reading it would.
 */
[[nodiscard]] FileRead readDescriptor(FileOperations &ops, int fd, std::size_t maxBytes);

} // namespace mosaica
