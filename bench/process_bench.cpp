// Whole processes, measured side by side: one export against a process that only copies a file,
// 1000 single exports against one batch, batches of 10,000 (and of 100,000 designs named by a
// list, when MOSAICA_BENCH_LARGE is set), and the ways of flushing a batch's
// pages to the disk. Everything runs while another process writes to the same disk, as on a
// machine in use: a flush then also waits for that process's data.
// Run: ./bench.sh, which gives the folder to work in (it must be on a disk: the pages are flushed).
#include "designs.h"
#include "export/htmlexport.h"
#include "specfile/specfile.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int Designs = 1000;
constexpr int ManyDesigns = 10'000;
// More names than a command line holds: given through --files-from.
constexpr int LargeBatch = 100'000;
// The batch runs with as few descriptors as a small limit allows, whatever its number of designs.
constexpr rlim_t BatchDescriptorLimit = 64;

fs::path binFolder()
{
    return fs::read_symlink("/proc/self/exe").parent_path();
}

fs::path workFolder()
{
    const char *work = std::getenv("MOSAICA_BENCH_WORK");
    return work ? fs::path(work) : binFolder() / "bench-work";
}

fs::path designPath(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "design-%05d.spc", i);
    return workFolder() / "designs" / name;
}

fs::path pagesFolder()
{
    return workFolder() / "pages";
}

bool largeBatches()
{
    return std::getenv("MOSAICA_BENCH_LARGE") != nullptr;
}

// Writes the 51-cell design once and copies of it under their own names, as many as the largest
// batch takes: copies, not links, as two links to one file are one design to the batch.
void writeDesigns()
{
    fs::create_directories(workFolder() / "designs");
    fs::create_directories(pagesFolder());
    const std::string text = mosaica::specFileText(mosaica::bench::fullDesign());
    for (int i = 0; i < (largeBatches() ? LargeBatch : ManyDesigns); ++i) {
        std::ofstream out(designPath(i), std::ios::binary);
        out << text;
    }
}

/**
 * The other program on the disk: writes 1 MiB blocks at 40 MiB/s, without flushing, over a file
 * of at most 256 MiB, until the benchmark ends it (or for 20 minutes at most).
 */
class BackgroundWriter
{
public:
    BackgroundWriter()
    {
        const std::string file = (workFolder() / "background.bin").string();
        m_pid = ::fork();
        if (m_pid != 0)
            return;
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const std::string block(1 << 20, 'x');
        constexpr int Blocks = 256;
        constexpr auto Period = std::chrono::milliseconds(25);
        const auto start = std::chrono::steady_clock::now();
        for (long n = 0;
             fd >= 0 && std::chrono::steady_clock::now() - start < std::chrono::minutes(20);
             ++n) {
            if (::pwrite(
                    fd, block.data(), block.size(), (n % Blocks) * static_cast<off_t>(block.size()))
                < 0)
                break;
            std::this_thread::sleep_until(start + (n + 1) * Period);
        }
        ::_exit(0);
    }
    BackgroundWriter(const BackgroundWriter &) = delete;
    BackgroundWriter &operator=(const BackgroundWriter &) = delete;
    ~BackgroundWriter()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
        std::error_code ignored;
        fs::remove(workFolder() / "background.bin", ignored);
    }

private:
    pid_t m_pid = -1;
};

struct Finished
{
    int status = -1; ///< the exit status, or -1
    long maxRssKb = 0;
};

// Runs a program with its standard output on /dev/null, under a descriptor limit when one is
// given.
Finished run(const std::vector<std::string> &args, rlim_t descriptorLimit = 0)
{
    std::vector<char *> argv;
    for (const auto &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        if (descriptorLimit != 0) {
            const struct ::rlimit limit
            {
                descriptorLimit, descriptorLimit
            };
            ::setrlimit(RLIMIT_NOFILE, &limit);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    Finished finished;
    int status = 0;
    struct ::rusage usage
    {
    };
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status))
        return finished;
    finished.status = WEXITSTATUS(status);
    finished.maxRssKb = usage.ru_maxrss;
    return finished;
}

/**
 * The worst exit status and the peak memory of the processes a benchmark ran. Every benchmark
 * here reports both, as the CSV output needs the same counters on every row.
 */
class Outcomes
{
public:
    void add(const Finished &finished)
    {
        m_maxRssKb = std::max(m_maxRssKb, finished.maxRssKb);
        if (finished.status != 0)
            m_worstStatus = finished.status;
    }
    void report(benchmark::State &state) const
    {
        state.counters["maxrss_kb"] = static_cast<double>(m_maxRssKb);
        state.counters["exit_status"] = m_worstStatus;
    }

private:
    long m_maxRssKb = 0;
    int m_worstStatus = 0;
};

std::string exporter()
{
    return (binFolder() / "mosaica-export").string();
}

void SingleExportToStdout(benchmark::State &state)
{
    Outcomes outcomes;
    for (auto _ : state) {
        const Finished finished = run({exporter(), designPath(0).string()});
        outcomes.add(finished);
        if (finished.status != 0)
            state.SkipWithError("mosaica-export failed");
    }
    outcomes.report(state);
}
BENCHMARK(SingleExportToStdout)->UseRealTime()->Unit(benchmark::kMicrosecond);

void CopyProcessToStdout(benchmark::State &state)
{
    const std::string copy = (binFolder() / "mosaica_copy").string();
    Outcomes outcomes;
    for (auto _ : state) {
        const Finished finished = run({copy, designPath(0).string()});
        outcomes.add(finished);
        if (finished.status != 0)
            state.SkipWithError("the copying process failed");
    }
    outcomes.report(state);
}
BENCHMARK(CopyProcessToStdout)->UseRealTime()->Unit(benchmark::kMicrosecond);

void ThousandSingleExports(benchmark::State &state)
{
    Outcomes outcomes;
    for (auto _ : state) {
        for (int i = 0; i < Designs; ++i) {
            const fs::path page
                = pagesFolder() / designPath(i).filename().replace_extension(".htm");
            const Finished finished = run({exporter(), designPath(i).string(), page.string()});
            outcomes.add(finished);
            if (finished.status != 0) {
                state.SkipWithError("mosaica-export failed");
                break;
            }
        }
    }
    outcomes.report(state);
}
BENCHMARK(ThousandSingleExports)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// One batch process on one thread, under a descriptor limit far below its number of designs;
// reports its peak memory.
void Batch(benchmark::State &state)
{
    std::vector<std::string> args {exporter(), "--out-dir", pagesFolder().string()};
    for (int i = 0; i < state.range(0); ++i)
        args.push_back(designPath(i).string());
    Outcomes outcomes;
    // Reported rather than skipped: a batch that runs out of descriptors fails a target.
    for (auto _ : state)
        outcomes.add(run(args, BatchDescriptorLimit));
    outcomes.report(state);
}
BENCHMARK(Batch)->Arg(Designs)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Batch)->Arg(ManyDesigns)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The same batch with its designs named one a line in a list file.
void BatchFromList(benchmark::State &state)
{
    const fs::path list = workFolder() / "designs.list";
    {
        std::ofstream out(list, std::ios::binary);
        for (int i = 0; i < state.range(0); ++i)
            out << designPath(i).string() << '\n';
    }
    const std::vector<std::string> args {
        exporter(), "--out-dir", pagesFolder().string(), "--files-from", list.string()};
    Outcomes outcomes;
    for (auto _ : state)
        outcomes.add(run(args, BatchDescriptorLimit));
    outcomes.report(state);
}
BENCHMARK(BatchFromList)
    ->Arg(ManyDesigns)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

/** The ways of making a batch's pages durable before they are renamed into place. */
enum class Flush {
    FileSystem, ///< one syncfs for the whole batch
    Groups, ///< one syncfs for each group of 250 pages
    EachFile ///< fdatasync of every page, on 32 threads at once
};

// 1000 pages written as the batch writes them (temporary, closed), flushed the given way, then
// renamed into place with one flush of the folder for each group.
void FlushPages(benchmark::State &state)
{
    const auto flush = static_cast<Flush>(state.range(0));
    const int group = flush == Flush::Groups ? 250 : Designs;
    mosaica::Document doc = mosaica::bench::fullDesign();
    mosaica::BuildHtmlDocument(doc);
    const std::string bytes = doc.htmlText + "\r\n";
    const fs::path folder = workFolder() / "flushed";
    fs::create_directories(folder);
    for (auto _ : state) {
        for (int start = 0; start < Designs; start += group) {
            std::vector<std::string> temporaries;
            for (int i = start; i < start + group; ++i) {
                temporaries.push_back((folder / (".page" + std::to_string(i) + ".tmp")).string());
                const int fd
                    = ::open(temporaries.back().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) < 0 || ::close(fd) != 0)
                    state.SkipWithError("writing a page failed");
            }
            const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
            if (flush == Flush::EachFile) {
                std::atomic<std::size_t> next = 0;
                const auto worker = [&] {
                    for (std::size_t k = next++; k < temporaries.size(); k = next++) {
                        const int fd = ::open(temporaries[k].c_str(), O_RDONLY);
                        if (fd < 0 || ::fdatasync(fd) != 0)
                            state.SkipWithError("fdatasync failed");
                        ::close(fd);
                    }
                };
                std::vector<std::thread> threads;
                for (int t = 0; t < 32; ++t)
                    threads.emplace_back(worker);
                for (auto &thread : threads)
                    thread.join();
            } else if (::syncfs(folderFd) != 0) {
                state.SkipWithError("syncfs failed");
            }
            for (int i = start; i < start + group; ++i) {
                const fs::path page = folder / ("page" + std::to_string(i) + ".htm");
                if (::rename(temporaries[i - start].c_str(), page.c_str()) != 0)
                    state.SkipWithError("rename failed");
            }
            if (::fsync(folderFd) != 0)
                state.SkipWithError("flushing the folder failed");
            ::close(folderFd);
        }
    }
    Outcomes().report(state); // no process of its own
}
BENCHMARK(FlushPages)
    ->ArgName("flush")
    ->Arg(static_cast<int>(Flush::FileSystem))
    ->Arg(static_cast<int>(Flush::Groups))
    ->Arg(static_cast<int>(Flush::EachFile))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    writeDesigns();
    benchmark::Initialize(&argc, argv);
    if (largeBatches())
        benchmark::RegisterBenchmark("BatchFromList", BatchFromList)
            ->Arg(LargeBatch)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    const BackgroundWriter writer;
    // Let the other program's unflushed data build up before the first measurement.
    std::this_thread::sleep_for(std::chrono::seconds(5));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
