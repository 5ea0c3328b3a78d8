#pragma once
// The board the pointer benchmarks work on: TRACORA_BENCH_LAYOUT=file.trc6 names a layout
// whose active board is measured; otherwise a generated one of 25,000 objects on
// 484 × 323 mm (footprints in a 12 × 14 mm raster: 16 vias, 8 tracks, a silkscreen line;
// one object per ~6.3 mm²).
#include "model/BoardList.h"
#include "model/LayoutFile.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace tracora::bench {

inline void LoadBenchBoard(Project &p, EditingState &s)
{
    if (const char *file = std::getenv("TRACORA_BENCH_LAYOUT")) {
        QFile f(QString::fromLocal8Bit(file));
        if (f.open(QIODevice::ReadOnly) && ReadLayout(f.readAll(), f.fileName(), p).ok && p.active()) {
            ActivateBoard(p, s, p.activeIndex);
            return;
        }
        std::fprintf(stderr, "cannot read %s, using the generated board\n", file);
        ClearProject(p);
    }
    AddBoard(p, s, QStringLiteral("B"), 4840000, 3230000);
    Board &b = *p.active();
    for (int cell = 0; b.objects.size() < 25000; ++cell) {
        const double x0 = (cell % 40) * 120000 + 10000, y0 = -((cell / 40) * 140000 + 10000);
        for (int k = 0; k < 16; ++k) {
            TObjekt o = NewObject();
            InitPad(o, {float(x0 + (k % 8) * 12700), float(y0 - (k / 8) * 76200)}, C1, 1, 8000, 4000);
            o.ThroughPad = 1;
            b.add(o);
        }
        for (int k = 0; k < 8; ++k) {
            TObjekt t = NewObject();
            InitTrack(t, 4000, k % 2 ? C1 : C2);
            t.Points = {{float(x0 + k * 12700), float(y0)}, {float(x0 + k * 12700 + 6000), float(y0 - 30000)},
                        {float(x0 + k * 12700 + 6000), float(y0 - 120000)}};
            b.add(t);
        }
        TObjekt label = NewObject();
        InitTrack(label, 1500, S1);
        label.Points = {{float(x0), float(y0 + 5000)}, {float(x0 + 30000), float(y0 + 5000)}};
        b.add(label);
    }
    s.board = b.record;
}

}  // namespace tracora::bench
