#pragma once

#include "fileoperations.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace mosaica {

/**
 * Reads lines ending in CR LF or a lone LF, from bytes in memory or a chunk at a time from an
 * open descriptor; a last line without a line end is still a line. A line longer than the limit
 * ends the reading as soon as it is seen, without the rest being read, so a file of one huge
 * line costs no more memory than the limit.
 */
class LineReader
{
public:
    enum class Result {
        Line, ///< `line` holds the next line, without its line end
        End, ///< no more lines
        TooLong, ///< the next line is longer than the limit
        Failed ///< reading failed; error() tells why
    };

    LineReader(std::string_view bytes, std::size_t maxLength);
    /** Reads fd (not owned) through ops. */
    LineReader(FileOperations &ops, int fd, std::size_t maxLength);

    [[nodiscard]] Result next(std::string &line);

    /** The errno of a failed read, 0 when none failed. */
    int error() const { return m_error; }

private:
    [[nodiscard]] bool fill();

    FileOperations *m_ops = nullptr;
    int m_fd = -1;
    std::size_t m_maxLength;
    std::string m_buffer; ///< the chunk read last from m_fd
    std::string_view m_chunk; ///< the bytes at hand: all of them in memory, or m_buffer
    std::size_t m_pos = 0;
    int m_error = 0;
};

} // namespace mosaica
