#pragma once
#include "base/ui/WindowPrompts.h"
#include "model/Board.h"
#include "exchange/TextExchange.h"
#include "model/EditingState.h"

#include <QObject>
#include <functional>

class QAction;
class QWidget;

namespace tracora {

class EditActions;
class PluginRun;
class TPluginDlg;
struct Settings;

// The text exchange commands of the File menu ("Text-IO: Export elements...", "Text-IO:
// Import elements...", the import placed as Paste places) and the plug-in commands ("Define
// Plugin...", "Run Plugin...").
class ExchangeActions : public QObject {
    Q_OBJECT
public:
    ExchangeActions(QWidget *window, Project &project, EditingState &state, Settings &settings, EditActions &edit,
                    const MessageFn &message);

    QAction *exportAction() const { return export_; }
    QAction *importAction() const { return import_; }
    QAction *definePluginAction() const { return define_; }
    QAction *runPluginAction() const { return run_; }

    void exportText();
    void importText();
    void definePlugin();
    void runPlugin();
    // Export needs objects; Run Plugin needs the plug-in file.
    void refresh();

    // The file dialogs (tests answer them); an empty answer cancels.
    std::function<QString(const QString &suggested)> askSaveFile;
    std::function<QString(const QString &folder)> askOpenFile;
    // Shows the modal wait window for a run and returns when the run has finished (tests
    // may replace it, e.g. to press Cancel).
    std::function<void(PluginRun &run)> waitForRun;
    TPluginDlg &pluginDialog();

signals:
    // Before a command changes the board: end any gesture.
    void aboutToChange();

private:
    TextImportDefaults importDefaults() const;
    void startPaste();
    QString textFolder() const;

    QWidget *window_;
    Project &project_;
    EditingState &state_;
    Settings &settings_;
    EditActions &edit_;
    const MessageFn &message_;
    QString lastTextFolder_;  // for this program run
    TPluginDlg *pluginDlg_ = nullptr;
    QAction *export_ = nullptr, *import_ = nullptr, *define_ = nullptr, *run_ = nullptr;
};

}  // namespace tracora
