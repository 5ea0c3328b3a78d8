/*
 * Builds demo and benchmark boards in code. An anonymous Builder holds a board and a lower left
 * corner in board units. Its methods take millimetres measured from that corner, make an object
 * with the model's Init functions and add it to the board. They return a reference, so callers can
 * set flags or link air wires afterwards. AddDemoCircuit places one fixed circuit through a
 * Builder, and MakeDemoBoard and MakeTiledDemoBoard set up the record and call it once or once per
 * tile. MakeDenseBoard instead repeats its own cell of 53 objects.
 */
#include "view/DemoBoard.h"

#include "model/StrokeFont.h"

#include <algorithm>
#include <cmath>

namespace tracora {

namespace {

// Coordinates, widths and sizes in this file are given in millimetres and multiplied by kMm into
// board units.
constexpr double kMm = kUnitsPerMm;

class Builder {
public:
    // x0 and y0 are already board units; every later coordinate is millimetres relative to them.
    Builder(Board &b, double x0, double y0) : b_(b), x0_(x0), y0_(y0) {}

    // For example, at(2, 3) with corner (50000, -750000) gives (50000 + 2·kMm, -750000 + 3·kMm),
    // narrowed to float.
    FPoint at(double x, double y) const { return {float(x0_ + x * kMm), float(y0_ + y * kMm)}; }

    // The width is truncated to whole board units, the points are added in the order given, and
    // form goes to Form unchanged (the demo passes 3 for flat ends).
    TObjekt &track(int layer, double w, std::initializer_list<std::pair<double, double>> pts, int form = 0)
    {
        TObjekt o = NewObject();
        InitTrack(o, int32_t(w * kMm), layer);
        for (auto [x, y] : pts) AddPoint(o, at(x, y));
        o.Form = uint8_t(form);
        return b_.add(std::move(o));
    }
    TObjekt &zone(int layer, double w, std::initializer_list<std::pair<double, double>> pts)
    {
        TObjekt o = NewObject();
        InitZone(o, int32_t(w * kMm), layer);
        for (auto [x, y] : pts) AddPoint(o, at(x, y));
        return b_.add(std::move(o));
    }
    TObjekt &pad(int layer, double x, double y, int form, double diameter, double drill)
    {
        TObjekt o = NewObject();
        // Diameter and drill come in as millimetre widths and are handed on halved, as radii.
        InitPad(o, at(x, y), layer, form, float(diameter / 2 * kMm), float(drill / 2 * kMm));
        return b_.add(std::move(o));
    }
    TObjekt &smd(int layer, double x, double y, double w, double h)
    {
        TObjekt o = NewObject();
        InitSmdPad(o, at(x, y), layer, float(w * kMm), float(h * kMm));
        return b_.add(std::move(o));
    }
    TObjekt &circle(int layer, double x, double y, double outer, double inner, double start = 0, double stop = 0)
    {
        TObjekt o = NewObject();
        // Unlike pad(), outer and inner are passed on as given, not halved.
        InitCircle(o, at(x, y), layer, float(outer * kMm), float(inner * kMm));
        // Angles in degrees are stored ×1000, the start in ParamB and the stop in ParamA: 30 and
        // 240 become 30000 and 240000. The ring calls leave both at 0.
        o.ParamB = int32_t(start * 1000);
        o.ParamA = int32_t(stop * 1000);
        return b_.add(std::move(o));
    }
    TObjekt &text(int layer, double x, double y, const char *s, double h, int cls, bool mirror = false, double rot = 0)
    {
        TObjekt o = NewObject();
        InitText(o, at(x, y), QString::fromUtf8(s), layer, float(h * kMm), cls, 1, mirror, false, int32_t(rot * 1000));
        // The strokes are generated before the object is moved into the board, so it is added with
        // them.
        GenerateStrokes(o, false);
        return b_.add(std::move(o));
    }
    static void connect(TObjekt &a, TObjekt &c)
    {
        // Links both ways by address, so both objects must stay where they are in the board for as
        // long as the links are read.
        a.Connections.push_back(&c);
        c.Connections.push_back(&a);
    }

private:
    Board &b_;
    double x0_, y0_;
};

}  // namespace

void AddDemoCircuit(Board &board, double x0, double y0)
{
    Builder d(board, x0, y0);

    // DIL-8 package: square pin 1, octagons elsewhere, silkscreen outline with notch.
    TObjekt *dil[8];
    // The lower row at y = 40 holds pins 0–3 from left to right. The upper row, 7.62 mm higher,
    // holds pins 7–4, so the numbering runs round the package.
    for (int i = 0; i < 4; ++i) {
        dil[i] = &d.pad(C1, 20 + i * 2.54, 40, i == 0 ? 3 : 2, 1.8, 0.8);
        dil[7 - i] = &d.pad(C1, 20 + i * 2.54, 47.62, i == 0 ? 2 : 1, 1.8, 0.8);
    }
    for (TObjekt *p : dil) p->ThroughPad = 1;
    dil[3]->OptB = 1;  // joined to the planes by spokes
    // The outline's last point stops at (18, 44.5) instead of returning to the start, leaving the
    // left edge open beside the notch arc centred at (18, 43.8).
    d.track(S1, 0.25, {{18, 41.8}, {29.6, 41.8}, {29.6, 45.8}, {18, 45.8}, {18, 44.5}});
    d.circle(S1, 18, 43.8, 0.8, 0.55, 270, 90);
    d.text(S1, 18, 49.8, "IC1", 1.5, 1);

    // Two resistors with oblong pads, horizontal and vertical.
    TObjekt &r1a = d.pad(C1, 40, 55, 4, 1.6, 0.8);
    TObjekt &r1b = d.pad(C1, 50.16, 55, 4, 1.6, 0.8);
    d.track(S1, 0.2, {{42.5, 54}, {47.6, 54}, {47.6, 56}, {42.5, 56}, {42.5, 54}});
    d.text(S1, 42.6, 57.2, "R1", 1.2, 1);
    TObjekt &r2a = d.pad(C1, 60, 40, 8, 1.6, 0.8);
    TObjekt &r2b = d.pad(C1, 60, 50.16, 9, 1.6, 0.8);
    for (TObjekt *p : {&r1a, &r1b, &r2a, &r2b}) p->ThroughPad = 1;
    d.text(S1, 62, 44, "R2", 1.2, 1, false, 90);

    // SMD footprint (SO-8 style) on C1, two pads with thermal spokes into the plane.
    TObjekt *so[8];
    for (int i = 0; i < 4; ++i) {
        // As with the DIL, pins 0–3 lie at y = 20 and pins 7–4 face them at y = 25.4.
        so[i] = &d.smd(C1, 70 + i * 1.27, 20, 0.6, 1.6);
        so[7 - i] = &d.smd(C1, 70 + i * 1.27, 25.4, 0.6, 1.6);
    }
    so[0]->OptB = 1;
    so[7]->OptB = 1;
    d.track(S1, 0.2, {{68.9, 21.4}, {74.9, 21.4}, {74.9, 24}, {68.9, 24}, {68.9, 21.4}});
    d.text(S1, 68.9, 27.6, "U2", 1.2, 1);

    // Tracks on both copper sides, one with flat ends, corners at 45°.
    d.track(C1, 0.6, {{20, 40}, {20, 33}, {24, 29}, {45, 29}, {50.16, 34.16}, {50.16, 55}});
    d.track(C1, 0.4, {{27.62, 47.62}, {33, 53}, {33, 55}, {40, 55}});
    d.track(C1, 0.4, {{70, 25.4}, {66, 29.4}, {66, 40}, {60, 40}});
    d.track(C2, 0.8, {{22.54, 40}, {22.54, 20}, {55, 20}, {60, 25}, {60, 40}});
    d.track(C2, 1.2, {{5, 10}, {35, 10}}, 3);  // flat start and end
    d.track(C2, 0.4, {{25.08, 47.62}, {25.08, 60}, {71.27, 60}, {71.27, 25.4}});
    // so[3] at (73.81, 20) runs on C1 to via1, on C2 to via2 and on to the inner layer I1, so this
    // route crosses three layers through the two vias.
    d.track(C1, 0.3, {{73.81, 20}, {73.81, 12}, {85, 12}});
    TObjekt &via1 = d.pad(C1, 85, 12, 1, 1.2, 0.5);
    via1.ThroughPad = 1;
    d.track(C2, 0.3, {{85, 12}, {92, 12}, {92, 40}});
    TObjekt &via2 = d.pad(C1, 92, 40, 1, 1.2, 0.5);
    via2.ThroughPad = 1;
    d.track(I1, 0.3, {{92, 40}, {92, 55}});

    // Zones: solid on C2, hatched on C1 with its own hatch width, a keep-out area in the C1
    // plane and a solder-mask opening.
    d.zone(C2, 0.3, {{5, 30}, {15, 30}, {15, 45}, {10, 50}, {5, 50}});
    TObjekt &hatch = d.zone(C1, 0.3, {{78, 40}, {95, 40}, {95, 55}, {78, 55}});
    hatch.OptB = 1;
    hatch.OptC = 0;
    hatch.ParamC = 15000;
    TObjekt &keepOut = d.zone(C1, 0.2, {{38, 8}, {52, 8}, {52, 16}, {38, 16}});
    keepOut.Cutout = 1;
    TObjekt &mask = d.zone(C1, 0.2, {{60, 5}, {70, 5}, {70, 12}, {60, 12}});
    mask.SolderMaskCutout = 1;
    mask.SolderMask = 1;

    // Rings, an arc, a disc.
    d.circle(C1, 10, 60, 3, 2.6);
    d.circle(C2, 25, 65, 2.5, 2.0, 30, 240);
    TObjekt &disc = d.circle(C2, 40, 65, 2, 0);
    disc.OptA = 1;
    d.circle(S2, 55, 65, 3, 2.8);

    // Mounting holes (drill = pad) and texts on both sides.
    d.pad(C1, 4, 4, 1, 3.2, 3.2);
    d.pad(C1, 96, 66, 1, 3.2, 3.2);
    d.text(C1, 8, 3, "TRACORA", 2.5, 2);
    d.text(C2, 95, 3, "BOTTOM", 2, 1, true);
    d.text(S2, 80, 64, "S2 print", 1.5, 0, true);

    // Air wires still to be routed.
    Builder::connect(*dil[1], r1a);
    Builder::connect(*dil[6], r2b);
    Builder::connect(*so[2], *dil[5]);
}

Board MakeDemoBoard()
{
    Board b;
    b.name = QStringLiteral("Demo");
    // Sizes are board units. With OriginY = −Height, the board spans y from −800000 to 0, which is
    // why every Builder corner here has a negative y.
    b.record.Width = 1100000;
    b.record.Height = 800000;
    b.record.OriginY = -800000;
    b.record.ActiveLayer = C1;
    b.record.PlaneOn[C1 - 1] = 1;
    b.record.PlaneOn[C2 - 1] = 1;
    b.record.InnerLayers = 1;
    b.record.LayerVisible = {1, 1, 1, 1, 1, 1, 1};
    // The circuit's corner lies 50000 units in from the left edge and 50000 above the bottom edge.
    AddDemoCircuit(b, 50000, -750000);
    // A second Builder at the board's lower left corner draws the outline on layer O, 1 mm inside
    // each edge and closed by repeating its first point.
    Builder d(b, 0, -800000);
    d.track(O, 0.3, {{1, 1}, {109, 1}, {109, 79}, {1, 79}, {1, 1}});
    return b;
}

Board MakeTiledDemoBoard(int tilesX, int tilesY)
{
    Board b;
    b.name = QStringLiteral("Bench");
    // Each tile takes 1000000 × 700000 units, plus 100000 so that a 50000 margin surrounds the
    // grid. For example, 3 × 2 tiles give 3100000 × 1500000.
    b.record.Width = int32_t(tilesX * 1000000 + 100000);
    b.record.Height = int32_t(tilesY * 700000 + 100000);
    b.record.OriginY = -b.record.Height;
    b.record.ActiveLayer = C1;
    b.record.PlaneOn[C1 - 1] = 1;
    b.record.PlaneOn[C2 - 1] = 1;
    b.objects.reserve(size_t(tilesX) * size_t(tilesY) * 110);
    for (int j = 0; j < tilesY; ++j)
        for (int i = 0; i < tilesX; ++i) AddDemoCircuit(b, 50000 + i * 1000000.0, -b.record.Height + 50000 + j * 700000.0);
    return b;
}

Board MakeDenseBoard(int objects)
{
    // One pair of rows, 12 × 28 mm, holds 53 objects (see AddDensePair below).
    constexpr int kPerPair = 53;
    // Rounds up to whole pairs and never goes below one. For objects = 25000 this gives (25000 +
    // 52) / 53 = 472 pairs; 0 or a negative count still gives 1, so the board may hold up to 52
    // objects more than asked.
    const int pairs = std::max(1, (objects + kPerPair - 1) / kPerPair);
    // Columns : pair rows so that the board is about 3:2 (12 mm columns, 28 mm pair rows).
    const int cols = std::max(1, int(std::lround(std::sqrt(pairs * 28.0 * 1.5 / 12.0))));
    // Rows round up: 512 / 41 = 12, giving 41 × 12 cells of which 472 are used.
    const int rows = (pairs + cols - 1) / cols;
    Board b;
    b.name = QStringLiteral("Dense");
    // A 1 mm margin on each side: 41 columns give 494 mm and 12 rows give 338 mm.
    b.record.Width = int32_t((cols * 12 + 2) * kMm);
    b.record.Height = int32_t((rows * 28 + 2) * kMm);
    b.record.OriginY = -b.record.Height;
    b.record.ActiveLayer = C1;
    b.record.PlaneOn[C1 - 1] = 1;
    b.record.PlaneOn[C2 - 1] = 1;
    b.objects.reserve(size_t(pairs) * kPerPair);
    int placed = 0;
    // Cells fill row by row from the bottom and stop once placed reaches pairs. In the example,
    // the last row holds only 472 − 451 = 21 cells.
    for (int r = 0; r < rows && placed < pairs; ++r) {
        for (int c = 0; c < cols && placed < pairs; ++c, ++placed) {
            // The cell origin, in board units, lies 1 mm in from the board's left edge and from
            // its row's bottom.
            Builder d(b, (1 + c * 12) * kMm, -b.record.Height + (1 + r * 28) * kMm);
            // DIP-16 in the upper cell, pins along y at 2.54 mm, rows 7.62 mm apart.
            TObjekt *pin[16];
            for (int i = 0; i < 8; ++i) {
                // Pins 0–7 run down the left column from y = 26 to 8.22, and pins 8–15 run back up
                // the right one, so pin 15 sits opposite pin 0.
                pin[i] = &d.pad(C1, 2.2, 26 - i * 2.54, i == 0 ? 3 : 2, 1.6, 0.8);
                pin[15 - i] = &d.pad(C1, 9.82, 26 - i * 2.54, 2, 1.6, 0.8);
            }
            for (TObjekt *p : pin) p->ThroughPad = 1;
            pin[7]->OptB = 1;  // ground pins joined to the planes
            pin[15]->OptB = 1;
            d.track(S1, 0.2, {{3.6, 27.2}, {8.4, 27.2}, {8.4, 7.4}, {3.6, 7.4}, {3.6, 27.2}});
            // The temporary QByteArray lives until the end of this full expression, so the pointer
            // stays valid while text() turns it into a QString.
            d.text(S1, 4.2, 16, (QStringLiteral("IC%1").arg(placed + 1)).toUtf8().constData(), 1.0, 1, false, 90);
            // SMD parts in the lower cell: SO-8 (pads 0.6 × 1.6 at 1.27 mm), two 0805s.
            TObjekt *so[8];
            for (int i = 0; i < 4; ++i) {
                so[i] = &d.smd(C1, 1.5 + i * 1.27, 1.2, 0.6, 1.6);
                so[7 - i] = &d.smd(C1, 1.5 + i * 1.27, 6.6, 0.6, 1.6);
            }
            so[3]->OptB = 1;
            d.smd(C1, 8.2, 1.5, 1.0, 1.3);
            // Only this 0805 pad is kept in a variable, for the air wire at the end of the cell.
            TObjekt *r1b = &d.smd(C1, 10.2, 1.5, 1.0, 1.3);
            d.smd(C1, 8.2, 5.5, 1.0, 1.3);
            d.smd(C1, 10.2, 5.5, 1.0, 1.3);
            d.text(S1, 1.0, 3.4, (QStringLiteral("U%1").arg(placed + 1)).toUtf8().constData(), 0.8, 0);
            d.text(S1, 7.6, 3.0, (QStringLiteral("R%1").arg(2 * placed + 1)).toUtf8().constData(), 0.7, 0);
            d.track(S1, 0.15, {{0.9, 2.3}, {5.9, 2.3}, {5.9, 5.5}, {0.9, 5.5}, {0.9, 2.3}});
            // C1 tracks from the SMD parts up to the package.
            d.track(C1, 0.3, {{1.5, 6.6}, {1.5, 8.0}, {2.2, 8.7}, {2.2, 8.22}});
            d.track(C1, 0.3, {{2.77, 6.6}, {2.77, 9.5}, {2.2, 10.1}, {2.2, 10.76}});
            d.track(C1, 0.3, {{4.04, 6.6}, {4.04, 11.3}, {2.2, 13.1}, {2.2, 13.3}});
            d.track(C1, 0.3, {{5.31, 6.6}, {5.31, 12.0}, {6.0, 12.7}, {6.0, 20}, {9.82, 23.8}, {9.82, 23.46}});
            d.track(C1, 0.3, {{8.2, 1.5}, {7.0, 1.5}, {7.0, 0.2}, {1.5, 0.2}, {1.5, 1.2}});
            d.track(C1, 0.3, {{10.2, 1.5}, {11.3, 2.6}, {11.3, 8.22}, {9.82, 8.22}});
            d.track(C1, 0.3, {{8.2, 5.5}, {7.0, 6.7}, {7.0, 10.0}, {9.82, 10.76}});
            d.track(C1, 0.3, {{10.2, 5.5}, {11.6, 6.9}, {11.6, 13.3}, {9.82, 13.3}});
            // C2 tracks between the pins and along the column, with vias to C1.
            d.track(C2, 0.3, {{2.2, 15.84}, {0.6, 17.4}, {0.6, 27.6}, {2.2, 27.6}});
            d.track(C2, 0.3, {{2.2, 18.38}, {1.2, 19.4}, {1.2, 25.0}});
            d.track(C2, 0.3, {{9.82, 15.84}, {11.2, 17.2}, {11.2, 27.0}});
            d.track(C2, 0.3, {{9.82, 18.38}, {6.0, 18.38}, {6.0, 24.0}});
            d.track(C2, 0.3, {{2.2, 20.92}, {3.4, 22.1}, {8.6, 22.1}, {9.82, 20.92}});
            // These two wider tracks run the full cell height along its left and right edges, at x
            // = 0.3 and x = 11.9.
            d.track(C2, 0.5, {{0.3, 0.0}, {0.3, 27.9}});
            d.track(C2, 0.5, {{11.9, 0.0}, {11.9, 27.9}});
            d.track(C2, 0.3, {{2.77, 1.2}, {2.77, 3.9}, {8.2, 3.9}, {9.2, 2.9}});
            // The via points are the loose ends of four C2 tracks above, at (1.2, 25), (11.2, 27),
            // (6, 24) and (9.2, 2.9).
            for (auto [x, y] : {std::pair{1.2, 25.0}, {11.2, 27.0}, {6.0, 24.0}, {9.2, 2.9}}) {
                TObjekt &via = d.pad(C1, x, y, 1, 0.9, 0.4);
                via.ThroughPad = 1;
            }
            // Air wires still to be routed.
            Builder::connect(*pin[4], *so[5]);
            Builder::connect(*r1b, *pin[14]);
        }
    }
    return b;
}

}  // namespace tracora
