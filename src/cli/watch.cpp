// The watch form. Folders are watched, not files: editors, and Mosaica itself, save by writing a
// new file and renaming it over the old one, which a watch on the file would lose. A design that
// is a symbolic link is watched both at its own name and at the file it leads to, where the saves
// happen. inotify is used through its three plain system calls; a library would add a dependency
// and no safety.
#include "watch.h"

#include "files/fileoperations.h"
#include "pageplan.h"
#include "product.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <poll.h>
#include <set>
#include <sys/inotify.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace mosaica::cli {

namespace {

namespace fs = std::filesystem;

// A burst of events (a save writes, closes and renames) settles before the page is made.
constexpr int SettleMilliseconds = 100;

constexpr std::uint32_t Changes = IN_CLOSE_WRITE | IN_MOVED_TO;
constexpr std::uint32_t Departures = IN_DELETE | IN_MOVED_FROM;
constexpr std::uint32_t FolderGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;

/** A design and the page that follows it. */
struct Watched
{
    std::string design;
    std::string page;
    bool gone = false; ///< reported gone, and not back since
};

/** What a burst of events says. */
struct Events
{
    std::set<std::size_t> touched; ///< the designs whose names saw a change or a departure
    std::string goneFolder; ///< non-empty: a watched folder went away
};

/** One inotify instance for every design: which folder each watch is, which names matter. */
class Watcher
{
public:
    explicit Watcher(FileDescriptor inotify)
        : m_inotify(std::move(inotify))
    { }

    int descriptor() const { return m_inotify.get(); }

    /**
     * Watches the folder of the design's name and, for a link, the folder of the file it leads
     * to now; false, with errno set and the folder in `failed`, when a folder cannot be watched.
     */
    bool watch(std::size_t design, const std::string &path, std::string &failed)
    {
        if (!watchName(design, fs::path(path), failed))
            return false;
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) && fs::path(resolved) != fs::absolute(path))
            return watchName(design, fs::path(resolved), failed);
        return true;
    }

    /** Reads what inotify has into events; false when reading fails. */
    bool read(Events &events, std::size_t designs) const
    {
        alignas(inotify_event) char buffer[16384];
        const ssize_t n = ::read(m_inotify.get(), buffer, sizeof buffer);
        if (n < 0)
            return errno == EAGAIN || errno == EINTR;
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            // An overflow loses events, so any design may have changed.
            if (event->mask & IN_Q_OVERFLOW) {
                for (std::size_t i = 0; i < designs; ++i)
                    events.touched.insert(i);
                continue;
            }
            if (event->mask & FolderGone) {
                if (const auto folder = m_folders.find(event->wd); folder != m_folders.end())
                    events.goneFolder = folder->second;
                continue;
            }
            if (!(event->mask & (Changes | Departures)) || event->len == 0)
                continue;
            const auto named = m_designs.find({event->wd, event->name});
            if (named != m_designs.end())
                events.touched.insert(named->second.begin(), named->second.end());
        }
        return true;
    }

private:
    bool watchName(std::size_t design, const fs::path &path, std::string &failed)
    {
        const std::string folder
            = path.has_parent_path() ? path.parent_path().string() : std::string(".");
        const int wd
            = inotify_add_watch(m_inotify.get(),
                                folder.c_str(),
                                Changes | Departures | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
        if (wd < 0) {
            failed = folder;
            return false;
        }
        m_folders.emplace(wd, folder);
        m_designs[{wd, path.filename().string()}].insert(design);
        return true;
    }

    FileDescriptor m_inotify;
    std::map<int, std::string> m_folders;
    std::map<std::pair<int, std::string>, std::set<std::size_t>> m_designs;
};

void writePage(const Watched &watched, const ExportOptions &options)
{
    // Checked before every page: the page may have become a link to the design meanwhile.
    if (refusedAsTheDesign(watched.design, watched.page))
        return;
    const Made made = makeFromDesign(watched.design, options, watched.page);
    if (!made.problem.empty()) {
        print(stderr, made.problem + "\n");
        complain(watched.page + " is kept as it was");
        return;
    }
    if (writeProduct(watched.page, made.bytes) == ExitCode::Success)
        complain(watched.page + " written");
}

// Whether the design's name leads to no file any more: deleted, renamed away, or a link that
// leads nowhere now.
bool isGone(const std::string &design)
{
    struct ::stat info
    {
    };
    return FileOperations::current().stat(design.c_str(), &info) != 0
        && (errno == ENOENT || errno == ENOTDIR);
}

// The designs and their pages, or nothing (said on standard error) when the form is refused.
std::optional<std::vector<Watched>> watchedDesigns(const ExportOptions &options)
{
    std::vector<Watched> watched;
    if (options.outDir.empty()) {
        const std::string design(options.files[0]);
        const std::string page(options.files[1]);
        if (refusedAsTheDesign(design, page))
            return std::nullopt;
        watched.push_back({design, page});
        return watched;
    }
    if (!makeOutFolder(options.outDir))
        return std::nullopt;
    const PagePlan plan(options);
    bool refused = false;
    for (std::size_t i = 0; i < options.files.size(); ++i) {
        PagePlan::Entry entry = plan.entry(i);
        if (!entry.refusal.empty()) {
            print(stderr, entry.refusal + "\n");
            refused = true;
        } else if (!entry.repeated) {
            watched.push_back({std::string(options.files[i]), std::move(entry.target)});
        }
    }
    if (refused)
        return std::nullopt;
    return watched;
}

} // namespace

ExitCode watchDesign(const ExportOptions &options)
{
    const auto designs = watchedDesigns(options);
    if (!designs)
        return ExitCode::Failure;
    std::vector<Watched> watched = *designs;

    // Interrupting ends the watch between two pages, never in the middle of writing one.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGHUP);
    sigprocmask(SIG_BLOCK, &stops, nullptr);
    FileOperations &ops = FileOperations::current();
    const FileDescriptor stop(ops, signalfd(-1, &stops, SFD_CLOEXEC | SFD_NONBLOCK));
    Watcher watcher(FileDescriptor(ops, inotify_init1(IN_CLOEXEC | IN_NONBLOCK)));
    std::string failedFolder = ".";
    bool watching = stop.isOpen() && watcher.descriptor() >= 0;
    for (std::size_t i = 0; watching && i < watched.size(); ++i)
        watching = watcher.watch(i, watched[i].design, failedFolder);
    if (!watching) {
        complain("cannot watch " + failedFolder + ": " + std::strerror(errno));
        return ExitCode::Failure;
    }

    for (const Watched &each : watched)
        writePage(each, options);
    while (true) {
        pollfd waits[] = {{watcher.descriptor(), POLLIN, 0}, {stop.get(), POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (waits[1].revents)
            return ExitCode::Success;
        Events events;
        if (!watcher.read(events, watched.size()))
            break;
        // Let the rest of a save arrive.
        pollfd settle {watcher.descriptor(), POLLIN, 0};
        while (!events.touched.empty() && events.goneFolder.empty()
               && ::poll(&settle, 1, SettleMilliseconds) > 0)
            if (!watcher.read(events, watched.size()))
                break;
        if (!events.goneFolder.empty()) {
            complain(events.goneFolder + " is gone; the watch ends");
            return ExitCode::Failure;
        }
        for (const std::size_t i : events.touched) {
            Watched &each = watched[i];
            if (isGone(each.design)) {
                if (!each.gone)
                    complain(each.design + " is gone; " + each.page + " is kept as it was");
                each.gone = true;
                continue;
            }
            each.gone = false;
            // A link may lead somewhere else now.
            if (!watcher.watch(i, each.design, failedFolder)) {
                complain("cannot watch " + failedFolder + ": " + std::strerror(errno));
                return ExitCode::Failure;
            }
            writePage(each, options);
        }
    }
    complain("the watch failed: " + std::string(std::strerror(errno)));
    return ExitCode::Failure;
}

} // namespace mosaica::cli
