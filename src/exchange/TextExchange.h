#pragma once
#include "model/Board.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace tracora {

// The text exchange format ("Text-IO"): one statement per line ("KEYWORD,FIELD=value,...;"),
// CR LF, Windows-1252. Points are written x/-y, so y grows downwards in the file.

// The objects of a board as exchange text: every object, or only the selected ones (inside
// their groups and components). The board is not changed.
QByteArray TextExchangeBytes(const ObjectList &objects, bool onlySelected);
// Writes them atomically; an empty string on success, else the message.
QString ExportTextFile(const QString &path, const ObjectList &objects, bool onlySelected);

// What a statement takes when a field is missing, from the editor's state.
struct TextImportDefaults {
    int activeLayer = 1;                       // TRACK and ZONE
    int32_t trackWidth = 8000;                 // TRACK and ZONE WIDTH
    int32_t zoneClearance = kDefaultClearance;  // ZONE CLEAR
};

// Limits that keep any input within bounded time and memory.
inline constexpr qint64 kMaxTextExchangeBytes = 32 * 1024 * 1024;
inline constexpr size_t kMaxTextExchangeObjects = 200000;
inline constexpr size_t kMaxTextExchangePoints = 100000;  // per object, also CONn per pad
inline constexpr size_t kMaxTextExchangeAllPoints = 4000000;
inline constexpr size_t kMaxTextExchangeStrokes = 250000;
inline constexpr int kMaxTextExchangeGroupDepth = 100;
inline constexpr int kMaxTextExchangeGroups = 99999;  // numbers 99999 … 1

struct TextImportResult {
    ObjectList objects;  // not yet on a board; connections point among them
    QString error;       // empty when the text was read
    bool ok() const { return error.isEmpty(); }
};

// Reads exchange text into new objects: groups numbered 100000 − k for the k-th GROUP,
// components numbered from 1, connections restored both ways, text strokes built. A missing
// required value, a value out of range, an END_GROUP without GROUP or a limit passed is an
// error, and then no object is returned.
TextImportResult ImportTextBytes(const QByteArray &text, const TextImportDefaults &defaults);
// The same for a file (refused above kMaxTextExchangeBytes).
TextImportResult ImportTextFile(const QString &path, const TextImportDefaults &defaults);

}  // namespace tracora
