// One mouse move of a live border drag through the designer's window, offscreen: the event's
// routing, the core's move, and the window redrawing what changed.
// Run: ./bench.sh, or QT_QPA_PLATFORM=offscreen build/bin/mosaica_window_bench.
#include "designs.h"
#include "mainwindow/mainform.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWindow>
#include <benchmark/benchmark.h>

namespace {

using namespace mosaica;

void LiveDragMoveThroughWindow(benchmark::State &state)
{
    QuietDesktop desktop(MessageAnswer::Yes);
    Mainform window(desktop);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was never shown");
        return;
    }
    Document &doc = window.document();
    doc.selectedCell = 0;
    SplitCell(doc, desktop, ColumnSplit);
    for (int i = 0; i <= doc.lastCell; ++i)
        doc.Thescroll[i].Visible = false; // a marker would take the press at the border
    window.syncView();

    QWindow *handle = window.windowHandle();
    QLabel *cell = window.cellWidget(0);
    const int edge = cell->width() - 2;
    const auto at = [&](int x) {
        return cell->mapTo(&window, QPoint(x, 100));
    };
    QTest::mouseMove(handle, at(edge));
    QTest::mousePress(handle, Qt::LeftButton, {}, at(edge));
    int x = edge;
    for (auto _ : state) {
        x = x == edge ? edge + 1 : edge;
        QTest::mouseMove(handle, at(x));
        // The paint of the moved border happens in the event loop; it belongs to the move.
        QCoreApplication::processEvents();
    }
    QTest::mouseRelease(handle, Qt::LeftButton, {}, at(x));
    if (doc.dragEdge == 0)
        state.SkipWithError("the moves did not drag a border");
}
BENCHMARK(LiveDragMoveThroughWindow)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
