/*
 * Declares TForm1, whose accessors hand out references to the project, editing state, settings,
 * paths and colours it holds by value, and pointers to its panels and action groups. Those pointer
 * members start out null, and the window's create and build steps fill them. The prompt members
 * are plain std::function objects that the window's parts call through, so replacing one also
 * changes what they show. Member order matters because later members are initialised from earlier
 * ones.
 */
#pragma once
#include "base/IniFile.h"
#include "base/ui/WindowPrompts.h"
#include "model/Board.h"
#include "model/BoardList.h"
#include "model/EditingState.h"
#include "shell/AppPaths.h"
#include "shell/Settings.h"
#include "shell/SettingsPlaces.h"
#include "view/ColorTable.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QDockWidget;
class QLabel;
class QMenu;
class QTimer;

namespace tracora {

class BoardTabBar;
class TDRC_Dlg;
class BoardView;
class BoardRenderer;
class BoardActions;
class EditActions;
class ExtrasActions;
class FileActions;
class GridMenu;
class GroundPlanePanel;
class LayerBar;
class MillingActions;
class OutputActions;
class ImportActions;
class KeyDispatcher;
class ExchangeActions;
class TOptionsDlg;
class TSelector;
class TEigenschaftenDlg;
class TBTList;
class MacroPanel;
class TAutoRouter;
class TRealAnsichtDlg;
class UndoActions;
class ViewActions;
class TemplateActions;

// The main window. It owns the project, the editing state and the settings, builds the
// drawing area and the action groups of the subsystems (file, board, edit, view, output,
// extras), puts their menus, tools and status-bar controls in place and keeps the window's
// captions up to date. The commands themselves live in the groups.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Takes the argument list as a QStringList, and parent defaults to nullptr, like any top-level
    // Qt window.
    explicit TForm1(const QStringList &arguments, QWidget *parent = nullptr);
    ~TForm1() override;

    // These references point into members of the window, so they stay valid only as long as the
    // window itself does.
    Project &project() { return project_; }
    EditingState &state() { return state_; }
    Settings &settings() { return settings_; }
    const AppPaths &paths() const { return paths_; }
    const CommandLine &commandLine() const { return commandLine_; }
    const ColorTable &colors() const { return colors_; }

    // Each of these pointers is null until the window has created that part, and the getters do
    // not check for that.
    BoardTabBar *boardTabs() const { return tabs_; }
    BoardView *boardView() const { return view_; }
    BoardRenderer *renderer() const { return renderer_; }
    FileActions *files() const { return files_; }
    BoardActions *boards() const { return boards_; }
    EditActions *edit() const { return edit_; }
    ViewActions *viewActions() const { return viewActions_; }
    OutputActions *output() const { return output_; }
    ImportActions *imports() const { return imports_; }
    ExchangeActions *exchange() const { return exchange_; }
    MillingActions *milling() const { return milling_; }
    ExtrasActions *extras() const { return extras_; }
    GridMenu *gridMenu() const;
    UndoActions *undoActions() const;
    LayerBar *layerBar() const;
    GroundPlanePanel *planePanel() const;
    TOptionsDlg *optionsDialog() const;
    TSelector *selector() const { return selector_; }
    TBTList *componentList() const { return componentList_; }
    MacroPanel *macroPanel() const { return macroPanel_; }
    TEigenschaftenDlg *properties() const { return properties_; }

    // The prompts of the whole window; tests replace them.
    MessageFn message;
    // Returns a bool and passes the board name and its settings back through the two reference
    // parameters.
    std::function<bool(QString &name, NewBoardInput &input)> askNewBoard;
    AskTextFn askText;

    // Writes every settings section into the settings file (not in export mode).
    void writeSettings();

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool event(QEvent *e) override;

private:
    void createGroups();
    void buildMenus();
    void buildStatusBar();
    void connectGroups();
    void restoreWindowPlacement();
    void applyPreferences();
    void applyColours();
    void finishStartup();
    void createSelector();
    void createComponentList();
    void createMacroPanel();
    void createAutoRouter();
    void createPhotoView();
    void applyPhotoView();
    void keepToolWidth();
    void fitToolColumn();
    void createDrcPanel();
    void createPropertiesPanel();
    void boardSetup();
    void showProjectInfo();
    void showDrcMarkers();
    void boardSwitched();
    void refreshTabs();
    void updateTitle();

    CommandLine commandLine_;
    AppPaths paths_;
    IniFile ini_;
    Settings settings_;
    // Is bound to settings_ in its initialiser, which works only because settings_ is declared,
    // and therefore constructed, before it.
    SettingsPlaces places_{settings_};
    Project project_;
    ColorTable colors_;
    EditingState state_;
    // Starts out false.
    bool shown_ = false;

    BoardTabBar *tabs_ = nullptr;
    BoardView *view_ = nullptr;
    BoardRenderer *renderer_ = nullptr;
    FileActions *files_ = nullptr;
    BoardActions *boards_ = nullptr;
    EditActions *edit_ = nullptr;
    ViewActions *viewActions_ = nullptr;
    TemplateActions *templates_ = nullptr;
    OutputActions *output_ = nullptr;
    ImportActions *imports_ = nullptr;
    ExchangeActions *exchange_ = nullptr;
    MillingActions *milling_ = nullptr;
    ExtrasActions *extras_ = nullptr;
    QWidget *toolPanel_ = nullptr;
    QWidget *thumbnail_ = nullptr;
    QLabel *helpLine_ = nullptr;
    QLabel *boardInfo_ = nullptr;
    QMenu *fileMenu_ = nullptr;
    QAction *exitAction_ = nullptr;
    QTimer *autoSaveTimer_ = nullptr;
    QWidget *infoWindow_ = nullptr;
    TSelector *selector_ = nullptr;
    TBTList *componentList_ = nullptr;
    QDockWidget *componentDock_ = nullptr;
    MacroPanel *macroPanel_ = nullptr;
    QString macroRootShown_;
    TAutoRouter *autoRouter_ = nullptr;
    QWidget *autoRouterWindow_ = nullptr;  // its own tool window while not docked
    int toolWidth_ = 101;                  // the tool column's width without a docked panel
    TRealAnsichtDlg *photo_ = nullptr;
    QWidget *photoWindow_ = nullptr;       // the photo view bar's window while not docked
    TDRC_Dlg *drc_ = nullptr;
    KeyDispatcher *keys_ = nullptr;
    // macroDock_ may stay null, and createPropertiesPanel splits the properties dock beside it
    // only when it is set.
    QDockWidget *drcDock_ = nullptr, *macroDock_ = nullptr;
    TEigenschaftenDlg *properties_ = nullptr;
    QDockWidget *propertiesDock_ = nullptr;
};

}  // namespace tracora
