#pragma once

#include "fileoperations.h"

#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace mosaica {

/**
 * Writes one file as a whole, in three steps so that several files can be written together:
 * write() puts the bytes into a new temporary file beside the target, sync() flushes and
 * closes it, commit() puts it in the target's place and makes the new name durable. Until
 * commit() the target is untouched, and a writer that goes before commit() removes its
 * temporary. Each step returns an empty text or the platform's text for what failed; after a
 * failure the temporary is gone and every later step returns the same text. A symbolic link
 * at the path stays a link: the file it leads to is replaced.
 *
 * Writing in place. A target that is not a regular file (a device, a pipe) is written in
 * place. So is a writable regular file in a folder that refuses new files (EACCES or EPERM
 * when the temporary is created), the one case where no temporary is possible. That fallback
 * first reserves the new size on the disk, so a full disk or an exceeded quota fails before a
 * byte changes; then it overwrites the file from its start and cuts it to the new size. An I/O
 * error part-way or a crash leaves old and new bytes mixed and the earlier content lost, and a
 * reader may see it incomplete meanwhile. No other failure falls back: with a full disk, an
 * exceeded quota or an I/O error the target keeps its bytes.
 */
class SafeFileWriter
{
public:
    explicit SafeFileWriter(std::string path, FileOperations &ops = FileOperations::current());
    SafeFileWriter(const SafeFileWriter &) = delete;
    SafeFileWriter &operator=(const SafeFileWriter &) = delete;
    ~SafeFileWriter();

    /** Creates the temporary and writes bytes to it (in-place targets: keeps the bytes). */
    [[nodiscard]] std::string write(std::string_view bytes);
    /**
     * Closes the temporary without flushing it, so that a batch of many files holds no open
     * descriptor for each; sync() and commitTogether() then flush it through its name.
     */
    [[nodiscard]] std::string closeUnflushed();
    /** Flushes the temporary to the disk and closes it. */
    [[nodiscard]] std::string sync();
    /** Replaces the target by the temporary (runs sync() first if it has not run). */
    [[nodiscard]] std::string commit();

    /**
     * Commits many written files at once instead of one after another: flushes every
     * temporary on several threads at the same time (the file system's journal then commits
     * many of them together), renames each into place, then flushes each folder once. At most
     * one descriptor per flushing thread is open, whatever the number of writers. Writers that
     * write in place commit on their own. Returns one text per writer, in order: empty when that
     * file was replaced; a file that fails keeps its earlier content and does not hold up the
     * others. The writers must all have run write().
     */
    [[nodiscard]] static std::vector<std::string>
    commitTogether(const std::vector<SafeFileWriter *> &writers);

private:
    enum class Stage { Start, Written, Synced, Done, Failed };

    [[nodiscard]] std::string fail(int error);
    /** Flushes and closes the temporary, reopening it when it was closed unflushed: 0 or errno. */
    [[nodiscard]] int flushTemporary();
    [[nodiscard]] std::string writeInPlace();
    void removeTemporary();

    FileOperations &m_ops;
    std::string m_path;
    std::string m_target; ///< m_path with a symbolic link resolved
    std::string m_temporary;
    FileDescriptor m_file;
    bool m_inPlace = false;
    std::string m_inPlaceBytes;
    Stage m_stage = Stage::Start;
    std::string m_error;
};

/**
 * Writes bytes to path as a whole with SafeFileWriter: an empty text on success, otherwise the
 * platform's text for what failed; the earlier file is then untouched (but see writing in place
 * there).
 */
[[nodiscard]] std::string writeFileSafely(const std::string &path, std::string_view bytes);

/** Whether the path can be opened for reading (the existence test before overwriting). */
bool canOpenForReading(const std::string &path);

} // namespace mosaica
