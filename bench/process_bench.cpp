// Whole processes, measured side by side: one export against a process that only copies a file,
// and (for a site of many designs) 1000 single exports against one batch.
// Run: ./bench.sh, which gives the folder to work in (it must be on a disk: the pages are flushed).
#include "designs.h"
#include "specfile/specfile.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

namespace fs = std::filesystem;

constexpr int Designs = 1000;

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
    std::snprintf(name, sizeof name, "design-%04d.spc", i);
    return workFolder() / "designs" / name;
}

fs::path pagesFolder()
{
    return workFolder() / "pages";
}

// Writes the 51-cell design once and 1000 copies of it under their own names.
void writeDesigns()
{
    fs::create_directories(workFolder() / "designs");
    fs::create_directories(pagesFolder());
    const std::string text = mosaica::specFileText(mosaica::bench::fullDesign());
    for (int i = 0; i < Designs; ++i) {
        std::ofstream out(designPath(i), std::ios::binary);
        out << text;
    }
}

// Runs a program with its standard output on /dev/null; its exit status, or -1.
int run(const std::vector<std::string> &args)
{
    std::vector<char *> argv;
    for (const auto &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::string exporter()
{
    return (binFolder() / "mosaica-export").string();
}

void SingleExportToStdout(benchmark::State &state)
{
    for (auto _ : state) {
        if (run({exporter(), designPath(0).string()}) != 0)
            state.SkipWithError("mosaica-export failed");
    }
}
BENCHMARK(SingleExportToStdout)->UseRealTime()->Unit(benchmark::kMicrosecond);

void CopyProcessToStdout(benchmark::State &state)
{
    const std::string copy = (binFolder() / "mosaica_copy").string();
    for (auto _ : state) {
        if (run({copy, designPath(0).string()}) != 0)
            state.SkipWithError("the copying process failed");
    }
}
BENCHMARK(CopyProcessToStdout)->UseRealTime()->Unit(benchmark::kMicrosecond);

void ThousandSingleExports(benchmark::State &state)
{
    for (auto _ : state) {
        for (int i = 0; i < Designs; ++i) {
            const fs::path page
                = pagesFolder() / designPath(i).filename().replace_extension(".htm");
            if (run({exporter(), designPath(i).string(), page.string()}) != 0) {
                state.SkipWithError("mosaica-export failed");
                break;
            }
        }
    }
}
BENCHMARK(ThousandSingleExports)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The same 1000 pages, written by one batch process on one thread.
void BatchOfThousand(benchmark::State &state)
{
    std::vector<std::string> args {exporter(), "--out-dir", pagesFolder().string()};
    for (int i = 0; i < Designs; ++i)
        args.push_back(designPath(i).string());
    for (auto _ : state) {
        if (run(args) != 0)
            state.SkipWithError("mosaica-export --out-dir failed");
    }
}
BENCHMARK(BatchOfThousand)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    writeDesigns();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
