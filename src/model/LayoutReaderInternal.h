#pragma once
// Shared pieces of the layout readers; not for use outside the layout file code.
#include "base/BinaryIO.h"
#include "model/Board.h"
#include "model/LayoutFile.h"

#include <memory>
#include <vector>

namespace tracora::layoutio {

// What the reader of a version-5 or 6 board noted about its objects while it had each one at
// hand, so that the steps after reading visit only the objects they concern and never walk
// the whole list again (on a board of 100,000 objects a walk costs more than its work). Every
// object was finished (finishNewObject, fixPadAfterRead) and checked as it was read.
struct BoardReadNotes {
    // Checked once the board is finished: out of bounds as read, or legacy texts.
    std::vector<const TObjekt *> boundsSuspects;
    std::vector<TObjekt *> legacyTexts;  // in list order
    std::vector<TObjekt *> roleTexts;    // component ID and value texts
    // What the clean-up removes; nothing refers to these objects, and they are in no other note.
    std::vector<const TObjekt *> doomed;
    // One bit per component number held by an object that is no ID or value text.
    std::vector<uint64_t> componentsWithMembers = std::vector<uint64_t>(65536 / 64, 0);

    void addMember(uint16_t component) { componentsWithMembers[component >> 6] |= uint64_t(1) << (component & 63); }
    bool hasMembers(uint16_t component) const { return (componentsWithMembers[component >> 6] >> (component & 63)) & 1; }
};

struct ParsedLayout {
    int version = -1;
    std::vector<std::unique_ptr<Board>> boards;
    // Per board of version 5 or 6 (the boards of older versions are finished as whole lists).
    std::vector<BoardReadNotes> notes;
    int activeIndex = 0;
    ProjectInfo info;
};

// Per-version board readers; each throws FormatError on damaged data.
std::unique_ptr<Board> readBoardV56(ByteReader &r, int version, BoardReadNotes &notes);
std::unique_ptr<Board> readBoardV34(ByteReader &r, int version);
std::unique_ptr<Board> readBoardV012(ByteReader &r, int version);

// Object readers per version, with the fix-ups of each object (old units, old defaults,
// copper sides of versions 0 to 3). The layout and the macro file share them.
TObjekt readObjectV56(ByteReader &r, int version);
void readObjectV56(ByteReader &r, int version, TObjekt &fresh);
TObjekt readObjectV34(ByteReader &r, int version);
TObjekt readObjectV012(ByteReader &r, int version);
// After the objects of an old list (versions 0 to 4) and their connections are read: two-pad
// vias (3, 4), groups from component numbers (1), pads and lines rebuilt, circle angles, clean-up.
void finishOldObjects(ObjectList &objects, int version);
// After the objects of a version-5 or 6 list and their connections are read: thermal
// defaults, circle angles, clean-up and references.
void finishNewObjects(ObjectList &objects);
// The part of it that concerns one object alone: thermal defaults, circle angles, repairs.
void finishNewObject(TObjekt &o);
// The clean-up's repair of one object (none for an object the clean-up removes).
void RepairObject(TObjekt &o);
// Whether the clean-up removes the object (unknown kind or layer, nothing to draw).
bool RemovedByClean(const TObjekt &o);
// Every version, once a list is complete: pads off the copper lose through-plating and
// thermal, the spoke bytes of a pad without its own per-layer spokes follow C1.
void fixPadsAfterRead(ObjectList &objects);
void fixPadAfterRead(TObjekt &o);

// Pieces shared between versions.
void oldUnitConversion(TObjekt &o, bool solderMaskAsRead);
void readConnectionLists(ByteReader &r, ObjectList &objects, int version);
void readRouteReferences(ByteReader &r, ObjectList &objects);
void applyCircleAngleRule(ObjectList &objects);
void applyThermalDefaults(TObjekt &o);

// Per board, after all boards are read: legacy texts become TEXT objects, orphaned
// component ID and value texts lose their role (or go, when hidden), references are repaired.
// `strokes` counts the strokes made from legacy texts over the whole file; past
// kMaxLegacyTextStrokes it throws TooMuchTextError.
void finishBoardAfterRead(Board &b, const LayoutReadOptions &opt, size_t &strokes);
// The same for a board of version 5 or 6, from its notes; the bounds suspects that go are
// taken off the notes.
void finishNotedBoard(Board &b, BoardReadNotes &notes, const LayoutReadOptions &opt, size_t &strokes);
// The connection lists of a version-5 or 6 board: `pads` are the list positions that store
// one, `flags` per position kReferable (a pad) and kGone (removed by the clean-up). Each pad's
// list is kept in order without repeats, references to the pad itself, to no pad and to what
// goes are dropped, and every connection is made known to both of its ends.
constexpr uint8_t kReferable = 1, kGone = 2;
void readNotedConnections(ByteReader &r, ObjectList &objects, const std::vector<uint32_t> &pads,
                          const std::vector<uint8_t> &flags, int version);

// Saturating helpers for values that old files may hold at any size.
int32_t scaledInt(int64_t v, int64_t factor);
float scaledFloat(float v, double factor);

}  // namespace tracora::layoutio
