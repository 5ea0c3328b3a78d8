#pragma once
#include "base/BinaryIO.h"
#include "model/Board.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace tracora {

// The largest coordinate or size any board can hold, in board units: 10 m, twenty times the
// largest work area. Every sum and product the program forms from values inside it stays
// far from the limits of its integer types, so a file is checked against it once, when read.
inline constexpr double kMaxBoardValue = 100000000.0;
// Arc angles in thousandths of a degree, ten turns either way (old files' whole degrees
// below 1000 become up to 999000 when read).
inline constexpr int32_t kMaxArcAngle = 3600000;
// A pad's spoke width in percent of the pad.
inline constexpr int32_t kMaxSpokePercent = 10000;
// A component's placement rotation in degrees, ten turns either way.
inline constexpr double kMaxPlaceRotation = 3600.0;
// Strokes that the texts of old files may turn into, per file. Old texts are kept as
// characters and rebuilt as strokes when read; a few bytes of text become thousands of
// strokes, so without a limit a small file could demand gigabytes.
inline constexpr size_t kMaxLegacyTextStrokes = 250000;

// Thrown by the layout reader for values no board can hold; the message says "damaged".
struct OutOfBoundsError : FormatError {
    using FormatError::FormatError;
};
// Thrown when the texts of an old file would need more than kMaxLegacyTextStrokes strokes.
struct TooMuchTextError : FormatError {
    using FormatError::FormatError;
};

inline bool WithinBoardBounds(double v)
{
    return std::abs(v) <= kMaxBoardValue;  // false for a non-number and for infinity
}
bool RecordWithinBounds(const BoardRecord &r);
// Every coordinate, size and angle of the object (and of its strokes) lies in bounds.
bool ObjectWithinBounds(const TObjekt &o);
// Throws OutOfBoundsError when the record or any object is out of bounds.
void CheckBoardBounds(const Board &b);

}  // namespace tracora
