#pragma once
#include "base/BinaryIO.h"
#include "model/Objekt.h"

namespace tracora {

// The stored form of one object: 77-byte header, Text and Name, groups, points,
// text strokes and component data. Pointer slots of the header are written as zeros.
void WriteObjectHeader(ByteWriter &w, const TObjekt &o);
void WriteObjectBlock(ByteWriter &w, const TObjekt &o);

// Reads the header fields into o (Selected cleared; TEXT rotation not yet scaled).
void ReadObjectHeader(ByteReader &r, TObjekt &o);
// Reads a whole block; throws FormatError on short data or impossible counts.
TObjekt ReadObjectBlock(ByteReader &r);
// The same into a fresh object (as NewObject gives it), in place.
void ReadObjectBlock(ByteReader &r, TObjekt &o);

}  // namespace tracora
