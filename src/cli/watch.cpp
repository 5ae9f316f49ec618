// The watch form. The folder is watched, not the file: editors, and Mosaica itself, save by
// writing a new file and renaming it over the old one, which a watch on the file would lose.
// inotify is used through its three plain system calls; a library would add a dependency and
// no safety.
#include "watch.h"

#include "files/fileoperations.h"
#include "product.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace mosaica::cli {

namespace {

// A burst of events (a save writes, closes and renames) settles before the page is made.
constexpr int SettleMilliseconds = 100;

constexpr std::uint32_t Changes = IN_CLOSE_WRITE | IN_MOVED_TO;
constexpr std::uint32_t FolderGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;

void writePage(const std::string &design, const std::string &page, const ExportOptions &options)
{
    // Checked before every page: the page may have become a link to the design meanwhile.
    if (refusedAsTheDesign(design, page))
        return;
    const Made made = makeFromDesign(design, options);
    if (!made.problem.empty()) {
        print(stderr, made.problem + "\n");
        complain(page + " is kept as it was");
        return;
    }
    if (writeProduct(page, made.bytes) == ExitCode::Success)
        complain(page + " written");
}

struct Events
{
    bool designChanged = false;
    bool folderGone = false;
};

// Reads what inotify has; false when reading fails.
bool readEvents(int watch, const std::string &name, Events &events)
{
    alignas(inotify_event) char buffer[16384];
    const ssize_t n = ::read(watch, buffer, sizeof buffer);
    if (n < 0)
        return errno == EAGAIN || errno == EINTR;
    for (ssize_t at = 0; at < n;) {
        const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
        if ((event->mask & Changes) && event->len > 0 && name == event->name)
            events.designChanged = true;
        if (event->mask & FolderGone)
            events.folderGone = true;
        // An overflow loses events, so the design may have changed.
        if (event->mask & IN_Q_OVERFLOW)
            events.designChanged = true;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
    return true;
}

} // namespace

ExitCode watchDesign(const ExportOptions &options)
{
    const std::string &design = options.files[0];
    const std::string &page = options.files[1];
    const std::filesystem::path designPath(design);
    const std::string folder
        = designPath.has_parent_path() ? designPath.parent_path().string() : std::string(".");
    const std::string name = designPath.filename().string();
    if (refusedAsTheDesign(design, page))
        return ExitCode::Failure;

    // Interrupting ends the watch between two pages, never in the middle of writing one.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGHUP);
    sigprocmask(SIG_BLOCK, &stops, nullptr);
    FileOperations &ops = FileOperations::current();
    const FileDescriptor stop(ops, signalfd(-1, &stops, SFD_CLOEXEC | SFD_NONBLOCK));
    const FileDescriptor watch(ops, inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
    if (!stop.isOpen() || !watch.isOpen()
        || inotify_add_watch(
               watch.get(), folder.c_str(), Changes | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR)
            < 0) {
        complain("cannot watch " + folder + ": " + std::strerror(errno));
        return ExitCode::Failure;
    }

    writePage(design, page, options);
    while (true) {
        pollfd waits[] = {{watch.get(), POLLIN, 0}, {stop.get(), POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (waits[1].revents)
            return ExitCode::Success;
        Events events;
        if (!readEvents(watch.get(), name, events))
            break;
        // Let the rest of a save arrive.
        pollfd settle {watch.get(), POLLIN, 0};
        while (events.designChanged && !events.folderGone
               && ::poll(&settle, 1, SettleMilliseconds) > 0)
            if (!readEvents(watch.get(), name, events))
                break;
        if (events.folderGone) {
            complain(folder + " is gone; the watch ends");
            return ExitCode::Failure;
        }
        if (events.designChanged)
            writePage(design, page, options);
    }
    complain("the watch of " + folder + " failed: " + std::strerror(errno));
    return ExitCode::Failure;
}

} // namespace mosaica::cli
