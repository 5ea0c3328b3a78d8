#pragma once
#include "base/ui/WindowPrompts.h"
#include "model/EditingState.h"
#include "shell/Settings.h"
#include "view/ColorTable.h"

#include <QObject>

class QMenu;
class QWidget;

namespace tracora {

class TOptionsDlg;

// The Extras menu (options, working folders, autosave) and the Help menu.
class ExtrasActions : public QObject {
    Q_OBJECT
public:
    ExtrasActions(QWidget *window, Settings &settings, EditingState &state, ColorTable &colours,
                  const QString &dataFolder, const MessageFn &message);

    TOptionsDlg *optionsDialog() const { return options_; }
    QMenu *createExtrasMenu(QWidget *parent);
    QMenu *createHelpMenu(QWidget *parent);

    // Opens the options dialog on a page (0 general, 2 working directories, 8 autosave); OK
    // writes what the dialog edits into the live settings and editing state.
    void openOptions(int page);

signals:
    void aboutToOpenOptions();
    // OK was pressed: apply the live values to the window.
    void optionsApplied();
    // The colours to show now (picking, scheme change, Cancel restoring the old ones).
    void coloursChanged();

private:
    Settings &settings_;
    EditingState &state_;
    ColorTable &colours_;
    const MessageFn &message_;
    TOptionsDlg *options_ = nullptr;
};

}  // namespace tracora
