#pragma once
#include "model/Board.h"
#include "model/EditingState.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace tracora {

constexpr uint32_t kLayoutVersionBase = 0xFFAA3300u;
constexpr int kLayoutVersion = 6;

// Result of the version check every open path runs first.
struct LayoutVersionCheck {
    bool accepted = false;
    int64_t version = -1;  // the difference to the base word, as read
    QString message;       // when refused: the text for an error box titled kOpenTitle
};

// Decides on the first four bytes of a file; `name` is the file name shown in the message.
LayoutVersionCheck CheckLayoutVersionWord(uint32_t word, const QString &name);
LayoutVersionCheck CheckLayoutVersion(const QString &path);

enum class LayoutForm { Project, SingleBoard };

// Serialises the project as it is (version 6). The single-board form holds only the active
// board, active index 0 and empty project information. The active board's record must
// already hold the editing state (StoreBoardState).
QByteArray WriteLayout(const Project &p, LayoutForm form);
// The same, written atomically to `path`; on failure the old file stays and `error` gets
// the cannot-be-written message.
bool WriteLayout(const Project &p, LayoutForm form, const QString &path, QString *error = nullptr);
// As above, with the active board's objects taken from `activeObjects` (a cleaned copy).
QByteArray WriteLayoutWith(const Project &p, LayoutForm form, const ObjectList *activeObjects);
bool WriteLayoutFileWith(const Project &p, LayoutForm form, const ObjectList *activeObjects, const QString &path,
                         QString *error = nullptr);
// Writes through a temporary file renamed over `path` only when complete.
bool WriteLayoutBytes(const QByteArray &bytes, const QString &path, QString *error = nullptr);

struct LayoutReadOptions {
    double screenPpi = 96;  // converts the point size of legacy texts
};

struct LayoutReadResult {
    bool ok = false;
    QString message;             // when !ok: why the file could not be read
    int version = -1;
    bool layersExchanged = false;  // versions 0 to 3: the caller shows kOlderLayoutVersion
};

// Reads a layout of any accepted version into `out`, which is replaced only on success
// (active board index, project information, modified cleared). `name` is used in messages.
LayoutReadResult ReadLayout(const QByteArray &data, const QString &name, Project &out,
                            const LayoutReadOptions &opt = {});
// Appends the file's boards after the open project's boards and activates the last one;
// the file's active index and project information are ignored; the project becomes
// modified. On failure the project is left exactly as it was.
LayoutReadResult ReadLayoutAppend(const QByteArray &data, const QString &name, Project &p, EditingState &s,
                                  const LayoutReadOptions &opt = {});
// Path forms: read the whole file first.
LayoutReadResult ReadLayoutFile(const QString &path, Project &out, const LayoutReadOptions &opt = {});
// For the unattended commands: the active board of the file, or nullptr with the reason added
// to `errors`.
const Board *ReadActiveBoard(const QString &path, Project &out, QStringList &errors);
LayoutReadResult ReadLayoutFileAppend(const QString &path, Project &p, EditingState &s,
                                      const LayoutReadOptions &opt = {});

// The clean-up before saving and after reading. Reports whether anything was removed.
bool CleanBoard(ObjectList &objects);
struct CleanResult {
    bool removed = false;
    bool changed = false;  // anything removed or repaired
};
CleanResult CleanBoardReport(ObjectList &objects);
// Whether CleanBoard would remove or repair anything, without changing the list.
bool CleanBoardNeeded(const ObjectList &objects);

// Drops connection and route references to objects outside the list, to the object itself,
// to non-pads and duplicates, and adds every missing back-reference.
void RepairBoardReferences(ObjectList &objects);
// The same for a list whose references all point into it (as the layout reader builds it):
// drops references to the object itself, to non-pads and duplicates, adds back-references.
void PairConnections(ObjectList &objects);

// Removes the listed objects and every reference to them, in one pass.
void DeleteObjects(ObjectList &objects, const std::vector<const TObjekt *> &doomed);

// For every object, the index of the first object of its unit: the object with everything
// sharing its component number or its outermost group (joined across both).
std::vector<size_t> UnitRoots(const ObjectList &objects);

// Objects of every unit (an object with everything sharing its component number or its
// outermost group) whose bounding rectangle misses the work area (0, 0)..(W, -H).
std::vector<const TObjekt *> UnitsOutsideWorkArea(const ObjectList &objects, int32_t width, int32_t height);

// Builds the strokes of a converted legacy text in the vector font.
void RebuildLegacyTextStrokes(TObjekt &text);

}  // namespace tracora
