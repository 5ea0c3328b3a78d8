#pragma once
#include "base/ui/WindowPrompts.h"
#include "model/Board.h"
#include "model/EditingState.h"
#include "view/ColorTable.h"

#include <QObject>

class QAction;
class QWidget;

namespace tracora {

class TGerberImport_Dlg;

// The import commands of the File menu: "Gerber-Import..." with its dialog. The import goes
// into a new board "XGerber" or, as one undo step, replaces the objects of the active board.
class ImportActions : public QObject {
    Q_OBJECT
public:
    ImportActions(QWidget *window, Project &project, EditingState &state, const ColorTable &colours,
                  const MessageFn &message);

    QAction *gerberImportAction() const { return import_; }
    TGerberImport_Dlg *dialog() const { return dlg_; }

    // Shows the dialog and imports on "Import...".
    void gerberImport();
    // Imports what the dialog holds (its Import... button after validation); false when the
    // user cancelled the question or nothing was read.
    bool runImport();

signals:
    // Before the dialog opens: end any gesture and go to the standard mode.
    void aboutToImport();
    // A new board was added and made active, or the active board got new objects.
    void boardAdded();
    void boardChanged();

private:
    QWidget *window_;
    Project &project_;
    EditingState &state_;
    const ColorTable &colours_;
    const MessageFn &message_;
    TGerberImport_Dlg *dlg_ = nullptr;
    QAction *import_ = nullptr;
};

}  // namespace tracora
