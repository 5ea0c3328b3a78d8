#pragma once
#include "model/Objekt.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tracora {

// The program's single-line stroke font. Font units: baseline y = 0, capitals 80 high;
// a glyph is a string of six-character tokens ("XXXXXX" starts a stroke, "ZZZZZZ" ends
// the glyph, anything else is a point "+xx+yy").

// The glyph string of a 16-bit character code; the glyph of "." for a code without one.
std::string_view GlyphString(uint16_t code);

// True when the code has a glyph of its own.
bool HasGlyph(uint16_t code);

// Advance of a glyph in font units: its largest x, at least 0; 1 for the space.
int GlyphWidth(uint16_t code);

// Stroke width and the gap added after every character, board units, for a text height
// in board units and a stroke class (0 thin, 1 normal, 2 bold).
int32_t TextStrokeWidth(double height, int strokeClass);
int32_t TextCharGap(double height, int strokeClass);
// Horizontal factor of a style: 1.2 normal (1), 1.6 wide (2), 0.8 narrow (anything else).
double TextStyleFactor(int32_t style);

// Rebuilds the strokes of a TEXT from its string, reference point, height, class, style,
// mirror flags and rotation. Each stroke is a round-ended TRACK on `layer` with
// `clearance`. With keepCentre, a text that had strokes is moved so that the centre of its
// bounds stays where it was; otherwise its reference point stays. Records no undo step.
void GenerateStrokes(TObjekt &text, bool keepCentre, int layer, int32_t clearance);
// The same with the text's own layer and clearance.
void GenerateStrokes(TObjekt &text, bool keepCentre);

}  // namespace tracora
