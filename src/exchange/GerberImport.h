#pragma once
#include "model/Objekt.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tracora {

// Objects read from one file before they join a board (or a preview).
using ImportList = std::vector<TObjekt>;

// Bounds of the readers. Real files stay far below them (a large board with poured copper
// gives a Gerber file of some ten megabytes); they exist so that any input ends in bounded
// time and memory.
inline constexpr qint64 kMaxGerberFileBytes = 200'000'000;
inline constexpr qint64 kMaxDrillFileBytes = 50'000'000;
inline constexpr size_t kMaxImportObjects = 1'000'000;  // per file
inline constexpr size_t kMaxContourPoints = 99999;      // a longer region contour is dropped
inline constexpr size_t kMaxMacroItems = 10000;         // items of one macro, parameters of one item
inline constexpr size_t kMaxApertureParameters = 1000;
inline constexpr size_t kMaxMacros = 10000;
inline constexpr int kMaxNumberDigits = 18;

// The outcome of reading one file. On any status but Ok the file added nothing to the list.
struct ImportFileResult {
    enum Status { Ok, Missing, NotRecognised, TooLarge, Damaged } status = Ok;
    QString detail;             // Damaged: what was wrong, in the current language
    size_t droppedContours = 0; // region contours past kMaxContourPoints (file still read)
    size_t added = 0;           // objects added to the list
    bool ok() const { return status == Ok; }
};

// Reads one RS-274X file and appends its objects, on the given layer, to `target`. Clear
// polarity is left out. A file without format statement is NotRecognised; a malformed number,
// a missing macro parameter or a value no board can hold makes it Damaged.
ImportFileResult ImportGerberText(const QByteArray &bytes, int layer, ImportList &target);
ImportFileResult ImportGerberFile(const QString &path, int layer, ImportList &target);

// Whether the text has a format statement (%FS...).
bool IsGerberText(const QByteArray &bytes);
bool IsGerberFile(const QString &path);

// The clean-up every imported Gerber file gets: near-duplicate vertices of zones removed,
// regular octagon zones turned into octagon pads. Applies to target[first...].
void TidyImportedZones(ImportList &target, size_t first);

// Reads a file, refusing it when it is missing or above `limit` bytes.
ImportFileResult ReadImportFile(const QString &path, qint64 limit, QByteArray &bytes);

// Message for a file that could not be used: file name, CR, CR, reason.
QString ImportProblemText(const QString &path, const ImportFileResult &r);

}  // namespace tracora
