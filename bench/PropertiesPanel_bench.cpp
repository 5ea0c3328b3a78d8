// The properties panel on a big board (BenchBoard.h): a refresh with every object of the
// 25,000 selected (lists by category, the first page filled from all pads), and the same for
// the functions behind it alone.
#include "BenchBoard.h"
#include "editing/EditController.h"
#include "editing/Properties.h"
#include "editing/ui/EigenschaftenDlg.h"
#include "view/Overlay.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace tracora;

namespace {

// A tool host that does nothing: the panel only edits through the controller.
struct QuietHost : ToolHost {
    OverlayState state;
    DPoint toBoard(QPointF p) const override { return {p.x(), p.y()}; }
    QPointF toPixel(DPoint b) const override { return {b.x, b.y}; }
    DPoint snap(DPoint b, Modifiers) const override { return b; }
    double grid() const override { return 12700; }
    void zoomAtPoint(DPoint, double) override {}
    void zoomCentred(double) override {}
    bool zoomToRect(QPointF, QPointF) override { return false; }
    OverlayState &overlay() override { return state; }
    void overlayChanged() override {}
    void setCursor(ToolCursor) override {}
    void setHelpText(const QString &) override {}
    void message(MessageKind, const QString &) override {}
    bool confirm(const QString &) override { return true; }
    void boardChanged() override {}
    void historyChanged() override {}
};

// Members are built in order and destroyed in reverse, so p, s and host exist before the
// controller and panel that take them by reference, and the panel goes before the controller it
// was built from.
struct Fixture {
    Project p;
    EditingState s;
    QuietHost host;
    std::unique_ptr<EditController> controller;
    std::unique_ptr<TEigenschaftenDlg> panel;
    Fixture()
    {
        bench::LoadBenchBoard(p, s);
        // Every object is selected before the controller and panel are made.
        for (auto &o : p.active()->objects) o->Selected = 1;
        controller = std::make_unique<EditController>(p, s, host);
        panel = std::make_unique<TEigenschaftenDlg>(p, s, *controller);
        panel->show();
    }
};

Fixture &fixture()
{
    // QApplication keeps references to argc and argv, so they are static and outlive it.
    static int argc = 1;
    static char name[] = "PropertiesPanel_bench";
    static char *argv[] = {name, nullptr};
    // Offscreen only when the caller set no platform, so the panel runs without a display; this
    // must precede the QApplication.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    // Made after the QApplication, since the panel is a widget; static, so the board loads once
    // and both benchmarks share it.
    static Fixture f;
    return f;
}

void BM_PanelRefreshAllSelected(benchmark::State &st)
{
    Fixture &f = fixture();
    // Only the refresh is timed; the selection stays as the fixture set it.
    for (auto _ : st) f.panel->refreshNow();
    st.counters["objects"] = double(f.p.active()->objects.size());
}
BENCHMARK(BM_PanelRefreshAllSelected)->Unit(benchmark::kMillisecond);

void BM_CollectAndReadAllSelected(benchmark::State &st)
{
    Fixture &f = fixture();
    const Board &b = *f.p.active();
    for (auto _ : st) {
        // The lists are rebuilt in each iteration, so collecting counts in the time beside reading
        // pads and tracks.
        const CategoryLists lists = CollectCategories(b);
        benchmark::DoNotOptimize(ReadPads(b, lists[CatPad], f.s));
        benchmark::DoNotOptimize(ReadTracks(b, lists[CatTrack]));
    }
}
BENCHMARK(BM_CollectAndReadAllSelected)->Unit(benchmark::kMillisecond);

}  // namespace
