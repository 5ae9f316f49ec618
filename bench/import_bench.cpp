// The import of the pages that cost the HTML parser the most, each read by the page reader
// within its limits; the counters give the reader's processor time and peak memory, the label
// the outcome. A small page, imported and parsed in this process, shows what the reader's own
// process costs.
// Run: ./bench.sh, or build-bench/bin/mosaica_import_bench.
#include "files/childprocess.h"
#include "import/frameimport.h"
#include "import/missingframeset.h"
#include "import/pagereader.h"
#include "support/hostilepages.h"

#include <benchmark/benchmark.h>

namespace {

using namespace mosaica;
using namespace mosaica::testing;

Document startedDocument()
{
    Document doc;
    startUp(doc, 15360, 11220, 15, 15);
    return doc;
}

void ImportPage(benchmark::State &state, const std::string &page)
{
    ImportResult result;
    for (auto _ : state) {
        Document doc = startedDocument();
        result = importFramesetPage(doc, page);
    }
    // Once more, straight to the reader, for its figures.
    const ReaderLimits limits;
    const ProgramRun run = runProgram(pageReaderPath(),
                                      readerArguments(limits),
                                      page,
                                      4 * page.size() + 65536,
                                      std::chrono::seconds(limits.wallSeconds));
    state.counters["page_KB"] = static_cast<double>(page.size()) / 1024;
    state.counters["reader_cpu_s"] = run.cpuSeconds;
    state.counters["reader_peak_MB"] = static_cast<double>(run.maxResidentKilobytes) / 1024;
    state.SetLabel(result.imported ? "imported " + std::to_string(result.frames) + " frames"
                                   : result.refusal.substr(0, 100));
}

BENCHMARK_CAPTURE(ImportPage, NestedObjects300000, nestedObjects(300000))
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImportPage, NestedDivs120000, nestedDivs(120000))
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImportPage, FrameWith100000Attributes, frameWithAttributes(100000))
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImportPage, ReconstructedFormatting2400, reconstructedFormatting(2400))
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImportPage, SparseGrid100000, sparseGrid(100000))
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImportPage, ManyFrames200000, manyFrames(200000))
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImportPage, LongShallowPage100000, longShallowPage(100000))
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImportPage, PageOfLinks16MB, pageOfLinks(1000000))
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImportPage, SmallPage, std::string("<frameset cols=\"*,*\"><frame><frame>"))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void ParseSmallPageInProcess(benchmark::State &state)
{
    const std::string page = "<frameset cols=\"*,*\"><frame><frame>";
    for (auto _ : state)
        benchmark::DoNotOptimize(parseFramesetPage(page, findMissingFrameset));
}
BENCHMARK(ParseSmallPageInProcess)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
