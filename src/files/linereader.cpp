#include "linereader.h"

#include <cerrno>

namespace mosaica {

namespace {

constexpr std::size_t ChunkSize = 65536;

} // namespace

LineReader::LineReader(std::string_view bytes, std::size_t maxLength)
    : m_maxLength(maxLength)
    , m_chunk(bytes)
{ }

LineReader::LineReader(FileOperations &ops, int fd, std::size_t maxLength)
    : m_ops(&ops)
    , m_fd(fd)
    , m_maxLength(maxLength)
{ }

// The next chunk of the descriptor; false at its end or when reading fails.
bool LineReader::fill()
{
    if (!m_ops || m_error)
        return false;
    m_buffer.resize(ChunkSize);
    ssize_t n;
    do
        n = m_ops->read(m_fd, m_buffer.data(), m_buffer.size());
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        m_error = errno;
        return false;
    }
    m_buffer.resize(static_cast<std::size_t>(n));
    m_chunk = m_buffer;
    m_pos = 0;
    return n > 0;
}

LineReader::Result LineReader::next(std::string &line)
{
    line.clear();
    bool started = false;
    for (;;) {
        if (m_pos == m_chunk.size() && !fill()) {
            if (m_error)
                return Result::Failed;
            if (!started)
                return Result::End;
            return line.size() > m_maxLength ? Result::TooLong : Result::Line;
        }
        started = true;
        const std::size_t lf = m_chunk.find('\n', m_pos);
        const std::size_t end = lf == std::string_view::npos ? m_chunk.size() : lf;
        line.append(m_chunk.substr(m_pos, end - m_pos));
        m_pos = lf == std::string_view::npos ? end : lf + 1;
        // Only a CR that stands before the LF belongs to the line end.
        if (lf != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.pop_back();
        // One byte more may still be the CR of a CR LF.
        if (line.size() > m_maxLength + (lf == std::string_view::npos ? 1 : 0))
            return Result::TooLong;
        if (lf != std::string_view::npos)
            return Result::Line;
    }
}

} // namespace mosaica
