/*
 * Carries out the layout file commands on top of the reader and writer. Saving runs a clean-up
 * that changes the live board only after the file is written. The file applies the .trc6 naming
 * rule and the automatic copy's name, keeps the recent-files list, and opens or appends in stages:
 * file exists, version word, full read. SaveProjectTo runs PlanExtensionChange and then
 * SaveLayout, and only then updates the file name and removes the old file. Opening runs
 * PrepareOpen and then AdoptProject.
 */
#include "model/LayoutFileCommands.h"

#include "model/BoardList.h"
#include "model/Texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace tracora {
namespace {

// Removes the units outside the work area and runs CleanBoard; reports any change.
bool cleanUpForSave(ObjectList &objects, const BoardRecord &rec)
{
    // The outside units are removed first, so the clean-up works on the list without them; a
    // change from either step reports a change.
    const std::vector<const TObjekt *> outside = UnitsOutsideWorkArea(objects, rec.Width, rec.Height);
    DeleteObjects(objects, outside);
    const bool cleaned = CleanBoardReport(objects).changed;
    return cleaned || !outside.empty();
}

// The path with its last extension (if any) replaced by `ext`.
QString withExtension(const QString &path, const QString &ext)
{
    // Only a dot after the last separator of either kind starts an extension: "a.b/file" becomes
    // "a.b/file.trc6" and "dir/x.lay" becomes "dir/x.trc6". Both searches give −1 when nothing is
    // found.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return (dot > slash ? path.left(dot) : path) + ext;
}

QString extensionOf(const QString &path)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > slash ? path.mid(dot) : QString();
}

}  // namespace

SaveOutcome SaveLayout(Project &p, EditingState &s, const QString &path, SaveKind kind,
                       const BeforeBoardChange &beforeChange)
{
    SaveOutcome out;
    out.path = path;
    // The active board's record takes the editing state first, as the writer requires. The live
    // board's references are repaired even for the automatic copy.
    StoreBoardState(p, s);
    Board *active = p.active();
    if (active) RepairBoardReferences(active->objects);
    const LayoutForm form = kind == SaveKind::SingleBoard ? LayoutForm::SingleBoard : LayoutForm::Project;

    bool changes = false;
    ObjectList cleaned;
    const ObjectList *written = nullptr;
    // The copy is made only when something lies outside the work area or CleanBoard would act.
    // Otherwise written stays null and the live list is written as it is.
    if (kind != SaveKind::AutoSave && active &&
        !(UnitsOutsideWorkArea(active->objects, active->record.Width, active->record.Height).empty() &&
          !CleanBoardNeeded(active->objects))) {
        // The file gets the cleaned board; the live board follows only after the write succeeded.
        cleaned = CopyObjectList(active->objects);
        changes = cleanUpForSave(cleaned, active->record);
        written = &cleaned;
    }
    // After a failed write the live board is still unchanged and ok stays false.
    if (!WriteLayoutFileWith(p, form, written, path, &out.message)) return out;
    out.ok = true;
    if (changes) {
        if (beforeChange) beforeChange(*active);
        // changes is set only when there is an active board, so active is valid here. The clean-up
        // is repeated on the live board after the caller's undo hook has run.
        cleanUpForSave(active->objects, active->record);
        active->touch();
        out.boardChanged = true;
    }
    if (kind == SaveKind::Project) p.modified = false;
    return out;
}

ExtensionChange PlanExtensionChange(const QString &path)
{
    ExtensionChange c;
    // The comparison ignores case, so "B.TRC6" keeps its name.
    c.changes = extensionOf(path).compare(QStringLiteral(".trc6"), Qt::CaseInsensitive) != 0;
    c.target = c.changes ? withExtension(path, QStringLiteral(".trc6")) : path;
    c.targetExists = QFileInfo::exists(c.target);
    return c;
}

// `path` is taken by value: callers pass the project's own file name, which changes below.
SaveOutcome SaveProjectTo(Project &p, EditingState &s, QString path, bool keepOldFile,
                          const BeforeBoardChange &beforeChange)
{
    const ExtensionChange c = PlanExtensionChange(path);
    SaveOutcome out = SaveLayout(p, s, c.target, SaveKind::Project, beforeChange);
    if (!out.ok) return out;
    // The file name changes only after a successful write. A failed removal of the old file only
    // adds a warning, and the save stays ok.
    p.fileName = c.target;
    if (c.changes && !keepOldFile && QFileInfo::exists(path) && !QFile::remove(path))
        out.deleteWarning = kCannotDelete.str().arg(path);
    return out;
}

QString AutoSavePath(const Project &p)
{
    if (p.fileName.isEmpty()) return {};
    if (extensionOf(p.fileName).compare(QStringLiteral(".bak"), Qt::CaseInsensitive) == 0) return {};
    // Example: "board.lay" gives "board.trc6.bak". A project already named "x.trc6.bak" gets no
    // copy, so a copy of a copy never appears.
    return withExtension(p.fileName, QStringLiteral(".trc6")) + QStringLiteral(".bak");
}

SaveOutcome AutoSaveLayout(Project &p, EditingState &s)
{
    const QString path = AutoSavePath(p);
    if (path.isEmpty()) return {};
    return SaveLayout(p, s, path, SaveKind::AutoSave);
}

void UpdateRecentFiles(QStringList &recent, const QString &path)
{
    // Removing the path first keeps each path in the list once. The comparison is exact, case
    // included.
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > kRecentFilesKept) recent.removeLast();
}

OpenAttempt PrepareOpen(const QString &path, const LayoutReadOptions &opt)
{
    OpenAttempt a;
    if (!QFileInfo(path).isFile()) {
        a.status = OpenAttempt::Missing;
        a.message = kFileNotFound.str();
        return a;
    }
    const LayoutVersionCheck check = CheckLayoutVersion(path);
    if (!check.accepted) {
        a.status = OpenAttempt::Refused;
        a.message = check.message;
        return a;
    }
    const LayoutReadResult r = ReadLayoutFile(path, a.project, opt);
    if (!r.ok) {
        a.status = OpenAttempt::Damaged;
        a.message = r.message;
        // The partly filled project is replaced by an empty one, so only Ready carries a project.
        a.project = Project();
        return a;
    }
    a.status = OpenAttempt::Ready;
    a.layersExchanged = r.layersExchanged;
    return a;
}

void AdoptProject(Project &p, EditingState &s, Project &&fresh, const QString &path)
{
    p = std::move(fresh);
    p.fileName = path;
    p.modified = false;
    if (const Board *b = p.active()) s.board = b->record;
}

AppendOutcome AppendBoardsFromFile(Project &p, EditingState &s, const QString &path, const LayoutReadOptions &opt)
{
    AppendOutcome out;
    // A missing file leaves the status at its default, Missing.
    if (!QFileInfo(path).isFile()) {
        out.message = kFileNotFound.str();
        return out;
    }
    const LayoutVersionCheck check = CheckLayoutVersion(path);
    if (!check.accepted) {
        out.status = OpenAttempt::Refused;
        out.message = check.message;
        return out;
    }
    const LayoutReadResult r = ReadLayoutFileAppend(path, p, s, opt);
    if (!r.ok) {
        out.status = OpenAttempt::Damaged;
        out.message = r.message;
        return out;
    }
    out.status = OpenAttempt::Ready;
    out.layersExchanged = r.layersExchanged;
    return out;
}

QString ShortenPath(const QString &path, int max)
{
    if (path.size() <= max) return path;
    const QString name = QDir::fromNativeSeparators(path).section(u'/', -1);
    const QString ellipsis = QStringLiteral("...");
    // With max 35 and the name "board.trc6" (10 characters), head is 35 − 10 − 3 − 1 = 21, and the
    // result is 21 + 4 + 10 = 35 characters. A name too long for this is cut from the left behind
    // "...".
    if (name.size() + ellipsis.size() + 1 >= max) return ellipsis + name.right(max - ellipsis.size());
    const int head = max - int(name.size()) - int(ellipsis.size()) - 1;
    return path.left(head) + ellipsis + u'/' + name;
}

}  // namespace tracora
