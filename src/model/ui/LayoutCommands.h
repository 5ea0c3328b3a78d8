#pragma once
#include "model/LayoutFileCommands.h"

class QWidget;

namespace tracora {

// The window side of the layout file commands: file dialogs, questions and messages around
// the core functions of LayoutFileCommands. Each returns true when the project (or the
// file on disk) changed, so the caller refreshes tabs, title, recent-file menu and view.
// `recordUndo` is called with the active board just before a save removes objects lying
// outside the work area (the file is written by then).

// Menu "Speichern": Save As without a file name, otherwise the extension rule and the write.
bool SaveLayoutCommand(QWidget *parent, Project &p, EditingState &s, LayoutPlaces &places,
                       const BeforeBoardChange &recordUndo = {});
// Menu "Speichern unter...".
bool SaveLayoutAsCommand(QWidget *parent, Project &p, EditingState &s, LayoutPlaces &places,
                         const BeforeBoardChange &recordUndo = {});
// Menu "Öffnen...": the open dialog, then OpenLayoutPath.
bool OpenLayoutCommand(QWidget *parent, Project &p, EditingState &s, LayoutPlaces &places,
                       const BeforeBoardChange &recordUndo = {});
// Opens a named file: an entry of the recently used list (addToRecent false: the list keeps
// its order), the command line and Open (addToRecent true). A missing file gives the
// not-found warning; the start-up path checks existence itself, since there a missing
// file is ignored silently. The file is read completely before the open project is offered
// for saving and replaced; a file that cannot be read leaves the project as it was.
bool OpenLayoutPath(QWidget *parent, Project &p, EditingState &s, LayoutPlaces &places, const QString &path,
                    bool addToRecent, const BeforeBoardChange &recordUndo = {});
// Asks "Save changes?" when the project is worth keeping and modified; Yes saves. Returns
// false when the user cancelled or the save did not complete.
bool ConfirmCloseProject(QWidget *parent, Project &p, EditingState &s, LayoutPlaces &places,
                         const BeforeBoardChange &recordUndo = {});
// Menu "Platine in neue Datei speichern...": the active board alone; the project's file
// name and modified flag stay.
bool SaveBoardToNewFileCommand(QWidget *parent, Project &p, EditingState &s, LayoutPlaces &places,
                               const BeforeBoardChange &recordUndo = {});
// Menu "Platinen aus Datei nachladen...": appends the file's boards, the last one active.
bool LoadBoardsFromFileCommand(QWidget *parent, Project &p, EditingState &s, LayoutPlaces &places);

// Message box texts keep "\r" as line break; Qt wants "\n".
QString messageText(const QString &text);

}  // namespace tracora
