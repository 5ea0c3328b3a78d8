#include "shell/ui/MainWindow.h"

#include "automation/Texts.h"
#include "automation/ui/DrcPanel.h"
#include "automation/ui/OutlinePanel.h"
#include "base/HelpRequest.h"
#include "base/Language.h"
#include "base/NumberFormat.h"
#include "editing/Texts.h"
#include "editing/Selection.h"
#include "editing/ui/EditActions.h"
#include "editing/ui/SelectionIcons.h"
#include "automation/Texts.h"
#include "automation/ui/AutoRouterPanel.h"
#include "view/ui/RealAnsichtDlg.h"
#include "editing/ui/ModePanel.h"
#include "editing/ui/MacroPanel.h"
#include "editing/ui/SelectorPanel.h"
#include "editing/ui/BTListPanel.h"
#include "editing/ui/ToolFields.h"
#include "editing/ui/ViewToolHost.h"
#include "editing/ui/UndoActions.h"
#include "model/MacroLibrary.h"
#include "model/Texts.h"
#include "model/Undo.h"
#include "model/ui/BoardActions.h"
#include "model/ui/BoardTabBar.h"
#include "model/ui/FileActions.h"
#include "model/ui/NeuDlg.h"
#include "model/ui/ProjektInfoDlg.h"
#include "exchange/ui/ImportActions.h"
#include "shell/ui/ExchangeActions.h"
#include "output/ui/OutputActions.h"
#include "shell/Hotkeys.h"
#include "shell/QtTranslations.h"
#include "shell/WindowTexts.h"
#include "view/Texts.h"
#include "shell/ui/ExtrasActions.h"
#include "shell/ui/Help.h"
#include "shell/ui/KeyDispatcher.h"
#include "shell/ui/MillingActions.h"
#include "shell/ui/OptionsDlg.h"
#include "base/ui/ActionHelpers.h"
#include "view/ViewGeometry.h"
#include "view/ui/AntialiasSwitch.h"
#include "view/ui/BoardRenderer.h"
#include "view/ui/BoardView.h"
#include "view/ui/GridMenu.h"
#include "view/ui/GroundPlanePanel.h"
#include "view/ui/LayerBar.h"
#include "view/ui/TemplateActions.h"
#include "view/ui/ViewActions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tracora {

namespace {

// The help line: a long hint ends in "…" where the status bar runs out of room, instead of
// being cut off in the middle of a word. text() keeps the whole hint.
class HelpLine : public QLabel {
public:
    explicit HelpLine(const QString &text) : QLabel(text) { setMinimumWidth(40); }
    QSize minimumSizeHint() const override { return {40, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect r = contentsRect().adjusted(margin(), 0, -margin(), 0);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(text(), Qt::ElideRight, r.width()));
    }
};

}  // namespace

TForm1::TForm1(const QStringList &arguments, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    message = MessageBoxesOver(this);
    askText = [this](const QString &label, QString &text) {
        QInputDialog dlg(this);
        dlg.setWindowTitle(QStringLiteral("Tracora"));
        dlg.setLabelText(label);
        dlg.setTextValue(text);
        if (auto *edit = dlg.findChild<QLineEdit *>()) edit->setMaxLength(kMaxBoardName);
        if (dlg.exec() != QDialog::Accepted) return false;
        text = dlg.textValue();
        return true;
    };
    askNewBoard = [this](QString &name, NewBoardInput &input) {
        TNeuDlg dlg(state_.unitMil, this);
        if (dlg.exec() != QDialog::Accepted) return false;
        name = dlg.boardName();
        input = dlg.input();
        return true;
    };

    // 1. Thousands and decimal separators always differ.
    const QLocale locale;
    setNumberFormat(distinctSeparators(locale.decimalPoint().at(0),
                                       locale.groupSeparator().isEmpty() ? QChar(u',') : locale.groupSeparator().at(0)));
    // 2. The language, read once from the program folder.
    const QString appDir = QCoreApplication::applicationDirPath();
    LanguageIndex = AppPaths::readLanguage(appDir);
    // Message-box buttons and file-dialog labels in the same language, from Qt's own catalogue.
    installQtTranslations(LanguageIndex);
    // 3. Data folder and settings file.
    paths_ = AppPaths::detect(appDir);
    ini_ = IniFile(paths_.settingsFile());
    settings_.applyDefaults(paths_.dataFolder, paths_.documentsFolder);
    // 4-6. Drawing surfaces, menus in the chosen language, the command line.
    createGroups();
    buildMenus();
    buildStatusBar();
    connectGroups();
    commandLine_ = CommandLine::parse(arguments);
    // 7. The information window while starting.
    if (!commandLine_.exportMode()) {
        auto *info = new QLabel(QStringLiteral("<h2>Tracora 6.0</h2><p>%1</p>").arg(kAboutText.str()), nullptr,
                                Qt::SplashScreen | Qt::WindowStaysOnTopHint);
        info->setMargin(24);
        info->setObjectName(QStringLiteral("InfoWindow"));
        infoWindow_ = info;
    }
    // 8. Colour schemes; help requests open the help window.
    setHelpHandler([](int topic) { showHelp(topic); });
    // 9. The default project.
    AddBoard(project_, state_, DefaultBoardName(), 1600000, 1000000);
    // 11-12. Window placement and preferences from the settings file, straight into the
    // places they live in while the program runs.
    settings_.read(ini_, state_);
    {
        ColorSchemes schemes;
        schemes.loadAll(paths_.dataFolder);
        colors_ = schemes.scheme(settings_.farbschema);
    }
    output_ = new OutputActions(this, project_, state_, places_, ini_, colors_, message);
    output_->viewPicture = [this] { return ViewPicture{renderer_->context(), view_->clientSize()}; };
    output_->templatePictures = [this] {
        return std::array<std::shared_ptr<const TemplatePicture>, 2>{templates_->drawable(1), templates_->drawable(2)};
    };
    output_->dataFolder = paths_.dataFolder;
    output_->toStandardMode = [this] { edit_->controller().setMode(EditMode::Standard); };
    fileMenu_->insertAction(exitAction_, output_->printAction());
    fileMenu_->insertMenu(exitAction_, output_->exportMenu());
    fileMenu_->insertAction(exitAction_, output_->gerberAction());
    fileMenu_->insertAction(exitAction_, output_->drillAction());
    fileMenu_->insertAction(exitAction_, output_->drillListAction());
    milling_ = new MillingActions(this, project_, state_, settings_, *renderer_, message);
    milling_->toStandardMode = [this] { edit_->controller().setMode(EditMode::Standard); };
    milling_->readSettings(ini_);
    fileMenu_->insertAction(exitAction_, milling_->action());
    if (auto *tools = qobject_cast<QVBoxLayout *>(toolPanel_->layout()))
        tools->insertWidget(tools->indexOf(thumbnail_), milling_->panel());
    fileMenu_->insertSeparator(exitAction_);
    imports_ = new ImportActions(this, project_, state_, colors_, message);
    fileMenu_->insertAction(exitAction_, imports_->gerberImportAction());
    exchange_ = new ExchangeActions(this, project_, state_, settings_, *edit_, message);
    fileMenu_->insertAction(exitAction_, exchange_->exportAction());
    fileMenu_->insertAction(exitAction_, exchange_->importAction());
    fileMenu_->insertSeparator(exitAction_);
    if (auto *extras = findChild<QMenu *>(QStringLiteral("Extras1"))) {
        extras->addSeparator();
        extras->addAction(exchange_->definePluginAction());
        extras->addAction(exchange_->runPluginAction());
        connect(extras, &QMenu::aboutToShow, exchange_, &ExchangeActions::refresh);
    }
    connect(fileMenu_, &QMenu::aboutToShow, exchange_, &ExchangeActions::refresh);
    connect(exchange_, &ExchangeActions::aboutToChange, this, [this] { edit_->abandonGesture(); });
    connect(imports_, &ImportActions::aboutToImport, this, [this] {
        edit_->abandonGesture();
        edit_->controller().setMode(EditMode::Standard);
    });
    const auto imported = [this] {
        boardSwitched();
        view_->zoomBoard();
    };
    connect(imports_, &ImportActions::boardAdded, this, imported);
    connect(imports_, &ImportActions::boardChanged, this, imported);
    applyColours();
    restoreWindowPlacement();
    applyPreferences();
    createSelector();
    createComponentList();
    createMacroPanel();
    createAutoRouter();
    createPhotoView();
    createDrcPanel();
    createPropertiesPanel();
    // 13. Origin of the default board.
    SetOrigin(state_, 0, state_.originTop ? 0 : -state_.board.Height);
    StoreBoardState(project_, state_);
    refreshTabs();
    // 14. Finish once the window is on screen.
    QTimer::singleShot(100, this, &TForm1::finishStartup);
    if (infoWindow_) infoWindow_->show();
}

TForm1::~TForm1()
{
    // The edit side outlives the project (a child object): nothing of it may stay open.
    if (edit_) edit_->abandonGesture();
    delete infoWindow_;
}

GridMenu *TForm1::gridMenu() const { return &viewActions_->grid(); }
UndoActions *TForm1::undoActions() const { return &edit_->undo(); }
LayerBar *TForm1::layerBar() const { return viewActions_->layerBar(); }
GroundPlanePanel *TForm1::planePanel() const { return viewActions_->planePanel(); }
TOptionsDlg *TForm1::optionsDialog() const { return extras_->optionsDialog(); }

void TForm1::createGroups()
{
    auto *central = new QWidget;
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    view_ = new BoardView(project_, state_, &settings_.view);
    renderer_ = new BoardRenderer(*view_, project_, state_, this);
    tabs_ = new BoardTabBar;
    column->addWidget(view_, 1);
    column->addWidget(tabs_);
    // The tool panel at the left: the mode buttons with their key help, the board thumbnail.
    toolPanel_ = new QWidget;
    toolPanel_->setObjectName(QStringLiteral("P_Werkzeug"));
    toolPanel_->setFixedWidth(101);
    auto *tools = new QVBoxLayout(toolPanel_);
    tools->setContentsMargins(2, 2, 2, 2);
    row->addWidget(toolPanel_);
    row->addLayout(column, 1);
    setCentralWidget(central);

    files_ = new FileActions(this, project_, state_, places_, message, askNewBoard);
    boards_ = new BoardActions(this, *tabs_, project_, state_, places_, message, askNewBoard, askText);
    edit_ = new EditActions(this, *view_, *renderer_, project_, state_, message);
    edit_->host().setTextHeightLimit([this] { return settings_.schrifthoeheBegrenzen; });
    edit_->setLabelsReadable([this] { return settings_.bezWertFlip; });
    edit_->setStoreLabelDefaults([this](bool id, bool value) {
        settings_.bezSichtbarDefault = id;
        settings_.wertSichtbarDefault = value;
    });
    edit_->setBlinkTest([this] { return settings_.blinkTest; });
    viewActions_ = new ViewActions(this, *view_, *renderer_, project_, state_);
    templates_ = new TemplateActions(this, *renderer_, project_, state_, message);
    viewActions_->setTestMode([this] { return edit_->controller().mode() == EditMode::Test; });
    renderer_->setEditModeSource([this] { return ModeNumber(edit_->controller().mode()); });
    edit_->attachPlanePanel(*viewActions_->planePanel());
    const auto keyOf = [this](EditMode m) {
        const int slot = ModeHotkeys::slotOfMode(ModeNumber(m));
        const ModeHotkeys keys(settings_.hotkeys);
        return slot >= 0 && keys.hasKey(slot) ? keys.key(slot) : QChar();
    };
    edit_->setHotkeys([this](QChar letter) -> std::optional<EditMode> {
        const int slot = ModeHotkeys(settings_.hotkeys).slotOfKey(letter);
        if (slot < 0) return std::nullopt;
        return EditModeFromNumber(ModeHotkeys::kEditModes[size_t(slot)]);
    });
    QWidget *modes = edit_->createModePanel(toolPanel_, keyOf);
    tools->addWidget(modes);
    // The panel keeps its width unless a language's captions need more.
    toolWidth_ = std::max(101, modes->sizeHint().width() + 4);
    toolPanel_->setFixedWidth(toolWidth_);
    ToolFields *fields = edit_->createToolFields(toolPanel_);
    fields->setFavourites({&settings_.trackPresets, &settings_.padPresets, &settings_.smdPresets});
    tools->addWidget(fields);
    tools->addStretch(1);
    thumbnail_ = view_->createThumbnail(toolPanel_);
    tools->addWidget(thumbnail_);
    extras_ = new ExtrasActions(this, settings_, state_, colors_, paths_.dataFolder, message);
}

void TForm1::buildMenus()
{
    fileMenu_ = menuBar()->addMenu(kMenuFile.str());
    fileMenu_->setObjectName(QStringLiteral("Datei1"));
    fileMenu_->addAction(files_->newAction());
    fileMenu_->addAction(files_->openAction());
    fileMenu_->addAction(files_->saveAction());
    fileMenu_->addAction(files_->saveAsAction());
    fileMenu_->addSeparator();
    exitAction_ = fileMenu_->addAction(kMenuExit.str(), this, &QWidget::close);
    exitAction_->setObjectName(QStringLiteral("Beenden1"));

    menuBar()->addMenu(edit_->createEditMenu(this));
    menuBar()->addMenu(boards_->createMenu(this, edit_->createOriginMenu(this)));
    QMenu *viewMenu = viewActions_->createViewMenu(this);
    viewMenu->addSeparator();
    viewMenu->addAction(templates_->action());
    menuBar()->addMenu(viewMenu);
    menuBar()->addMenu(edit_->createFunctionsMenu(this));
    QMenu *extrasMenu = extras_->createExtrasMenu(this);
    extrasMenu->addSeparator();
    extrasMenu->addAction(edit_->wizardAction());
    menuBar()->addMenu(extrasMenu);
    menuBar()->addMenu(extras_->createHelpMenu(this));
    // The project information (title, author, company, comment of the layout file).
    QAction *info = MakeAction(this, "Projektinfo1", kProjectInfoMenu.str(), kProjectInfoHint.str(), {}, IconProjectInfo());
    connect(info, &QAction::triggered, this, &TForm1::showProjectInfo);
    extrasMenu->addSeparator();
    extrasMenu->addAction(info);

    QToolBar *bar = addToolBar(kToolbar.str());
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->addAction(files_->newAction());
    bar->addAction(files_->openAction());
    bar->addAction(files_->saveAction());
    bar->addSeparator();
    bar->addAction(edit_->undo().undoAction());
    bar->addAction(edit_->undo().redoAction());
    bar->addSeparator();
    bar->addAction(boards_->addAction());
    bar->addSeparator();
    edit_->addToolButtons(bar);
    bar->addSeparator();
    bar->addWidget(viewActions_->grid().createButton(bar));
    bar->addSeparator();
    bar->addAction(info);
    bar->widgetForAction(info)->setObjectName(QStringLiteral("TB_Info"));
    bar->addAction(templates_->action());
    bar->widgetForAction(templates_->action())->setObjectName(QStringLiteral("TB_Vorlage"));
}

// OK marks the layout modified, changed or not; the closing box keeps the old texts.
void TForm1::showProjectInfo()
{
    TProjektInfoDlg dialog(this);
    dialog.setInfo(project_.info);
    if (dialog.exec() != QDialog::Accepted) return;
    project_.info = dialog.info();
    project_.modified = true;
    updateTitle();
}

void TForm1::buildStatusBar()
{
    helpLine_ = new HelpLine(kReady.str());
    helpLine_->setObjectName(QStringLiteral("L_Hilfetext"));
    boardInfo_ = new QLabel;
    boardInfo_->setObjectName(QStringLiteral("L_Platine"));
    statusBar()->addWidget(view_->coordinateDisplay());
    view_->coordinateDisplay()->show();
    statusBar()->addWidget(viewActions_->layerBar());
    statusBar()->addWidget(viewActions_->planePanel());
    statusBar()->addWidget(viewActions_->antialiasSwitch());
    statusBar()->addWidget(viewActions_->unitButton());
    statusBar()->addWidget(viewActions_->snapButton());
    statusBar()->addWidget(viewActions_->rubberBandButton());
    statusBar()->addWidget(viewActions_->transparentButton());
    statusBar()->addWidget(templates_->speedButton());
    statusBar()->addWidget(templates_->statusPanel());
    statusBar()->addWidget(helpLine_, 1);
    statusBar()->addPermanentWidget(boardInfo_);
}

void TForm1::connectGroups()
{
    // Whatever replaces or switches the board ends the operation of the tool first.
    connect(files_, &FileActions::aboutToChangeProject, edit_, &EditActions::abandonGesture);
    connect(boards_, &BoardActions::aboutToSwitch, edit_, &EditActions::abandonGesture);
    connect(files_, &FileActions::projectReplaced, this, [this](bool reframe) {
        boardSwitched();
        if (reframe) view_->zoomBoard();
    });
    connect(files_, &FileActions::recentFilesChanged, this, [this] { files_->showRecentFiles(fileMenu_, exitAction_); });
    const auto showStatus = [this](const QString &t) { helpLine_->setText(t.isEmpty() ? kReady.str() : t); };
    connect(files_, &FileActions::status, this, showStatus);
    connect(boards_, &BoardActions::status, this, showStatus);
    connect(boards_, &BoardActions::boardSwitched, this, &TForm1::boardSwitched);
    connect(boards_, &BoardActions::boardsChanged, this, &TForm1::refreshTabs);
    connect(viewActions_, &ViewActions::layersShown, templates_, &TemplateActions::updateTemplateButtons);
    // What the tool panel shows of the selection depends on the layers shown.
    connect(viewActions_, &ViewActions::layersShown, edit_, &EditActions::showSelectionValues);
    connect(templates_, &TemplateActions::modified, this, [this] {
        project_.modified = true;
        updateTitle();
    });
    connect(edit_, &EditActions::boardChanged, this, [this] {
        viewActions_->layersChanged();
        updateTitle();
    });
    connect(edit_, &EditActions::historyChanged, this, &TForm1::updateTitle);
    connect(edit_, &EditActions::helpText, helpLine_, &QLabel::setText);
    connect(viewActions_, &ViewActions::unitChanged, this, [this] {
        updateTitle();
        edit_->refreshFields();
    });
    connect(viewActions_, &ViewActions::modified, this, [this] {
        project_.modified = true;
        updateTitle();
    });
    connect(extras_, &ExtrasActions::aboutToOpenOptions, this, [this] { edit_->controller().setMode(EditMode::Standard); });
    connect(extras_, &ExtrasActions::optionsApplied, this, [this] {
        applyPreferences();
        updateTitle();
        view_->refresh();
    });
    connect(extras_, &ExtrasActions::coloursChanged, this, &TForm1::applyColours);
}

void TForm1::restoreWindowPlacement()
{
    if (settings_.windowMax) {
        setWindowState(Qt::WindowMaximized);
        return;
    }
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1920, 1080);
    if (!settings_.windowX) {
        // The window frame adds to the 1600 × 1000: a screen of just that size gets a
        // maximised window rather than one whose status bar hangs below the screen.
        if (screen.width() <= 1600 || screen.height() <= 1000) {
            resize(std::min(1600, screen.width()), std::min(1000, screen.height()));
            setWindowState(Qt::WindowMaximized);
        } else {
            setGeometry(QRect(QPoint(0, 0), QSize(1600, 1000)));
            move(screen.center() - rect().center());
        }
        return;
    }
    setGeometry(*settings_.windowX, settings_.windowY, settings_.windowW, settings_.windowH);
}

// Shows the live preferences in the widgets that depend on them. Values are read where they
// live; nothing is copied back from the settings file.
void TForm1::applyPreferences()
{
    if (macroPanel_ && settings_.makroRoot != macroRootShown_) {
        macroRootShown_ = settings_.makroRoot;
        macroPanel_->loadTree(macroRootShown_);
    }
    SetUndoLimit(settings_.undo);
    renderer_->setPlaneOptions(settings_.autoMasseDunkel, settings_.alleAutoMassen);
    renderer_->setDrillColour(settings_.bohrlochFarbe);
    GroundPlanePanel *plane = viewActions_->planePanel();
    plane->setMil(state_.unitMil);
    plane->setClearance(state_.defaultClearance);
    viewActions_->grid().refreshCaptions();
    viewActions_->showSwitches();
    thumbnail_->setVisible(settings_.view.thumbnailVisible);
    renderer_->overlay().options = {settings_.fkDiagonal, settings_.fkTextBox, settings_.fkTextBig,
                                    settings_.fkTransparent, settings_.fkTextBlack};
    renderer_->invalidate();
    if (!autoSaveTimer_) {
        autoSaveTimer_ = new QTimer(this);
        connect(autoSaveTimer_, &QTimer::timeout, files_, &FileActions::autoSaveTick);
    }
    autoSaveTimer_->setInterval(settings_.autoSaveTime);
    if (settings_.autoSave && !commandLine_.exportMode()) autoSaveTimer_->start();
    else autoSaveTimer_->stop();
    files_->showRecentFiles(fileMenu_, exitAction_);
}

void TForm1::applyColours()
{
    renderer_->setColours(colors_);
    viewActions_->layerBar()->setColours(colors_);
    ViewColours &c = view_->colours();
    c.background = colors_.qColor(ColBackground);
    c.gridLines = colors_.qColor(ColGridLines);
    c.gridPoints = colors_.qColor(ColGridDots);
    c.border = colors_.qColor(ColOutline).darker(160);
    if (macroPanel_) macroPanel_->setColours(colors_);
    view_->refresh();
}

void TForm1::finishStartup()
{
    if (infoWindow_) {
        infoWindow_->close();
        delete infoWindow_;
        infoWindow_ = nullptr;
    }
}

// The macro panel at the left: its library is the macro root of the options; a first start
// finds the starter footprints there. The last chosen node is chosen again.
void TForm1::createMacroPanel()
{
    if (QDir::cleanPath(settings_.makroRoot) == QDir::cleanPath(QDir(paths_.dataFolder).filePath(QStringLiteral("Makros"))))
        for (const QString &folder : AppPaths::programFolders(QCoreApplication::applicationDirPath()))
            if (QDir(folder + QStringLiteral("/macros")).exists()) {
                InstallStarterMacros(folder + QStringLiteral("/macros"), settings_.makroRoot);
                break;
            }
    macroPanel_ = new MacroPanel(*edit_, *view_, project_, state_, message);
    macroPanel_->setColours(colors_);
    macroPanel_->setLabelsReadable([this] { return settings_.bezWertFlip; });
    macroPanel_->setLabelDefaults([this] { return settings_.bezSichtbarDefault; },
                                  [this] { return settings_.wertSichtbarDefault; });
    macroPanel_->setAsComponent(settings_.bauteil);
    macroPanel_->setTreeHeight(settings_.makroHoehe);
    auto *dock = new QDockWidget(kMacroPanelTitle.str(), this);
    dock->setObjectName(QStringLiteral("DockMakro"));
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    dock->setWidget(macroPanel_);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    macroDock_ = dock;
    resizeDocks({dock}, {settings_.makroBreite}, Qt::Horizontal);
    dock->setVisible(settings_.makro);
    QAction *toggle = dock->toggleViewAction();
    toggle->setObjectName(QStringLiteral("TB_Makro"));
    toggle->setText(kMenuMacroPanel.str());
    for (QAction *a : menuBar()->actions())
        if (a->menu() && a->menu()->objectName() == QLatin1String("Ansicht1")) a->menu()->addAction(toggle);
    connect(macroPanel_, &MacroPanel::helpText, helpLine_, &QLabel::setText);
    macroRootShown_ = settings_.makroRoot;
    macroPanel_->loadTree(macroRootShown_);
    macroPanel_->reselect(settings_.makroOrdner);
    QAction *save = macroPanel_->saveAction();
    const QList<QAction *> items = fileMenu_->actions();
    const qsizetype at = items.indexOf(files_->saveAsAction());
    fileMenu_->insertAction(at >= 0 && at + 1 < items.size() ? items[at + 1] : exitAction_, save);
}

// The selector panel at the right, switched from the View menu ("Selector" in "Optionen").
// It follows every change of the board, another board and the unit, and the selection it
// makes blinks when "BlinkTest" is on.
void TForm1::createSelector()
{
    selector_ = new TSelector(project_, state_);
    selector_->readSettings(ini_);
    auto *dock = new QDockWidget(kSelectorTitle.str(), this);
    dock->setObjectName(QStringLiteral("DockSelector"));
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    dock->setWidget(selector_);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->setVisible(settings_.selector);
    QAction *toggle = dock->toggleViewAction();
    toggle->setObjectName(QStringLiteral("TB_Selector"));
    toggle->setText(kSelectorMenu.str());
    toggle->setChecked(settings_.selector);
    connect(toggle, &QAction::toggled, this, [this](bool on) { settings_.selector = on; });
    toggle->setIcon(IconSelector());
    if (auto *bar = findChild<QToolBar *>(QStringLiteral("ToolBar1"))) bar->addAction(toggle);
    for (QAction *a : menuBar()->actions())
        if (a->menu() && a->menu()->objectName() == QLatin1String("Ansicht1")) {
            a->menu()->addSeparator();
            a->menu()->addAction(toggle);
        }
    connect(selector_, &TSelector::selectionChanged, edit_, &EditActions::boardChanged);
    connect(selector_, &TSelector::blinkingWanted, this,
            [this](bool on) { renderer_->setBlinking(on && settings_.blinkTest); });
    connect(edit_, &EditActions::boardChanged, selector_, &TSelector::refresh);
    connect(boards_, &BoardActions::boardSwitched, selector_, &TSelector::refresh);
    connect(files_, &FileActions::projectReplaced, selector_, &TSelector::refresh);
    connect(imports_, &ImportActions::boardAdded, selector_, &TSelector::refresh);
    connect(imports_, &ImportActions::boardChanged, selector_, &TSelector::refresh);
    connect(viewActions_, &ViewActions::unitChanged, selector_, &TSelector::refresh);
}

// The component list at the right (TB_Bauteile, "Bauteile" in the View menu; "Bauteile" and
// "BauteileBreite" in "Optionen"). It follows every change of the board and of the selection;
// its edits run as undo steps of the edit side, a double click opens the component dialog.
void TForm1::createComponentList()
{
    componentList_ = new TBTList(project_, state_);
    componentList_->readSettings(ini_);
    componentList_->runCommand = [this](const std::function<bool(Board &)> &command) { return edit_->runOrRevert(command); };
    componentList_->useOrigin = [this] { return places_.useOrigin(); };
    componentDock_ = new QDockWidget(kBtListTitle.str(), this);
    componentDock_->setObjectName(QStringLiteral("DockBauteile"));
    componentDock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    componentDock_->setWidget(componentList_);
    addDockWidget(Qt::RightDockWidgetArea, componentDock_);
    resizeDocks({componentDock_}, {std::max(settings_.bauteileBreite, 60)}, Qt::Horizontal);
    componentDock_->setVisible(settings_.bauteile);
    QAction *toggle = componentDock_->toggleViewAction();
    toggle->setObjectName(QStringLiteral("TB_Bauteile"));
    toggle->setText(kBtListMenu.str());
    ApplyHint(toggle, kBtListHint.str() + u'|' + kBtListHintLong.str());
    toggle->setIcon(IconComponentList());
    toggle->setChecked(settings_.bauteile);
    if (auto *bar = findChild<QToolBar *>(QStringLiteral("ToolBar1"))) bar->addAction(toggle);
    for (QAction *a : menuBar()->actions())
        if (a->menu() && a->menu()->objectName() == QLatin1String("Ansicht1")) a->menu()->addAction(toggle);
    connect(componentList_, &TBTList::selectionChanged, edit_, &EditActions::boardChanged);
    connect(componentList_, &TBTList::componentActivated, this, [this](quint16 n) {
        const Board *b = project_.active();
        if (!b) return;
        for (const auto &o : b->objects)
            if (o->ComponentNo == n) {
                edit_->editComponent(o->Id);
                return;
            }
    });
    connect(componentList_, &TBTList::fitWidthRequested, this,
            [this](int width) { resizeDocks({componentDock_}, {width}, Qt::Horizontal); });
    connect(edit_, &EditActions::boardChanged, componentList_, &TBTList::refresh);
    connect(boards_, &BoardActions::boardSwitched, componentList_, &TBTList::refresh);
    connect(files_, &FileActions::projectReplaced, componentList_, &TBTList::refresh);
    connect(imports_, &ImportActions::boardAdded, componentList_, &TBTList::refresh);
    connect(imports_, &ImportActions::boardChanged, componentList_, &TBTList::refresh);
}

// The autorouter panel: docked in the tool column below the mode buttons while the Autoroute
// mode is on, otherwise kept in a tool window of its own. It follows the grid and the unit.
void TForm1::createAutoRouter()
{
    autoRouterWindow_ = new QWidget(this, Qt::Tool);
    autoRouterWindow_->setObjectName(QStringLiteral("AutoRouterWindow"));
    autoRouterWindow_->setWindowTitle(kRouterCaption.str());
    auto *holder = new QVBoxLayout(autoRouterWindow_);
    holder->setContentsMargins(4, 4, 4, 4);
    autoRouter_ = new TAutoRouter(autoRouterWindow_);
    holder->addWidget(autoRouter_);
    autoRouter_->readSettings(ini_);
    autoRouter_->setMil(state_.unitMil);
    autoRouter_->setMainGrid(state_.board.Grid);
    ViewToolHost &host = edit_->host();
    host.setRouter([this] { return autoRouter_->settings(); }, autoRouter_,
                   [this](const QString &t) { autoRouter_->setStatus(t); });
    connect(&viewActions_->grid(), &GridMenu::gridChanged, autoRouter_, &TAutoRouter::setMainGrid);
    connect(boards_, &BoardActions::boardSwitched, autoRouter_, [this] { autoRouter_->setMainGrid(state_.board.Grid); });
    connect(viewActions_, &ViewActions::unitChanged, autoRouter_, &TAutoRouter::setMil);
    connect(autoRouter_, &TAutoRouter::searchRectChanged, this, [this](const QRectF &r) {
        ViewToolHost &h = edit_->host();
        if (r.isNull()) h.overlay().searchRect.reset();
        else h.overlay().searchRect = r;
        h.overlayChanged();
        // The search runs inside the click: paint now rather than when the event loop returns.
        view_->viewport()->repaint();
    });
    connect(&host, &ViewToolHost::modeChangedSignal, this, [this](EditMode m) {
        auto *column = static_cast<QVBoxLayout *>(toolPanel_->layout());
        if (m == EditMode::Autoroute) {
            keepToolWidth();
            autoRouter_->setParent(toolPanel_);
            column->insertWidget(1, autoRouter_);
            autoRouter_->show();
            autoRouterWindow_->hide();
        } else if (autoRouter_->parent() != autoRouterWindow_) {
            column->removeWidget(autoRouter_);
            autoRouter_->setParent(autoRouterWindow_);
            autoRouterWindow_->layout()->addWidget(autoRouter_);
            autoRouter_->show();
        }
        fitToolColumn();
    });
}

// The column's own width, taken while no panel is docked in it.
void TForm1::keepToolWidth()
{
    if (autoRouter_->parent() != toolPanel_ && (!photo_ || photo_->parent() != toolPanel_)) toolWidth_ = toolPanel_->width();
}

// The column widens while a panel is docked in it, as far as the panel's captions need.
void TForm1::fitToolColumn()
{
    int width = toolWidth_;
    for (QWidget *panel : {static_cast<QWidget *>(autoRouter_), static_cast<QWidget *>(photo_)})
        if (panel && panel->parent() == toolPanel_) width = std::max(width, panel->sizeHint().width() + 4);
    toolPanel_->setFixedWidth(width);
}

// The photo view (mode button SB_RealAnsicht): its bar is docked in the tool column while the
// mode is on, the layer and plane controls rest, and the view paints the board as
// manufactured with the bar's colours. The user's colour table is never touched: the photo
// colours live in the drawing context only. F7 and F8 turn the board over.
void TForm1::createPhotoView()
{
    photoWindow_ = new QWidget(this, Qt::Tool);
    photoWindow_->setObjectName(QStringLiteral("RealAnsichtWindow"));
    photoWindow_->setWindowTitle(kPhotoCaption.str());
    auto *holder = new QVBoxLayout(photoWindow_);
    holder->setContentsMargins(4, 4, 4, 4);
    photo_ = new TRealAnsichtDlg(photoWindow_);
    holder->addWidget(photo_);
    photo_->readSettings(ini_);
    connect(photo_, &TRealAnsichtDlg::changed, this, &TForm1::applyPhotoView);
    connect(photo_, &TRealAnsichtDlg::closeRequested, this, [this] { edit_->controller().setMode(EditMode::Standard); });
    // F7 and F8 turn the board over (the key dispatcher asks).
    keys_ = new KeyDispatcher(*this, *view_, *edit_, viewActions_->grid(),
                              {[this] { return settings_.view.photoView; }, [this] { photo_->toggleSide(); }});
    connect(&edit_->host(), &ViewToolHost::modeChangedSignal, this, [this](EditMode m) {
        const bool on = m == EditMode::PhotoView;
        if (on == settings_.view.photoView) return;
        auto *column = static_cast<QVBoxLayout *>(toolPanel_->layout());
        if (on) {
            keepToolWidth();
            photo_->setParent(toolPanel_);
            column->insertWidget(1, photo_);
            photo_->show();
            photoWindow_->hide();
        } else {
            column->removeWidget(photo_);
            photo_->setParent(photoWindow_);
            photoWindow_->layout()->addWidget(photo_);
            photo_->show();
            photo_->writeSettings(ini_);
        }
        settings_.view.photoView = on;
        viewActions_->layerBar()->setEnabled(!on);
        viewActions_->planePanel()->setEnabled(!on);
        fitToolColumn();
        applyPhotoView();
    });
}

// The bar's choices into the view. Turning the board over keeps the same part of it in view:
// the mirrored surface runs from the right, so the scroll position becomes range − position −
// client width.
void TForm1::applyPhotoView()
{
    ViewOptions &o = settings_.view;
    o.photo = photo_->settings();
    const bool mirror = o.photoView && o.photo.bottom;
    if (mirror != o.mirrored) {
        o.mirrored = mirror;
        view_->scrollTo(view_->horizontalScrollBar()->maximum() - state_.board.ScrollX, state_.board.ScrollY);
    }
    view_->refresh();
}

// The design rule check panel at the right (TB_DRC, "DRC-Panel" in the Functions menu, its own
// close button; "DRC" in "Optionen"). Its selected entries are hatched on the board while it
// is shown; another board clears it.
void TForm1::createDrcPanel()
{
    drc_ = new TDRC_Dlg(project_, ini_);
    drc_->setMil(state_.unitMil);
    drc_->visibleArea = [this] { return VisibleBoardArea(state_, view_->clientSize(), view_->options().mirrored); };
    drc_->layerColour = [this](int layer) { return QColor(toQRgb(colors_.layer(layer))); };
    drc_->backgroundColour = [this] { return colors_.qColor(ColBackground); };
    drcDock_ = new QDockWidget(kDrcPanelTitle.str(), this);
    drcDock_->setObjectName(QStringLiteral("DockDRC"));
    drcDock_->setAllowedAreas(Qt::RightDockWidgetArea);
    drcDock_->setFeatures(QDockWidget::DockWidgetClosable);
    drcDock_->setTitleBarWidget(new QWidget(drcDock_));  // the panel has its own caption
    drcDock_->setWidget(drc_);
    addDockWidget(Qt::RightDockWidgetArea, drcDock_);
    // Left of the macro panel, side by side (at the right edge while the macro panel is hidden).
    if (macroDock_) splitDockWidget(drcDock_, macroDock_, Qt::Horizontal);
    drcDock_->setVisible(settings_.drc);

    QAction *toolbar = drcDock_->toggleViewAction();
    toolbar->setObjectName(QStringLiteral("TB_DRC"));
    toolbar->setText(kDrcPanelMenu.str());
    toolbar->setToolTip(kDrcPanelHint.str());
    toolbar->setIcon(IconDrc());
    auto *menuItem = MakeAction(this, "DRCCheck1", kDrcPanelMenu.str(), kDrcPanelHint.str());
    menuItem->setCheckable(true);
    menuItem->setChecked(settings_.drc);
    connect(menuItem, &QAction::triggered, toolbar, &QAction::trigger);
    connect(toolbar, &QAction::toggled, this, [this, menuItem](bool on) {
        settings_.drc = on;
        menuItem->setChecked(on);
        drc_->retarget();
        drc_->setMil(state_.unitMil);
        showDrcMarkers();
    });
    connect(drc_, &TDRC_Dlg::closeRequested, drcDock_, &QDockWidget::close);
    if (auto *bar = findChild<QToolBar *>(QStringLiteral("ToolBar1"))) bar->addAction(toolbar);
    if (auto *functions = menuBar()->findChild<QMenu *>(QStringLiteral("Funktionen1"))) {
        functions->addSeparator();
        functions->addAction(menuItem);
    }

    connect(drc_, &TDRC_Dlg::markersChanged, this, &TForm1::showDrcMarkers);
    connect(drc_, &TDRC_Dlg::zoomRequested, this, [this](const DRect &marker) {
        if (Board *b = project_.active(); b && DeselectAll(*b)) {
            b->touch();
            edit_->boardChanged();
        }
        view_->zoomToMarker(marker);
    });
    const auto retarget = [this] { drc_->retarget(); };
    connect(boards_, &BoardActions::boardSwitched, this, retarget);
    connect(files_, &FileActions::projectReplaced, this, retarget);
    connect(imports_, &ImportActions::boardAdded, this, retarget);
    connect(imports_, &ImportActions::boardChanged, this, retarget);
    connect(viewActions_, &ViewActions::unitChanged, drc_, &TDRC_Dlg::setMil);
}

void TForm1::showDrcMarkers()
{
    renderer_->setHatchMarkers(settings_.drc ? drc_->selectedMarkers() : nullptr);
}

void TForm1::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (shown_) return;
    shown_ = true;
    view_->setZoom(-1, -1, 0.001);
    view_->setFocus();  // the keys belong to the drawing area
    // The file named on the command line opens once the window is on screen, so a message
    // about a damaged file has the window behind it.
    if (!commandLine_.layoutFile.isEmpty())
        QTimer::singleShot(0, this, [this] { files_->openStartupFile(commandLine_.layoutFile); });
}

void TForm1::closeEvent(QCloseEvent *e)
{
    edit_->abandonGesture();
    if (!files_->closeProject()) {
        e->ignore();
        return;
    }
    if (macroPanel_) macroPanel_->finish();
    if (!commandLine_.exportMode()) writeSettings();
    e->accept();
}

void TForm1::writeSettings()
{
    settings_.windowMax = isMaximized();
    if (windowState() == Qt::WindowNoState) {
        const QRect g = geometry();
        settings_.windowX = std::max(0, g.x());
        settings_.windowY = g.y();
        settings_.windowW = g.width();
        settings_.windowH = g.height();
    }
    if (macroPanel_) {
        settings_.makroOrdner = macroPanel_->selectedKey();
        settings_.bauteil = macroPanel_->asComponent();
        if (auto *dock = qobject_cast<QDockWidget *>(macroPanel_->parentWidget())) {
            settings_.makro = dock->isVisible();
            settings_.makroBreite = dock->width();
            settings_.makroHoehe = macroPanel_->treeHeight();
        }
    }
    settings_.bauteile = !componentDock_->isHidden();
    if (settings_.bauteile) settings_.bauteileBreite = componentDock_->width();
    settings_.write(ini_, state_);
    output_->writeSettings(ini_);
    milling_->writeSettings(ini_);
    selector_->writeSettings(ini_);
    componentList_->writeSettings(ini_);
    autoRouter_->writeSettings(ini_);
    photo_->writeSettings(ini_);
    drc_->writeSettings(ini_);
    ini_.save();  // a failure here is not worth a message while quitting
}

void TForm1::updateTitle()
{
    QString title = QStringLiteral("Tracora 6.0");
    if (!project_.fileName.isEmpty()) title += QStringLiteral(" - [") + project_.fileName + u']';
    setWindowTitle(title);
    // The board size in the unit the rest of the window shows.
    const bool mil = state_.unitMil;
    const double perUnit = mil ? 254.0 : 10000.0;
    const int decimals = mil ? 1 : 2;
    boardInfo_->setText(QStringLiteral("%1  %2 × %3 %4")
                            .arg(kBoardCount.str() + QString::number(project_.boards.size()))
                            .arg(state_.board.Width / perUnit, 0, 'f', decimals)
                            .arg(state_.board.Height / perUnit, 0, 'f', decimals)
                            .arg(mil ? QStringLiteral("mil") : QStringLiteral("mm")));
}

void TForm1::refreshTabs()
{
    boards_->refreshTabs();
    updateTitle();
    view_->refresh();
}

void TForm1::boardSwitched()
{
    // The grid travels with the board: the grid button must show the new board's grid.
    viewActions_->grid().refreshCaptions();
    templates_->boardActivated();
    viewActions_->layersChanged();
    refreshTabs();
    view_->boardChanged();
    edit_->undo().refresh();
    edit_->refreshCommands();
}

bool TForm1::event(QEvent *e)
{
    // Hints go to the help line. QMainWindow would show them as a status-bar message, which
    // hides the coordinates, the layer buttons and the plane panel while the pointer rests on
    // one of them; the hidden button then never reports the pointer leaving, and the status
    // bar stayed blank until another hint came along.
    if (e->type() == QEvent::StatusTip) {
        if (helpLine_) {
            const QString tip = static_cast<QStatusTipEvent *>(e)->tip();
            helpLine_->setText(tip.isEmpty() ? kReady.str() : tip);
        }
        return true;
    }
    if (e->type() == QEvent::WindowDeactivate && edit_) edit_->controller().focusLost();
    return QMainWindow::event(e);
}

}  // namespace tracora
