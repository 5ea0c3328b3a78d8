// Load and save of a project of 50,000 objects on a sparse grid: pads with connections, tracks (some
// autorouted), zones, circles and texts with strokes; of boards of real density at 25,000, 100,000
// and 200,000 objects (cost per object, split into reading and destruction, beside the cost of the
// same allocations without any reading); and of any layout files given as arguments:
//   layout_bench [board.trc6 ...] [--benchmark_filter=...]
#include "model/BoardList.h"
#include "model/LayoutFile.h"
#include "model/LayoutFileCommands.h"
#include "view/DemoBoard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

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
    if (bytes > 0) {
        state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
        state.counters["MB"] = double(bytes) / 1e6;
    }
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

// The two parts of BM_ReadDenseLayout apart: "/0" times the read alone, "/1" the destruction of
// the project it made alone.
void BM_ReadDenseLayoutPart(benchmark::State &state)
{
    const Project p = denseProject(int(state.range(0)));
    const QByteArray bytes = WriteLayout(p, LayoutForm::Project);
    const bool destruction = state.range(1) == 1;
    for (auto _ : state) {
        if (destruction) state.PauseTiming();
        std::optional<Project> q(std::in_place);
        if (!ReadLayout(bytes, QStringLiteral("bench.trc6"), *q).ok) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(q->boards.data());
        if (destruction) state.ResumeTiming();
        else state.PauseTiming();
        q.reset();
        if (!destruction) state.ResumeTiming();
    }
    perObject(state, bytes.size(), p.boards[0]->objects.size());
}
BENCHMARK(BM_ReadDenseLayoutPart)
    ->ArgsProduct({{25000, 100000, 200000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The read alone (as "/0" above) with the processor's caches filled with other data before each
// read, as they are when a file is opened in the program: every size starts from the same cold
// memory, where the loops above let the smaller boards find the memory freed by the previous
// read still in the cache.
void BM_ReadDenseLayoutCold(benchmark::State &state)
{
    const Project p = denseProject(int(state.range(0)));
    const QByteArray bytes = WriteLayout(p, LayoutForm::Project);
    std::vector<char> other(size_t(512) << 20, 1);
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t i = 0; i < other.size(); i += 64) other[i] = char(other[i] + 1);
        benchmark::ClobberMemory();
        std::optional<Project> q(std::in_place);
        state.ResumeTiming();
        if (!ReadLayout(bytes, QStringLiteral("bench.trc6"), *q).ok) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(q->boards.data());
        state.PauseTiming();
        q.reset();
        state.ResumeTiming();
    }
    perObject(state, bytes.size(), p.boards[0]->objects.size());
}
BENCHMARK(BM_ReadDenseLayoutCold)->Arg(25000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the memory alone costs: the bytes of the file read once and the objects of the dense
// board made and destroyed as the reader makes them (each object with its points, strokes and
// text allocated and written once), without any parsing. Its cost per object against size shows
// how much of the reader's rise is the memory's.
void BM_DenseObjectsWithoutReading(benchmark::State &state)
{
    struct Shape {
        uint8_t kind;
        uint32_t points;
        qsizetype text;
        std::vector<uint32_t> strokes;  // point counts
    };
    std::vector<Shape> shapes;
    QByteArray bytes;
    {
        const Project p = denseProject(int(state.range(0)));
        bytes = WriteLayout(p, LayoutForm::Project);
        for (const auto &o : p.boards[0]->objects) {
            Shape sh{o->Kind, uint32_t(o->Points.size()), o->Text.size(), {}};
            for (const TObjekt &st : o->Strokes) sh.strokes.push_back(uint32_t(st.Points.size()));
            shapes.push_back(std::move(sh));
        }
    }
    for (auto _ : state) {
        uint64_t sum = 0;
        for (qsizetype i = 0; i + 8 <= bytes.size(); i += 8) {
            uint64_t w;
            std::memcpy(&w, bytes.constData() + i, 8);
            sum += w;
        }
        benchmark::DoNotOptimize(sum);
        ObjectList list;
        list.reserve(shapes.size());
        for (const Shape &sh : shapes) {
            TObjekt &o = *list.emplace_back(std::unique_ptr<TObjekt>(new TObjekt));
            o.Kind = sh.kind;
            o.Points.resize(sh.points);
            if (sh.text) o.Text = QString(sh.text, QLatin1Char('x'));
            o.Strokes.resize(sh.strokes.size());
            for (size_t k = 0; k < sh.strokes.size(); ++k) o.Strokes[k].Points.resize(sh.strokes[k]);
        }
        benchmark::DoNotOptimize(list.data());
    }
    perObject(state, bytes.size(), shapes.size());
}
BENCHMARK(BM_DenseObjectsWithoutReading)->Arg(25000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A layout file given as an argument: read (with destruction) and written to the page cache.
void registerFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        std::exit(2);
    }
    const QByteArray bytes = f.readAll();
    auto project = std::make_shared<Project>();
    const LayoutReadResult r = ReadLayout(bytes, QFileInfo(path).fileName(), *project);
    if (!r.ok) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(r.message));
        std::exit(2);
    }
    size_t objects = 0;
    for (const auto &b : project->boards) objects += b->objects.size();
    const std::string name = QFileInfo(path).fileName().toStdString();
    std::printf("%s: %zu objects on %zu boards, %lld bytes\n", name.c_str(), objects, project->boards.size(),
                static_cast<long long>(bytes.size()));
    benchmark::RegisterBenchmark(("BM_ReadLayoutFile/" + name).c_str(),
                                 [bytes, objects](benchmark::State &state) {
                                     readLoop(state, bytes);
                                     perObject(state, bytes.size(), objects);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("BM_SaveLayoutFile/" + name).c_str(),
                                 [project, objects](benchmark::State &state) {
                                     QTemporaryDir dir;
                                     const QString out = QDir(dir.path()).filePath(QStringLiteral("copy.trc6"));
                                     for (auto _ : state)
                                         if (!WriteLayout(*project, LayoutForm::Project, out))
                                             state.SkipWithError("write failed");
                                     perObject(state, QFileInfo(out).size(), objects);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

}  // namespace

int main(int argc, char **argv)
{
    // Layout files are the arguments that are not flags; Google Benchmark gets the rest.
    std::vector<char *> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--", 2) == 0) args.push_back(argv[i]);
        else registerFile(QString::fromLocal8Bit(argv[i]));
    }
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
