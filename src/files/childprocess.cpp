/*
 * Runs a program on the given input and collects its standard output under a size limit and a
 * deadline. The input goes into an in-memory file that becomes the child's standard input, output
 * arrives through a pipe, and standard error goes to /dev/null. The parent polls the pipe until
 * the output ends, the deadline passes or the limit would be exceeded. It then kills the child if
 * needed and reaps it, recording how it ended, its exit status or signal, its CPU time and its
 * peak memory.
 */
#include "childprocess.h"

#include "fileoperations.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace mosaica {

namespace {

using Clock = std::chrono::steady_clock;

// A descriptor at 0, 1 or 2 would be overwritten by the very redirections it takes part in.
FileDescriptor aboveStandardStreams(FileOperations &ops, int fd)
{
    if (fd < 0 || fd > 2)
        return FileDescriptor(ops, fd);
    // The copy is made at 3 or higher with close-on-exec, and only the copy is returned; a failed
    // fcntl gives a descriptor that is not open.
    FileDescriptor original(ops, fd);
    return FileDescriptor(ops, ::fcntl(fd, F_DUPFD_CLOEXEC, 3));
}

// The input as an unnamed file in memory, so that a program that stops reading never blocks us.
FileDescriptor inputFile(FileOperations &ops, std::string_view input)
{
    FileDescriptor file = aboveStandardStreams(ops, ::memfd_create("mosaica-input", MFD_CLOEXEC));
    if (!file.isOpen())
        return file;
    for (std::size_t done = 0; done < input.size();) {
        const ssize_t n = ops.write(file.get(), input.data() + done, input.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return {};
        done += static_cast<std::size_t>(n);
    }
    // The offset is rewound so that the child reads from the start of what was written.
    if (::lseek(file.get(), 0, SEEK_SET) != 0)
        return {};
    return file;
}

int millisecondsUntil(Clock::time_point deadline)
{
    const auto left
        = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Once the deadline has passed this gives 0, so poll returns at once rather than waiting with
    // no limit, as a negative value would.
    return static_cast<int>(std::max<long long>(left.count(), 0));
}

class SpawnSettings
{
public:
    SpawnSettings()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    SpawnSettings(const SpawnSettings &) = delete;
    SpawnSettings &operator=(const SpawnSettings &) = delete;
    ~SpawnSettings()
    {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }

    posix_spawn_file_actions_t actions {};
    posix_spawnattr_t attributes {};
};

ProgramRun notStarted(int error)
{
    ProgramRun run;
    run.error = std::strerror(error);
    return run;
}

} // namespace

ProgramRun runProgram(const std::string &program,
                      const std::vector<std::string> &arguments,
                      std::string_view input,
                      std::size_t maxOutput,
                      std::chrono::milliseconds timeout)
{
    FileOperations &ops = FileOperations::current();
    const auto deadline = Clock::now() + timeout;
    FileDescriptor in = inputFile(ops, input);
    if (!in.isOpen())
        return notStarted(errno);
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return notStarted(errno);
    FileDescriptor outRead = aboveStandardStreams(ops, ends[0]);
    FileDescriptor outWrite = aboveStandardStreams(ops, ends[1]);
    if (!outRead.isOpen() || !outWrite.isOpen())
        return notStarted(errno);

    SpawnSettings settings;
    sigset_t signals;
    sigemptyset(&signals);
    // The child starts with no signals blocked and every signal at its default action, whatever
    // the parent has set.
    posix_spawnattr_setsigmask(&settings.attributes, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&settings.attributes, &signals);
    posix_spawnattr_setflags(&settings.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_adddup2(&settings.actions, in.get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&settings.actions, outWrite.get(), STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&settings.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv {const_cast<char *>(program.c_str())};
    for (const auto &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn reports failure in its return value, not in errno, so that value is passed on.
    if (const int error = posix_spawn(
            &pid, program.c_str(), &settings.actions, &settings.attributes, argv.data(), environ);
        error != 0)
        return notStarted(error);
    (void)in.close();
    (void)outWrite.close();

    ProgramRun run;
    // Here Exited only means that the output ended; the wait below turns it into Signalled or
    // records the exit status.
    run.end = ProgramRun::End::Exited;
    char chunk[65536];
    for (;;) {
        pollfd ready {outRead.get(), POLLIN, 0};
        const int polled = ::poll(&ready, 1, millisecondsUntil(deadline));
        if (polled < 0 && errno == EINTR)
            continue;
        // A return of 0 means the deadline passed; any other poll error ends the run the same way.
        if (polled <= 0) {
            run.end = ProgramRun::End::TimedOut;
            break;
        }
        const ssize_t n = ops.read(outRead.get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        // A chunk that would pass maxOutput is dropped whole, so output never exceeds the limit.
        // With maxOutput 100 and 90 bytes kept, a 20-byte chunk ends the run with 90 bytes.
        if (run.output.size() + static_cast<std::size_t>(n) > maxOutput) {
            run.end = ProgramRun::End::TooMuchOutput;
            break;
        }
        run.output.append(chunk, static_cast<std::size_t>(n));
    }
    (void)outRead.close();

    // A program that closed its output may still run; it gets until the deadline to end.
    if (run.end != ProgramRun::End::Exited)
        ::kill(pid, SIGKILL);
    int status = 0;
    struct rusage usage
    {
    };
    for (;;) {
        const pid_t ended
            = ::wait4(pid, &status, run.end == ProgramRun::End::Exited ? WNOHANG : 0, &usage);
        if (ended == pid)
            break;
        if (ended < 0 && errno == EINTR)
            continue;
        // A failed wait discards the collected output and reports the error as a run that never
        // started.
        if (ended < 0)
            return notStarted(errno);
        if (millisecondsUntil(deadline) > 0) {
            ::poll(nullptr, 0, 2);
        } else {
            run.end = ProgramRun::End::TimedOut;
            ::kill(pid, SIGKILL);
        }
    }
    const auto seconds = [](const timeval &t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.maxResidentKilobytes = usage.ru_maxrss;
    // Only a run that reached the end of its output unkilled reads the status; a timed-out or
    // over-limit run leaves status unset.
    if (run.end == ProgramRun::End::Exited) {
        if (WIFSIGNALED(status)) {
            run.end = ProgramRun::End::Signalled;
            run.status = WTERMSIG(status);
        } else {
            run.status = WEXITSTATUS(status);
        }
    }
    return run;
}

} // namespace mosaica
