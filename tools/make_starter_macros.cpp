// Writes the starter library of footprints that a first start copies into the "Makros"
// folder: DIL and SIL sockets and SMD chip outlines, made with the program's own macro writer.
// Usage: make_starter_macros <folder>
#include "model/MacroFile.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

using namespace tracora;

namespace {

// The other coordinates in this file use the same units, so 100 mil is 25400 units.
constexpr float kPitch = 25400;  // 100 mil

// Collects the objects of one footprint, each tagged with ComponentNo 1 so that they belong to the
// same part.
struct Footprint {
    ObjectList objects;
    void pad(float x, float y, bool first)
    {
        auto o = std::make_unique<TObjekt>(NewObject());
        // The first pad passes 3 where the others pass 1, which marks pin 1.
        InitPad(*o, {x, y}, C2, first ? 3 : 1, 8000, 4000);
        o->ComponentNo = 1;
        objects.push_back(std::move(o));
    }
    void smd(float x, float y, float w, float h)
    {
        auto o = std::make_unique<TObjekt>(NewObject());
        InitSmdPad(*o, {x, y}, C1, w, h);
        o->ComponentNo = 1;
        objects.push_back(std::move(o));
    }
    void line(std::vector<FPoint> pts)
    {
        auto o = std::make_unique<TObjekt>(NewObject());
        InitTrack(*o, 2000, S1);
        o->Points = std::move(pts);
        o->ComponentNo = 1;
        objects.push_back(std::move(o));
    }
    // Closed outline: five points that end where they start.
    void box(float x0, float y0, float x1, float y1) { line({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}); }
};

// Pins counted anticlockwise seen from above, pin 1 (square) at the upper left.
Footprint dil(int pins, float rowSpacing)
{
    Footprint f;
    // Pads per row; the first row runs left to right at y = 0 and the second runs back right to
    // left at −rowSpacing, which numbers the pins anticlockwise.
    const int side = pins / 2;
    for (int i = 0; i < side; ++i) f.pad(i * kPitch, 0, i == 0);
    for (int i = side - 1; i >= 0; --i) f.pad(i * kPitch, -rowSpacing, false);
    const float x0 = -kPitch / 2, x1 = (side - 1) * kPitch + kPitch / 2;
    const float y0 = -15000, y1 = -rowSpacing + 15000;
    // The outline runs between the two pad rows, 15000 inside each, and leaves an 8000 gap on the
    // left side at mid height as the pin-1 notch; for DIL8 it spans x −12700 to 88900.
    f.line({{x0, -rowSpacing / 2 + 4000}, {x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, -rowSpacing / 2 - 4000}});
    return f;
}

Footprint sil(int pins)
{
    Footprint f;
    for (int i = 0; i < pins; ++i) f.pad(i * kPitch, 0, i == 0);
    // The box lies half a pitch beyond the pad centres on every side.
    f.box(-kPitch / 2, kPitch / 2, (pins - 1) * kPitch + kPitch / 2, -kPitch / 2);
    return f;
}

// Two pads of w × h at centre distance d, the body outline around them.
Footprint chip(float d, float w, float h)
{
    Footprint f;
    f.smd(0, 0, w, h);
    f.smd(d, 0, w, h);
    // For 0805 the box spans x −8000 to 27000 and y 9500 to −9500, 3000 clear of the pads.
    f.box(-w / 2 - 3000, h / 2 + 3000, d + w / 2 + 3000, -h / 2 - 3000);
    return f;
}

Footprint sot23()
{
    Footprint f;
    f.smd(0, 0, 9000, 10000);
    f.smd(19000, 0, 9000, 10000);
    // The third pad sits centred between the first two (19000 / 2) on the opposite row.
    f.smd(9500, 22000, 9000, 10000);
    f.box(-7000, 16000, 26000, 6000);
    return f;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_starter_macros <folder>\n");
        // A wrong argument count exits with 2, apart from a write failure, which exits with 1.
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    struct Entry {
        const char *path;
        Footprint f;
        const char *line1;
    };
    Entry entries[] = {
        {"DIL/DIL8.tmk", dil(8, 3 * kPitch), "DIL 8, 300 mil"},
        {"DIL/DIL14.tmk", dil(14, 3 * kPitch), "DIL 14, 300 mil"},
        {"DIL/DIL16.tmk", dil(16, 3 * kPitch), "DIL 16, 300 mil"},
        {"DIL/DIL28-600.tmk", dil(28, 6 * kPitch), "DIL 28, 600 mil"},
        {"SIL/SIL2.tmk", sil(2), "SIL 2, 100 mil"},
        {"SIL/SIL3.tmk", sil(3), "SIL 3, 100 mil"},
        {"SIL/SIL5.tmk", sil(5), "SIL 5, 100 mil"},
        {"SIL/SIL10.tmk", sil(10), "SIL 10, 100 mil"},
        {"SMD/0603.tmk", chip(16000, 9000, 9500), "Chip 0603 (1608 metric)"},
        {"SMD/0805.tmk", chip(19000, 10000, 13000), "Chip 0805 (2012 metric)"},
        {"SMD/1206.tmk", chip(30000, 12000, 17000), "Chip 1206 (3216 metric)"},
        {"SMD/SOT23.tmk", sot23(), "SOT-23"},
    };
    for (Entry &e : entries) {
        const QString path = root.filePath(QString::fromLatin1(e.path));
        // Creates the DIL, SIL or SMD subfolder before writing into it.
        QDir().mkpath(QFileInfo(path).path());
        QString error;
        if (!WriteMacro(path, e.f.objects, QString::fromLatin1(e.line1), QStringLiteral("Tracora"), false, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            // Stops at the first failed write, so the later entries are not written.
            return 1;
        }
    }
    return 0;
}
