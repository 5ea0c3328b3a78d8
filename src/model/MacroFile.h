#pragma once
#include "base/DPoint.h"
#include "model/Board.h"
#include "model/LayoutFile.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace tracora {

// A macro file (".tmk"): a version word as in the layout file, an object count, the objects
// relative to the macro's reference point, a zero connection count per pad and, from version
// 4 on, two description lines of at most 50 characters.
constexpr int kMacroVersion = 6;
constexpr int kMacroLineLength = 50;

// Moves a point to the nearest grid point (the reference of a macro without pads, tracks,
// zones and circles); none leaves it where it is.
using GridSnap = std::function<DPoint(DPoint)>;

// The point a macro is held by: the pad centres; without pads the track and zone vertices;
// without those the circle centres; each candidate that lies, rounded to whole units, not
// further right and not lower than the best so far takes its place. Without any of them the
// upper left corner of all objects' bounds, moved to the grid. Only selected objects count
// with `selectedOnly`.
DPoint MacroReferencePoint(const ObjectList &objects, bool selectedOnly = false, const GridSnap &toGrid = {});

// The bytes of a macro of the objects (only the selected ones with `selectedOnly`): a cleaned
// copy moved so that its reference point lies at (0, 0), Selected and Autorouted cleared. The
// objects themselves stay as they are.
QByteArray MacroBytes(const ObjectList &objects, const QString &line1, const QString &line2, bool selectedOnly = false,
                      const GridSnap &toGrid = {});
// The same written atomically to `path`; on failure the old file stays and `error` says so.
bool WriteMacro(const QString &path, const ObjectList &objects, const QString &line1, const QString &line2,
                bool selectedOnly = false, QString *error = nullptr, const GridSnap &toGrid = {});

struct MacroContents {
    ObjectList objects;
    QString line1, line2;
    int version = -1;
};

// Reads a macro of version 0 to 6 with the object readers and fix-ups of the layout file;
// objects of layers I1 and I2 of macros before version 5 go to C2 and S1. False (and `out`
// untouched) for anything else or a damaged file.
bool ReadMacro(const QByteArray &data, MacroContents &out, const LayoutReadOptions &opt = {});
bool ReadMacroFile(const QString &path, MacroContents &out, const LayoutReadOptions &opt = {});

}  // namespace tracora
