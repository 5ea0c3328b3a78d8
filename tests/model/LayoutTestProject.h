/*
 * Builds one fixed two-board Project for layout tests. makeRichProject adds the main board and
 * lets fillMainBoard fill it, then adds a second board with inner-layer objects, and finally calls
 * ActivateBoard(p, s, 0) and sets the project information. After each AddBoard call it changes
 * s.board before the next board is added. Objects go in through Board::add, and connections and
 * route ends are set on the references that add returns. stroke builds the two-point tracks that
 * the texts use as strokes.
 */
#pragma once
// A project of several boards holding every kind of object, connections, an autorouted
// track, a component with its data, groups, names and project information.
#include "model/BoardList.h"

namespace tracora::test {

// Two-point track, 1500 wide, on the given layer, built point by point with AddPoint rather than
// by assigning Points.
inline TObjekt stroke(float x0, float y0, float x1, float y1, int layer)
{
    TObjekt s = NewObject();
    InitTrack(s, 1500, layer);
    AddPoint(s, {x0, y0});
    AddPoint(s, {x1, y1});
    return s;
}

inline void fillMainBoard(Board &b)
{
    TObjekt pad = NewObject();
    InitPad(pad, {100000, -100000}, C1, 2, 9000, 4000);
    pad.ThroughPad = 1;
    pad.Name = QStringLiteral("GND pad");
    pad.Groups = {3, 8};
    TObjekt pad7 = NewObject();
    InitPad(pad7, {200000, -100000}, C2, 7, 8000, 3000);
    pad7.ComponentNo = 7;
    pad7.OptA = 1;
    pad7.ParamB = 0x01030507;
    TObjekt smd = NewObject();
    InitSmdPad(smd, {300000, -150000}, C1, 9000, 18000);
    smd.ComponentNo = 7;
    smd.OptB = 1;
    // Connections use the references returned by add, not the locals pad, pad7 and smd. The links
    // run both ways: a points to c and d, and each of them points back to a.
    TObjekt &a = b.add(pad), &c = b.add(pad7), &d = b.add(smd);
    a.Connections = {&c, &d};
    c.Connections = {&a};
    d.Connections = {&a};

    TObjekt track = NewObject();
    InitTrack(track, 8000, C2);
    track.Points = {{100000, -100000}, {150000, -120000}, {300000, -150000}};
    track.Autorouted = 1;
    // The route ends are the through pad a and the SMD pad d, whose centres match the track's
    // first point (100000, -100000) and last point (300000, -150000).
    track.RouteStart = &a;
    track.RouteEnd = &d;
    track.Form = 2;
    b.add(track);

    TObjekt zone = NewObject();
    InitZone(zone, 2000, C1);
    zone.Points = {{10000, -10000}, {60000, -10000}, {60000, -50000}};
    zone.SolderMaskCutout = 1;  // stored with one point more in its count
    zone.OptB = 1;
    zone.Cutout = 1;
    b.add(zone);

    TObjekt circle = NewObject();
    InitCircle(circle, {400000, -300000}, S1, 20000, 18000);
    circle.ParamA = 180000;
    circle.ParamB = 90000;
    circle.Groups = {8};
    b.add(circle);

    TObjekt text = NewObject();
    InitText(text, {500000, -500000}, QStringLiteral("Größe"), S1, 20000, 1, 1, true, false, 90000);
    // The strokes are set by hand rather than generated: two short segments starting at the text's
    // anchor.
    text.Strokes = {stroke(500000, -500000, 500000, -480000, S1), stroke(500000, -480000, 510000, -480000, S1)};
    b.add(text);

    TObjekt id = NewObject();
    InitText(id, {200000, -80000}, QStringLiteral("IC1"), S1, 15000, 1, 1, false, false, 0);
    id.Strokes = {stroke(200000, -80000, 210000, -80000, S1)};
    // Form 1 here and Form 2 on the next text are the two text roles of component 7, which pad7
    // and the SMD pad also carry. The placement, package and comment fields are set only on this
    // Form 1 text.
    id.Form = 1;
    id.ComponentNo = 7;
    id.PlaceOffsetX = 12.5f;
    id.PlaceOffsetY = -3.25f;
    id.PlaceCentre = 2;
    id.PlaceRotation = 90.5;
    id.Package = QStringLiteral("SO-8");
    id.Comment = QStringLiteral("main regulator");
    id.UsePickPlace = 1;
    b.add(id);

    TObjekt value = NewObject();
    InitText(value, {200000, -70000}, QStringLiteral("LM317"), S1, 15000, 1, 1, false, false, 270000);
    value.Strokes = {stroke(200000, -70000, 210000, -70000, S1)};
    value.Form = 2;
    value.ComponentNo = 7;
    value.OptA = 0;  // hidden
    b.add(value);
}

inline Project makeRichProject(EditingState &s)
{
    Project p;
    Board &main = AddBoard(p, s, QStringLiteral("Main board"), 1600000, 1000000);
    fillMainBoard(main);
    // These settings are made after the main board is added and before the second AddBoard call.
    s.board.Grid = 25400;
    s.board.PlaneOn[2] = 1;
    s.board.TemplateFile1 = QStringLiteral("top.bmp");

    Board &second = AddBoard(p, s, QStringLiteral("Second"), 800000, 600000);
    // One inner layer and seven visibility entries; the second board's pad and track lie on I1 and
    // I2.
    s.board.InnerLayers = 1;
    s.board.LayerVisible = {1, 1, 1, 1, 1, 1, 1};
    TObjekt inner = NewObject();
    InitPad(inner, {50000, -50000}, I1, 3, 7000, 7000);
    TObjekt t = NewObject();
    InitTrack(t, 3000, I2);
    t.Points = {{0, 0}, {1000, -1000}};
    second.add(inner);
    second.add(t);

    // The second board was added last, so board 0 is activated again before the project is
    // returned.
    ActivateBoard(p, s, 0);
    p.info = {QStringLiteral("Power supply"), QStringLiteral("Jürgen"), QStringLiteral("ACME"),
              QStringLiteral("first line\nsecond line")};
    return p;
}

}  // namespace tracora::test
