// Speed of the core where a user waits for it, on the largest design the editor makes (51 cells).
// Run: ./bench.sh, or build/bin/mosaica_bench after a build with benchmarks.
#include "designs.h"
#include "export/htmlexport.h"
#include "layout/html5page.h"
#include "model/mouse.h"
#include "specfile/specfile.h"

#include <benchmark/benchmark.h>

namespace {

using namespace mosaica;
using mosaica::bench::fullDesign;
using mosaica::bench::variedDesign;

void buildPageOf(benchmark::State &state, Document doc)
{
    for (auto _ : state) {
        BuildHtmlDocument(doc);
        benchmark::DoNotOptimize(doc.htmlText);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(doc.htmlText.size()));
}

void BuildPage(benchmark::State &state)
{
    buildPageOf(state, fullDesign());
}
BENCHMARK(BuildPage);

// The yardstick for BuildPage: the page's bytes appended one by one to a new text, the least
// any generator that produces its output a character at a time must spend.
void CopyPageBytes(benchmark::State &state)
{
    Document doc = fullDesign();
    BuildHtmlDocument(doc);
    const std::string page = doc.htmlText;
    for (auto _ : state) {
        std::string copy;
        for (const char c : page)
            copy += c;
        benchmark::DoNotOptimize(copy);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(page.size()));
}
BENCHMARK(CopyPageBytes);

void buildHtml5PageOf(benchmark::State &state, const Document &doc)
{
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string page = buildHtml5Page(doc, {"Benchmark", "en"});
        size = page.size();
        benchmark::DoNotOptimize(page);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(size));
}

// The HTML5 page of the same design, measured against BuildPage.
void BuildHtml5Page(benchmark::State &state)
{
    buildHtml5PageOf(state, fullDesign());
}
BENCHMARK(BuildHtml5Page);

// Both pages again for a design whose framesets all have lists of sizes of their own.
void BuildPageVaried(benchmark::State &state)
{
    buildPageOf(state, variedDesign());
}
BENCHMARK(BuildPageVaried);

void BuildHtml5PageVaried(benchmark::State &state)
{
    buildHtml5PageOf(state, variedDesign());
}
BENCHMARK(BuildHtml5PageVaried);

void WriteSpecFile(benchmark::State &state)
{
    const Document doc = fullDesign();
    for (auto _ : state)
        benchmark::DoNotOptimize(specFileText(doc));
}
BENCHMARK(WriteSpecFile);

void ReadSpecFile(benchmark::State &state)
{
    const std::string text = specFileText(fullDesign());
    Document read;
    startUp(read, 1'000'000, 1'000'000, 15, 15);
    for (auto _ : state) {
        ResetLayout(read);
        benchmark::DoNotOptimize(readSpecText(read, text));
    }
}
BENCHMARK(ReadSpecFile);

// Splitting cell 0 of the 50-cell design and undoing it, with cell 0's code held at the given
// number of digits (undo leaves the kept half's longer code, so it is set again each time).
void SplitAndUndo(benchmark::State &state)
{
    Document doc = fullDesign();
    UndoLastSplit(doc);
    QuietDesktop desktop(MessageAnswer::Yes);
    const std::string code(static_cast<std::size_t>(state.range(0)), '1');
    for (auto _ : state) {
        doc.Thecell[0].Tag = code;
        doc.selectedCell = 0;
        doc.colSplits = 0; // the counter would otherwise shrink the halves without end
        SplitCell(doc, desktop, ColumnSplit);
        UndoLastSplit(doc);
    }
}
BENCHMARK(SplitAndUndo)->Arg(1)->Arg(8)->Arg(32)->Arg(128);

// One mouse move of a live drag of cell 0's right border, between two positions.
void LiveDragMove(benchmark::State &state)
{
    Document doc = fullDesign();
    QuietDesktop desktop(MessageAnswer::Yes);
    const Cell &cell = doc.Thecell[0];
    const float edge = cell.Width - SizingZone / 2;
    const float y = cell.Height / 2;
    cellMouseMove(doc, desktop, 0, 0, edge, y);
    cellMouseDown(doc, desktop, 0, LeftButton);
    float x = edge;
    for (auto _ : state) {
        x = x == edge ? edge + 15 : edge;
        cellMouseMove(doc, desktop, 0, LeftButton, x, y);
        benchmark::DoNotOptimize(doc.pixelbox);
    }
    if (doc.dragEdge == 0)
        state.SkipWithError("the move did not drag a border");
}
BENCHMARK(LiveDragMove);

} // namespace
