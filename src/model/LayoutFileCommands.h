#pragma once
#include "model/LayoutFile.h"

#include <QStringList>
#include <functional>

namespace tracora {

// What the layout file commands keep in the user's settings: the folder the file dialogs
// start in and the recently used files. The program's settings implement it.
class LayoutPlaces {
public:
    virtual ~LayoutPlaces() = default;
    // The fixed layout folder, else the folder used last.
    virtual QString layoutFolder() const = 0;
    virtual void rememberLayoutFolder(const QString &folder) = 0;
    virtual QStringList &recentFiles() = 0;
};

enum class SaveKind {
    Project,      // Save, Save As: clean-up, then the modified flag is cleared
    SingleBoard,  // save board to a new file: clean-up, file name and modified flag kept
    AutoSave,     // the timer's copy: no clean-up, nothing in the project changes
};

// Called after the file was written and before the clean-up changes the active board
// (only when it will); the caller records an undo step of that board there.
using BeforeBoardChange = std::function<void(Board &)>;

struct SaveOutcome {
    bool ok = false;
    QString path;             // the file that was (or would have been) written
    QString message;          // on failure: the cannot-be-written text
    bool boardChanged = false;  // the clean-up removed or repaired objects of the active board
    QString deleteWarning;    // extension change: the old file could not be deleted
};

// Writes the project (or its active board) atomically to `path`. The units lying wholly
// outside the work area and the objects CleanBoard refuses are left out of the file and,
// only once the file is safely written, removed from the active board. On failure the old
// file and the project stay as they were.
SaveOutcome SaveLayout(Project &p, EditingState &s, const QString &path, SaveKind kind,
                       const BeforeBoardChange &beforeChange = {});

// The rule that every layout is saved with the extension ".trc6".
struct ExtensionChange {
    bool changes = false;      // the chosen name has another extension
    QString target;            // the name that will be written
    bool targetExists = false;  // a file of the target name exists (ask before replacing it)
};
ExtensionChange PlanExtensionChange(const QString &path);

// Save and Save As after the questions: writes to the ".trc6" name of `path`, makes it the
// project's file; with an extension change and keepOldFile false, deletes the file at
// `path` only after the new one is written.
SaveOutcome SaveProjectTo(Project &p, EditingState &s, QString path, bool keepOldFile,
                          const BeforeBoardChange &beforeChange = {});

// "<name>.trc6.bak" for the project's file; empty when the project has no name or its
// file already is a ".bak".
QString AutoSavePath(const Project &p);
// Writes the automatic copy; returns a default (ok false, empty path) when skipped.
SaveOutcome AutoSaveLayout(Project &p, EditingState &s);

// Puts `path` at the top of the recently used list; at most four entries are kept.
constexpr int kRecentFilesKept = 4;
// Shortens a path for the recently used list to at most `max` characters.
QString ShortenPath(const QString &path, int max = 35);

void UpdateRecentFiles(QStringList &recent, const QString &path);

// Open: parse into a fresh project first; only a project that was read completely is
// adopted, so the open one is never half replaced.
struct OpenAttempt {
    enum Status { Missing, Refused, Damaged, Ready } status = Missing;
    QString message;            // for Missing, Refused and Damaged
    bool layersExchanged = false;  // Ready from versions 0 to 3: show kOlderLayoutVersion
    Project project;            // Ready: the project read
};
OpenAttempt PrepareOpen(const QString &path, const LayoutReadOptions &opt = {});
// Swaps the prepared project in: file name set, modified cleared, its active board's
// settings loaded into the editing state.
void AdoptProject(Project &p, EditingState &s, Project &&fresh, const QString &path);

// Load boards from a file: version check, then append (the project untouched on failure).
struct AppendOutcome {
    OpenAttempt::Status status = OpenAttempt::Missing;
    QString message;
    bool layersExchanged = false;
};
AppendOutcome AppendBoardsFromFile(Project &p, EditingState &s, const QString &path,
                                   const LayoutReadOptions &opt = {});

}  // namespace tracora
