// Import of the Gerber and drill files of a 25,000-object board, and the joining of its tracks.
#include "exchange/GerberImportJob.h"
#include "output/Excellon.h"
#include "output/GerberJob.h"
#include "view/DemoBoard.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tracora;

namespace {

struct GerberSet {
    // The directory lives as long as the static set, so the paths stored in job stay valid for
    // both benchmarks.
    QTemporaryDir dir;
    GerberImportJob job;
    size_t objects = 0;
};

// 22 x 22 demo circuits (about 25,000 objects) written by our own writers.
GerberSet &gerberSet()
{
    // The lambda runs on first use only: the files are written once and shared by every benchmark
    // that calls gerberSet().
    static GerberSet set = [] {
        GerberSet s;
        Board b = MakeTiledDemoBoard(22, 22);
        // Clearing PlaneOn turns every plane off before the files are written; the object count is
        // taken from that board.
        b.record.PlaneOn = {};
        s.objects = b.objects.size();
        GerberOptions opt;
        opt.frame = false;
        const ExportFrame frame = ExportFrame::forBoard(b.record, false);
        // Each pair names a Gerber job and the import slot it is read into; the file is named
        // after the slot number and registered in job.gerber at that slot.
        const std::pair<int, int> jobs[] = {{JobK1, SlotC1}, {JobK2, SlotC2}, {JobB1, SlotS1}, {JobU, SlotO}};
        for (auto [job, slot] : jobs) {
            const QString path = s.dir.filePath(QStringLiteral("layer%1.gbr").arg(slot));
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(GerberJobText(job, b, opt, frame));
            s.job.gerber[size_t(slot)] = path;
        }
        ExcellonOptions xo;
        xo.format = ExcellonOptions::MM33;
        xo.decimalPoint = true;
        s.job.drill = s.dir.filePath(QStringLiteral("holes.drl"));
        QFile f(s.job.drill);
        f.open(QIODevice::WriteOnly);
        f.write(ExcellonText(b, xo, frame));
        // The reader's drill format is set to millimetres with a decimal point, matching the MM33
        // file with decimalPoint written above.
        s.job.drillOptions.format.unit = DrillUnit::Mm;
        s.job.drillOptions.format.zeros = DrillZeros::Decimal;
        return s;
    }();
    return set;
}

void BM_ImportGerberSet(benchmark::State &state)
{
    GerberImportJob job = gerberSet().job;
    // A copy of the shared job with joining switched off, so only reading the files is timed;
    // joining is measured on its own below.
    job.optimise = false;
    size_t n = 0;
    for (auto _ : state) {
        const GerberImportResult r = RunGerberImport(job);
        n = r.objects.size();
        benchmark::DoNotOptimize(n);
    }
    state.counters["board_objects"] = double(gerberSet().objects);
    state.counters["imported"] = double(n);
}
BENCHMARK(BM_ImportGerberSet)->Unit(benchmark::kMillisecond);

void BM_OptimizeConnectedTracks(benchmark::State &state)
{
    GerberImportJob job = gerberSet().job;
    job.optimise = false;
    // Imported once outside the loop. OptimizeConnectedTracks changes its list in place, so each
    // iteration copies the list while timing is paused.
    const ImportList imported = RunGerberImport(job).objects;
    size_t after = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ImportList l = imported;
        state.ResumeTiming();
        OptimizeConnectedTracks(l);
        after = l.size();
    }
    state.counters["before"] = double(imported.size());
    state.counters["after"] = double(after);
}
BENCHMARK(BM_OptimizeConnectedTracks)->Unit(benchmark::kMillisecond);

}  // namespace
