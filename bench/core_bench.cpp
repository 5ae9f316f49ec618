// Speed of the commands a user waits for, on the largest design the editor makes (51 cells).
// Run: build/bin/mosaica_bench
#include "export/htmlexport.h"
#include "model/desktop.h"
#include "model/split.h"
#include "specfile/specfile.h"

#include <benchmark/benchmark.h>

namespace {

class SilentDesktop : public mosaica::Desktop
{
public:
    mosaica::MessageAnswer messageBox(const std::string &,
                                      mosaica::MessageButtons,
                                      mosaica::MessageIcon,
                                      const std::string &) override
    {
        return mosaica::MessageAnswer::Yes;
    }
    void beep() override { }
    void processEvents() override { }
    std::optional<std::string> fileDialog(const mosaica::FileDialogRequest &) override
    {
        return std::nullopt;
    }
    void setScreenPointer(mosaica::PointerShape) override { }
    void showProperties() override { }
    void hideProperties() override { }
};

mosaica::Document fullDesign()
{
    using namespace mosaica;
    Document doc;
    startUp(doc, 1'000'000, 1'000'000, 15, 15);
    SilentDesktop desktop;
    while (doc.lastCell < MaxCells - 1) {
        int widest = 0;
        for (int i = 1; i <= doc.lastCell; ++i)
            if (doc.Thecell[i].Width * doc.Thecell[i].Height
                > doc.Thecell[widest].Width * doc.Thecell[widest].Height)
                widest = i;
        doc.selectedCell = widest;
        SplitCell(doc, desktop, doc.lastCell % 2 ? RowSplit : ColumnSplit);
        doc.CellAttributes[doc.lastCell][SlotUrl] = "page " + std::to_string(doc.lastCell) + ".htm";
    }
    return doc;
}

void BuildPage(benchmark::State &state)
{
    mosaica::Document doc = fullDesign();
    for (auto _ : state) {
        mosaica::BuildHtmlDocument(doc);
        benchmark::DoNotOptimize(doc.htmlText);
    }
}
BENCHMARK(BuildPage);

void WriteAndReadSpecFile(benchmark::State &state)
{
    const mosaica::Document doc = fullDesign();
    for (auto _ : state) {
        const std::string text = mosaica::specFileText(doc);
        mosaica::Document read;
        mosaica::startUp(read, 1'000'000, 1'000'000, 15, 15);
        mosaica::ResetLayout(read);
        benchmark::DoNotOptimize(mosaica::readSpecText(read, text));
    }
}
BENCHMARK(WriteAndReadSpecFile);

void SplitAndUndo(benchmark::State &state)
{
    mosaica::Document doc = fullDesign();
    mosaica::UndoLastSplit(doc);
    SilentDesktop desktop;
    for (auto _ : state) {
        doc.selectedCell = 0;
        doc.colSplits = 0; // the counter would otherwise shrink the halves without end
        mosaica::SplitCell(doc, desktop, mosaica::ColumnSplit);
        mosaica::UndoLastSplit(doc);
    }
}
BENCHMARK(SplitAndUndo);

} // namespace
