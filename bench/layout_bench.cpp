// Load and save of a project of 50,000 objects on a sparse grid: pads with connections, tracks (some
// autorouted), zones, circles and texts with strokes.
#include "model/BoardList.h"
#include "model/LayoutFile.h"
#include "model/LayoutFileCommands.h"
#include "view/DemoBoard.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tracora;

namespace {

Project bigProject(EditingState &s, int objects)
{
    Project p;
    Board &b = AddBoard(p, s, QStringLiteral("Big"), 5000000, 5000000);
    std::vector<TObjekt *> pads;
    for (int i = 0; i < objects; ++i) {
        const float x = float(10000 + (i % 200) * 20000), y = -float(10000 + (i / 200) * 20000);
        TObjekt o = NewObject();
        switch (i % 5) {
        case 0:
            InitPad(o, {x, y}, C1, 1 + i % 9, 8000, 3000);
            break;
        case 1:
            InitTrack(o, 3000, C2);
            o.Points = {{x, y}, {x + 5000, y}, {x + 5000, y - 5000}};
            break;
        case 2:
            InitZone(o, 1000, C1);
            o.Points = {{x, y}, {x + 4000, y}, {x + 4000, y - 4000}, {x, y - 4000}};
            break;
        case 3: InitCircle(o, {x, y}, S1, 3000, 2500); break;
        default:
            InitText(o, {x, y}, QStringLiteral("R%1").arg(i), S1, 10000, 1, 1, false, false, 0);
            for (int k = 0; k < 6; ++k) {
                TObjekt st = NewObject();
                InitTrack(st, 1000, S1);
                st.Points = {{x + k * 1000, y}, {x + k * 1000, y + 5000}};
                o.Strokes.push_back(std::move(st));
            }
            break;
        }
        TObjekt &added = b.add(std::move(o));
        if (added.Kind == PAD) {
            if (!pads.empty()) {
                added.Connections.push_back(pads.back());
                pads.back()->Connections.push_back(&added);
            }
            pads.push_back(&added);
        }
        if (added.Kind == TRACK && pads.size() >= 2 && i % 10 == 1) {
            added.Autorouted = 1;
            added.RouteStart = pads[pads.size() - 2];
            added.RouteEnd = pads.back();
        }
    }
    return p;
}

// Reads the bytes into a fresh project in every iteration (its destruction included).
void readLoop(benchmark::State &state, const QByteArray &bytes)
{
    for (auto _ : state) {
        Project q;
        const LayoutReadResult r = ReadLayout(bytes, QStringLiteral("bench.trc6"), q);
        if (!r.ok) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(q.boards.data());
    }
}

void BM_WriteLayout(benchmark::State &state)
{
    EditingState s;
    const Project p = bigProject(s, int(state.range(0)));
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray b = WriteLayout(p, LayoutForm::Project);
        size = b.size();
        benchmark::DoNotOptimize(b.data());
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_WriteLayout)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ReadLayout(benchmark::State &state)
{
    EditingState s;
    const Project p = bigProject(s, int(state.range(0)));
    readLoop(state, WriteLayout(p, LayoutForm::Project));
}
BENCHMARK(BM_ReadLayout)->Arg(50000)->Unit(benchmark::kMillisecond);

// The Save command: clean-up on a copy, write to disk atomically.
void BM_SaveLayoutToFile(benchmark::State &state)
{
    EditingState s;
    Project p = bigProject(s, int(state.range(0)));
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("big.trc6"));
    for (auto _ : state) {
        const SaveOutcome out = SaveLayout(p, s, path, SaveKind::Project);
        if (!out.ok) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveLayoutToFile)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_OpenLayoutFile(benchmark::State &state)
{
    EditingState s;
    const Project p = bigProject(s, int(state.range(0)));
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("big.trc6"));
    WriteLayout(p, LayoutForm::Project, path);
    for (auto _ : state) {
        OpenAttempt a = PrepareOpen(path);
        if (a.status != OpenAttempt::Ready) state.SkipWithError("open failed");
        benchmark::DoNotOptimize(a.project.boards.data());
    }
}
BENCHMARK(BM_OpenLayoutFile)->Arg(50000)->Unit(benchmark::kMillisecond);

// Boards of real density (view/DemoBoard.h) at 25,000, 100,000 and 200,000 objects: read and
// write in MB/s of the file, and the cost per object, which should stay flat with size.
Project denseProject(int objects)
{
    Project p;
    p.boards.push_back(std::make_unique<Board>(MakeDenseBoard(objects)));
    p.activeIndex = 0;
    return p;
}

void perObject(benchmark::State &state, qsizetype bytes, size_t objects)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
    state.counters["MB"] = double(bytes) / 1e6;
    state.counters["ns_per_object"] =
        benchmark::Counter(double(objects), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_WriteDenseLayout(benchmark::State &state)
{
    const Project p = denseProject(int(state.range(0)));
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray b = WriteLayout(p, LayoutForm::Project);
        size = b.size();
        benchmark::DoNotOptimize(b.data());
    }
    perObject(state, size, p.boards[0]->objects.size());
}
BENCHMARK(BM_WriteDenseLayout)->Arg(25000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Written to a file in the temporary folder (the page cache), as the Save command writes.
void BM_SaveDenseLayoutToFile(benchmark::State &state)
{
    const Project p = denseProject(int(state.range(0)));
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("dense.trc6"));
    for (auto _ : state)
        if (!WriteLayout(p, LayoutForm::Project, path)) state.SkipWithError("write failed");
    perObject(state, QFileInfo(path).size(), p.boards[0]->objects.size());
}
BENCHMARK(BM_SaveDenseLayoutToFile)->Arg(25000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadDenseLayout(benchmark::State &state)
{
    const Project p = denseProject(int(state.range(0)));
    const QByteArray bytes = WriteLayout(p, LayoutForm::Project);
    readLoop(state, bytes);
    perObject(state, bytes.size(), p.boards[0]->objects.size());
}
BENCHMARK(BM_ReadDenseLayout)->Arg(25000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
