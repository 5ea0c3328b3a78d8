#pragma once
// Shared pieces of the layout readers; not for use outside the layout file code.
#include "base/BinaryIO.h"
#include "model/Board.h"
#include "model/LayoutFile.h"

#include <memory>
#include <vector>

namespace tracora::layoutio {

struct ParsedLayout {
    int version = -1;
    std::vector<std::unique_ptr<Board>> boards;
    int activeIndex = 0;
    ProjectInfo info;
};

// Per-version board readers; each throws FormatError on damaged data.
std::unique_ptr<Board> readBoardV56(ByteReader &r, int version);
std::unique_ptr<Board> readBoardV34(ByteReader &r, int version);
std::unique_ptr<Board> readBoardV012(ByteReader &r, int version);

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

// Saturating helpers for values that old files may hold at any size.
int32_t scaledInt(int64_t v, int64_t factor);
float scaledFloat(float v, double factor);

}  // namespace tracora::layoutio
