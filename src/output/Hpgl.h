#pragma once
#include "model/Board.h"
#include "model/Polygon.h"
#include "output/DrillList.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace tracora {

// HPGL plot files for a milling plotter: isolation outlines, drillings, centre punches,
// reference holes and the board outline, one job per pen.

// The plotter unit: 0 = 1 mil (0.0254 mm), 1 = 1/40 mm (as the "Skalierung" setting stores it).
enum class HpglScale { Mil = 0, FortiethMm = 1 };

enum class HpglMirror { None, Horizontal, Vertical };

// Where the plot lies: the milled area R (board units, y up; mirroring refers to it), the
// board height H (written Y = y + H) and the unit. The zero point ("CAM_Nullpunkt") is a
// shift added to every point after its mirroring, so the board itself never moves: with the
// user's origin (x0, y0) it is (−x0, −(y0 + H)) and the origin becomes plotter (0, 0).
struct HpglFrame {
    double left = 0, bottom = 0, right = 0, top = 0;
    double height = 0;
    HpglScale scale = HpglScale::FortiethMm;
    double shiftX = 0, shiftY = 0;
};

// A plotter point of board coordinates (x, y): round(x × f / 100), round((y + H) × f / 100) with
// f = 0.4 (1/40 mm) or 0.3937 (1 mil), after the job's mirroring and the frame's shift.
struct HpglPoint {
    int32_t x = 0, y = 0;
    bool operator==(const HpglPoint &) const = default;
};
HpglPoint ToHpgl(double x, double y, const HpglFrame &frame, HpglMirror mirror = HpglMirror::None);

// A hole: centre and drill radius in board units.
struct HpglHole {
    double x = 0, y = 0;
    double radius = 0;
};

enum class HpglJobKind {
    ReferenceHoles,  // drill points, never mirrored
    Isolation,       // outlines, then single-line texts, then centre punches
    Drillings,       // drill points (one tool or one diameter)
    MilledHoles,     // circles of the hole cutter; holes too small for it are drilled or left out
    BoardOutline,    // polylines along the outline layer
};

struct HpglJob {
    int pen = 1;
    HpglJobKind kind = HpglJobKind::Drillings;
    HpglMirror mirror = HpglMirror::None;
    ContourList outlines;                         // Isolation: closed outlines, board units
    std::vector<std::vector<DPoint>> lines;      // Isolation: text strokes; BoardOutline: paths
    std::vector<HpglHole> holes;                  // drill points, punches or milled holes
    bool minimumFeed = false;                     // "Drillings with min. feed"
    int32_t holeCutterWidth = 0;                  // MilledHoles
    // For the job list: side (0 none, 1 top, 2 bottom), the isolation cutter width and the
    // rounded diameter of a one-diameter drilling job (0 for all holes in one job).
    int side = 0;
    int32_t cutterWidth = 0;
    int32_t diameter = 0;
};

// The job's name as the job list shows it, with its counts ("Drillings (12)").
QString HpglJobName(const HpglJob &job, bool mil);
// The job list text file: per job "Pen " n TAB side TAB name, the milling width for the
// isolation jobs and the milled holes; CR LF, "." as decimal separator.
QByteArray HpglJobListText(const std::vector<HpglJob> &jobs, bool mil);

// "Sort outlines": plotter points of the mirrored outlines in the order a plotter runs them:
// from (0, 0) always the outline with the vertex nearest to the current point (the earlier one
// on ties), started at that vertex; points that only continue a straight run are dropped.
std::vector<std::vector<HpglPoint>> SortOutlines(const ContourList &outlines, const HpglFrame &frame,
                                                 HpglMirror mirror);

// "IN;", "PT0;", "PU;", CR LF line ends.
QByteArray HpglHeader();
// The commands of one job; with `pen` it starts with "SP" + pen + ";".
QByteArray HpglJobText(const HpglJob &job, const HpglFrame &frame, bool pen);
// A single file holding every job in list order, each with its pen.
QByteArray HpglSingleFile(const std::vector<HpglJob> &jobs, const HpglFrame &frame);

// Separate files: base name (without extension) + "_Pen" + pen + ".plt", each with the header,
// the reference-hole job first when `referenceHolesInEveryFile`, then its job; no pens.
struct HpglFile {
    QString path;
    QByteArray text;
};
std::vector<HpglFile> HpglSeparateFiles(const QString &baseName, const std::vector<HpglJob> &jobs,
                                        const HpglFrame &frame, bool referenceHolesInEveryFile);

// Writes one file atomically; empty or the error text naming the file.
QString WriteHpgl(const QString &path, const QByteArray &text);

// Reference hole positions 1 … 8 (bit k − 1 of `positions`) at distance `a` around R.
std::vector<HpglHole> ReferenceHoles(const HpglFrame &frame, unsigned positions, double a);

// The board outline job's paths: every TRACK on O with two points or more along its centre
// line, every CIRCLE on O on its middle radius in r_m / 10000 + 30 steps.
std::vector<std::vector<DPoint>> BoardOutlinePaths(const Board &board);

// The milled area R of a board: the bounds of every object on C1, C2 and O and of every
// through-plated pad (cutouts, bare holes and solder-mask-cutout zones left out), y up, with
// the board height. All zero when nothing counts.
HpglFrame MilledArea(const Board &board, HpglScale scale);

// The drilling jobs of the drilled pads (C1, C2, I1, I2, O; stacked holes merged as for the
// drill list): mode 0 one job of milled holes (pen 4), mode 1 one drilling job (pen 4),
// mode 2 one job per diameter rounded to 0.1 mm in ascending order (pens 6, 7, …). Holes run
// in nearest-neighbour order from the lower left board corner. `only` picks the pads (the
// "Mill only selected elements" filter).
std::vector<HpglJob> HpglDrillJobs(const Board &board, int mode, HpglMirror mirror, bool minimumFeed,
                                   int32_t holeCutterWidth, const ObjectFilter &only = {});

// The holes of centre punching: every drilled pad at its exact diameter, one group.
std::vector<HpglHole> CentrePunchHoles(const Board &board, const ObjectFilter &only = {});

}  // namespace tracora
