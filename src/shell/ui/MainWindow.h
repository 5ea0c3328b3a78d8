#pragma once
#include "base/IniFile.h"
#include "model/Board.h"
#include "model/BoardList.h"
#include "model/EditingState.h"
#include "shell/AppPaths.h"
#include "shell/Settings.h"
#include "view/ColorTable.h"

#include <QMainWindow>
#include <QMessageBox>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QTimer;

namespace tracora {

class BoardTabBar;
class BoardView;
class BoardRenderer;
class LayerBar;
class GroundPlanePanel;
class AntialiasSwitch;
class GridMenu;
class UndoActions;
class TOptionsDlg;
class TGerberDlg;
class TLochDlg;

// The main window: it owns the project and the editing state, wires menus, buttons and
// pointer events to the commands of the subsystems.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(const QStringList &arguments, QWidget *parent = nullptr);
    ~TForm1() override;

    Project &project() { return project_; }
    EditingState &state() { return state_; }
    Settings &settings() { return settings_; }
    const AppPaths &paths() const { return paths_; }
    BoardTabBar *boardTabs() const { return tabs_; }
    BoardView *boardView() const { return view_; }
    GridMenu *gridMenu() const { return grid_; }
    UndoActions *undoActions() const { return undo_; }
    BoardRenderer *renderer() const { return renderer_; }
    LayerBar *layerBar() const { return layers_; }
    GroundPlanePanel *planePanel() const { return plane_; }
    const CommandLine &commandLine() const { return commandLine_; }
    const ColorTable &colors() const { return colors_; }
    TOptionsDlg *optionsDialog() const { return optionsDlg_; }

    // Opens the options dialog on a page (0 general, 2 working directories, 8 autosave) and
    // applies what the user confirmed.
    void openOptions(int page);

    // Every message box goes through here, so tests can answer and count them.
    using MessageFn = std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString &title, const QString &text,
                                                                QMessageBox::StandardButtons buttons)>;
    MessageFn message;
    // The new-board dialog; tests replace it. Returns false on Cancel.
    std::function<bool(QString &name, NewBoardInput &input)> askNewBoard;
    // Asks for a line of text; returns false on Cancel. Tests replace it.
    std::function<bool(const QString &label, QString &text)> askText;

    // Board commands.
    void newBoard();
    void newProject();
    void copyBoard();
    // Names the active board (at most 30 characters; the tab shows the name and one blank).
    void renameBoard();
    void deleteBoard();
    void moveActiveBoard(int to);
    void switchToBoard(int index);
    void setOriginTopLeft();
    void setOriginBottomLeft();
    void setOriginAtPointer(bool ctrlHeld);
    // Asks to save a modified project; false when the user cancelled.
    bool closeProject();

    void setModified(bool modified);
    void refreshTabs();
    void updateTitle();
    void openRecent(const QString &path);
    void autoSaveTick();
    // Writes every settings section into the settings file (not in export mode).
    void writeSettings();

    // File commands.
    bool openFile();
    bool saveFile();
    bool saveFileAs();
    void saveBoardToFile();
    void loadBoardsFromFile();
    void exportGerber();
    void exportDrill();
    void showDrillList();
    QString gerberFolder() const;

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool event(QEvent *e) override;

private:
    void buildMenus();
    void rebuildRecentMenu();
    void restoreWindowPlacement();
    void applySettings();
    void finishStartup();
    void showBoardMenu(int tab, const QPoint &globalPos);
    void zoomToBoard();
    void repaintBoard();
    void applyColours();
    void boardSwitched();
    void layersChanged();
    bool worthKeeping() const;
    void projectReplaced();
    std::function<void(Board &)> undoRecorder();

    CommandLine commandLine_;
    AppPaths paths_;
    IniFile ini_;
    Settings settings_;
    Project project_;
    ColorTable colors_;
    TOptionsDlg *optionsDlg_ = nullptr;
    TGerberDlg *gerberDlg_ = nullptr;
    TLochDlg *lochDlg_ = nullptr;
    EditingState state_;
    bool shown_ = false;

    BoardTabBar *tabs_ = nullptr;
    BoardView *view_ = nullptr;
    GridMenu *grid_ = nullptr;
    UndoActions *undo_ = nullptr;
    BoardRenderer *renderer_ = nullptr;
    LayerBar *layers_ = nullptr;
    GroundPlanePanel *plane_ = nullptr;
    AntialiasSwitch *antialias_ = nullptr;
    QLabel *helpLine_ = nullptr;
    QLabel *boardInfo_ = nullptr;
    QMenu *fileMenu_ = nullptr;
    QMenu *boardMenu_ = nullptr;
    QAction *exitAction_ = nullptr;
    QList<QAction *> recentActions_;
    QTimer *autoSaveTimer_ = nullptr;
    QWidget *infoWindow_ = nullptr;
};

}  // namespace tracora
