#pragma once
#include "exchange/ExcellonImport.h"
#include "exchange/GerberImport.h"
#include "model/Board.h"
#include "model/EditingState.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace tracora {

// The seven Gerber slots of the import, in the order they are read.
enum ImportSlot { SlotC1, SlotS1, SlotC2, SlotS2, SlotI1, SlotI2, SlotO, kImportSlots };
inline constexpr std::array<int, kImportSlots> kSlotLayer{C1, S1, C2, S2, I1, I2, O};
// "C1", "S1", ... as the command line names them.
const char *SlotName(int slot);

struct GerberImportJob {
    std::array<QString, kImportSlots> gerber;  // empty: slot unused
    QString drill;
    DrillOptions drillOptions;
    bool optimise = true;
    bool any() const;
};

// Told the done and total count of a long step; answers false to stop it (Escape).
using ImportProgress = std::function<bool(size_t done, size_t total)>;

struct GerberImportResult {
    ImportList objects;
    QStringList problems;  // one text per file that was left out or read only in part
};

// Reads every named file in slot order, then the drill file, then joins connected tracks
// when asked. A file that cannot be used contributes nothing and is named in `problems`;
// what the other files gave is kept.
GerberImportResult RunGerberImport(const GerberImportJob &job, const ImportProgress &progress = {});

// Joins tracks of one layer and width that meet at equal end points, and arcs of one circle
// that meet within 4 units. End points are matched through a hash, never by rescanning.
// Returns false when the progress function stopped it (the tracks joined so far stay joined).
bool OptimizeConnectedTracks(ImportList &objects, const ImportProgress &progress = {});

// The bounding box of imported objects in board units (y up); empty for no objects.
struct ImportBox {
    double left = 0, right = 0, bottom = 0, top = 0;
    bool empty = true;
    double width() const { return right - left; }
    double height() const { return top - bottom; }
};
ImportBox BoundsOf(const ImportList &objects);

// Moves the objects so that their bounding box starts 5 mm from the upper left corner of a
// board and returns that board's size (the box plus 5 mm on every side).
void PlaceWithMargin(ImportList &objects, int32_t &width, int32_t &height);

// Puts imported objects onto the active board: the board is emptied first, the objects are
// placed with a 5 mm margin and the board takes their size. The caller holds the Transaction.
void ReplaceBoardContents(Project &p, EditingState &s, ImportList &&objects);

// The name of the board an import creates.
inline constexpr const char *kImportBoardName = "XGerber";

}  // namespace tracora

namespace tracora {

// The slot a command-line name stands for ("C1" ... "O", "drill"; any case): 0..6, kImportSlots
// for the drill file, -1 for none.
int SlotFromName(const QString &name);

// Assigns the files of a folder to the slots by the names plotting programs give them
// (KiCad's "-F_Cu", "-B_Cu", "-F_SilkS" or "-F_Silkscreen", ... and the extensions .gtl,
// .gbl, .gto, .gbo, .g1, .g2, .gko/.gm1, .drl/.xln). Files that match nothing are left out;
// the first match in name order wins a slot (for the drill file, KiCad's "-NPTH" file only
// when there is no other).
GerberImportJob AssignImportFolder(const QString &folder);

// "mm|inch,LZ|TZ|decimal|none,I.D": unit, zeros (LZ: leading zeros kept, so trailing ones
// omitted; TZ the other way round), integer and decimal digits. False when it is not that.
bool ParseDrillFormat(const QString &text, DrillFormat &format);

}  // namespace tracora
