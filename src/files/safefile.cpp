#include "safefile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace mosaica {

namespace {

constexpr std::size_t FlushThreads = 32;

// Each flushing thread holds one descriptor: a quarter of the process's limit leaves the rest
// to the program and its caller.
std::size_t flushThreadsForDescriptorLimit()
{
    struct ::rlimit limit
    {
    };
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return FlushThreads;
    return std::max<std::size_t>(1, static_cast<std::size_t>(limit.rlim_cur / 4));
}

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
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a symbolic link leads to, so that writing keeps the link and changes its target;
// false with errno set for a link that leads nowhere (dangling, or a loop).
bool resolveTarget(FileOperations &ops, const std::string &path, std::string &target)
{
    target = path;
    struct ::stat info
    {
    };
    if (ops.lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return true;
    char resolved[PATH_MAX];
    if (!ops.realpath(path.c_str(), resolved))
        return false;
    target = resolved;
    return true;
}

// Creates a new, empty file beside the target; not open (errno set) when the folder refuses.
// The name is cut short so that a target name near the length limit still leaves room for it.
FileDescriptor
createTemporary(FileOperations &ops, const std::string &target, std::string &tempPath)
{
    // Writers of a batch create their temporaries on several threads.
    static std::atomic<unsigned> counter = 0;
    const std::string stem = folderOf(target) + "/." + nameOf(target).substr(0, 200) + ".tmp-"
        + std::to_string(ops.getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = stem + std::to_string(++counter);
        FileDescriptor fd = FileDescriptor::open(
            ops, tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd.isOpen() || errno != EEXIST)
            return fd;
    }
    return {};
}

} // namespace

SafeFileWriter::SafeFileWriter(std::string path, FileOperations &ops)
    : m_ops(ops)
    , m_path(std::move(path))
{ }

SafeFileWriter::~SafeFileWriter()
{
    if (m_stage != Stage::Done)
        removeTemporary();
}

void SafeFileWriter::removeTemporary()
{
    // Clearing up after a failure already reported: a second failure adds nothing to say.
    (void)m_file.close();
    if (!m_temporary.empty())
        (void)m_ops.unlink(m_temporary.c_str());
    m_temporary.clear();
}

std::string SafeFileWriter::fail(int error)
{
    removeTemporary();
    m_stage = Stage::Failed;
    m_error = errorText(error);
    return m_error;
}

std::string SafeFileWriter::write(std::string_view bytes)
{
    if (m_stage != Stage::Start)
        return m_stage == Stage::Failed ? m_error : fail(EINVAL);
    // Replacing a link that leads nowhere by a plain file would quietly cut the link.
    if (!resolveTarget(m_ops, m_path, m_target))
        return fail(errno);

    struct ::stat info
    {
    };
    const bool exists = m_ops.stat(m_target.c_str(), &info) == 0;
    if (exists) {
        if (S_ISDIR(info.st_mode))
            return fail(EISDIR);
        // A read-only file stays as it is, although the folder would let us replace it.
        if (m_ops.access(m_target.c_str(), W_OK) != 0)
            return fail(errno);
    }
    if (exists && !S_ISREG(info.st_mode)) {
        m_inPlace = true;
    } else {
        m_file = createTemporary(m_ops, m_target, m_temporary);
        if (!m_file.isOpen()) {
            const int error = errno;
            m_temporary.clear();
            // Only a folder that takes no new files justifies giving up the old file's safety.
            if (!(exists && (error == EACCES || error == EPERM)))
                return fail(error);
            m_inPlace = true;
        }
    }
    if (m_inPlace) {
        m_inPlaceBytes = bytes;
        m_stage = Stage::Written;
        return {};
    }

    if (!writeAll(m_ops, m_file.get(), bytes))
        return fail(errno);
    if (exists)
        (void)m_ops.fchmod(m_file.get(), info.st_mode & 07777); // best effort: keep the permissions
    m_stage = Stage::Written;
    return {};
}

std::string SafeFileWriter::closeUnflushed()
{
    if (m_stage != Stage::Written)
        return m_stage == Stage::Failed ? m_error : fail(EINVAL);
    if (m_file.close() != 0)
        return fail(errno);
    return {};
}

int SafeFileWriter::flushTemporary()
{
    if (!m_file.isOpen()) {
        // The temporary is ours alone (made with O_EXCL); a link put in its place is not followed.
        m_file
            = FileDescriptor::open(m_ops, m_temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (!m_file.isOpen())
            return errno;
    }
    if (m_ops.fsync(m_file.get()) != 0) {
        const int error = errno;
        (void)m_file.close(); // the flush's failure is the one to report
        return error;
    }
    return m_file.close() != 0 ? errno : 0;
}

std::string SafeFileWriter::sync()
{
    if (m_stage != Stage::Written)
        return m_stage == Stage::Failed ? m_error : fail(EINVAL);
    if (!m_inPlace) {
        if (const int error = flushTemporary(); error != 0)
            return fail(error);
    }
    m_stage = Stage::Synced;
    return {};
}

std::string SafeFileWriter::commit()
{
    if (m_stage == Stage::Written) {
        if (std::string error = sync(); !error.empty())
            return error;
    }
    if (m_stage != Stage::Synced)
        return m_stage == Stage::Failed ? m_error : fail(EINVAL);
    if (m_inPlace)
        return writeInPlace();

    if (m_ops.rename(m_temporary.c_str(), m_target.c_str()) != 0)
        return fail(errno);
    m_temporary.clear();
    m_stage = Stage::Done;
    // Makes the new name itself durable; a folder that cannot be synced loses nothing we wrote.
    FileDescriptor folder = FileDescriptor::open(
        m_ops, folderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder.isOpen())
        (void)m_ops.fsync(folder.get());
    return {};
}

std::vector<std::string>
SafeFileWriter::commitTogether(const std::vector<SafeFileWriter *> &writers)
{
    std::vector<std::string> results(writers.size());
    std::vector<std::size_t> pending; // the writers that go through a temporary
    for (std::size_t i = 0; i < writers.size(); ++i)
        if (writers[i]->m_stage == Stage::Written && !writers[i]->m_inPlace)
            pending.push_back(i);

    // Flushes wait for the disk, not the processor: many at once share the file system's
    // journal commits. (syncfs would need one call, but it also writes out every other
    // program's data on the file system, which took seconds on a busy machine.)
    std::vector<int> flushErrors(writers.size(), 0);
    std::atomic<std::size_t> next = 0;
    const auto flush = [&] {
        for (std::size_t k = next++; k < pending.size(); k = next++)
            flushErrors[pending[k]] = writers[pending[k]]->flushTemporary();
    };
    std::vector<std::thread> flushers;
    const std::size_t threads
        = std::min({FlushThreads, pending.size(), flushThreadsForDescriptorLimit()});
    for (std::size_t t = 1; t < threads; ++t)
        flushers.emplace_back(flush);
    flush();
    for (auto &thread : flushers)
        thread.join();

    // The flushed writers, by the folder of their target.
    std::map<std::string, std::vector<std::size_t>> folders;
    for (const std::size_t i : pending) {
        if (flushErrors[i] != 0)
            results[i] = writers[i]->fail(flushErrors[i]);
        else
            folders[folderOf(writers[i]->m_target)].push_back(i);
    }

    std::vector<std::pair<FileOperations *, FileDescriptor>> renamedFolders;
    for (const auto &[folder, members] : folders) {
        FileOperations &ops = writers[members.front()]->m_ops;
        FileDescriptor fd
            = FileDescriptor::open(ops, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (const std::size_t i : members)
            writers[i]->m_stage = Stage::Synced;
        bool renamed = false;
        for (const std::size_t i : members) {
            SafeFileWriter &w = *writers[i];
            if (ops.rename(w.m_temporary.c_str(), w.m_target.c_str()) != 0) {
                results[i] = w.fail(errno);
                continue;
            }
            w.m_temporary.clear();
            w.m_stage = Stage::Done;
            renamed = true;
        }
        if (renamed)
            renamedFolders.emplace_back(&ops, std::move(fd));
    }
    // Makes the new names durable; a folder that cannot be synced loses nothing we wrote.
    for (const auto &[ops, fd] : renamedFolders)
        if (fd.isOpen())
            (void)ops->fsync(fd.get());

    // What is left writes in place, or failed before and repeats its failure.
    for (std::size_t i = 0; i < writers.size(); ++i) {
        if (writers[i]->m_stage != Stage::Done)
            results[i] = writers[i]->commit();
    }
    return results;
}

std::string SafeFileWriter::writeInPlace()
{
    // Not truncated on opening: the old bytes stay until the new ones have their room.
    FileDescriptor file
        = FileDescriptor::open(m_ops, m_target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (!file.isOpen())
        return fail(errno);
    struct ::stat info
    {
    };
    if (m_ops.fstat(file.get(), &info) != 0)
        return fail(errno);
    const bool regular = S_ISREG(info.st_mode);
    const auto size = static_cast<off_t>(m_inPlaceBytes.size());
    // A full disk or an exceeded quota fails here, before a byte of the old file changes; a
    // file system that cannot reserve space is written as it was before such reservations.
    if (regular && size > 0) {
        const int error = m_ops.fallocate(file.get(), 0, size);
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL)
            return fail(error);
    }
    if (!writeAll(m_ops, file.get(), m_inPlaceBytes))
        return fail(errno);
    if (regular && m_ops.ftruncate(file.get(), size) != 0)
        return fail(errno);
    // Devices and pipes cannot be synced; only a regular file's flush failure counts.
    if (m_ops.fsync(file.get()) != 0 && errno != EINVAL && errno != EROFS)
        return fail(errno);
    if (file.close() != 0)
        return fail(errno);
    m_stage = Stage::Done;
    return {};
}

std::string writeFileSafely(const std::string &path, std::string_view bytes)
{
    SafeFileWriter writer(path);
    if (std::string error = writer.write(bytes); !error.empty())
        return error;
    if (std::string error = writer.sync(); !error.empty())
        return error;
    return writer.commit();
}

bool canOpenForReading(const std::string &path)
{
    FileOperations &ops = FileOperations::current();
    struct ::stat info
    {
    };
    if (ops.stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return false;
    return FileDescriptor::open(ops, path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC).isOpen();
}

} // namespace mosaica
