#include "shell/ui/MainWindow.h"

#include "base/HelpRequest.h"
#include "base/Language.h"
#include "base/NumberFormat.h"
#include "base/Rounding.h"
#include "model/BoardList.h"
#include "model/Texts.h"
#include "model/ui/BoardTabBar.h"
#include "model/ui/NeuDlg.h"
#include "model/ui/LayoutCommands.h"
#include "model/Undo.h"
#include "output/Excellon.h"
#include "output/ui/BohrInfoDlg.h"
#include "output/ui/GerberDlg.h"
#include "output/ui/LochDlg.h"
#include "shell/StandardTextTranslator.h"
#include "shell/WindowTexts.h"
#include "shell/ui/Help.h"
#include "shell/ui/OptionsDlg.h"
#include "view/LayerRules.h"
#include "view/ui/AntialiasSwitch.h"
#include "view/ui/BoardRenderer.h"
#include "view/ui/BoardView.h"
#include "view/ui/GroundPlanePanel.h"
#include "view/ui/LayerBar.h"
#include "view/ui/GridMenu.h"
#include "view/ui/UndoActions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusTipEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tracora {
namespace {

// A hint is "short|long": the tool tip and the status-bar text.
void applyHint(QAction *a, const QString &hint)
{
    const qsizetype bar = hint.indexOf(u'|');
    a->setToolTip(bar < 0 ? hint : hint.left(bar));
    a->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

QIcon drawnIcon(const std::function<void(QPainter &)> &draw)
{
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return QIcon(pm);
}

}  // namespace

TForm1::TForm1(const QStringList &arguments, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    message = [this](QMessageBox::Icon icon, const QString &title, const QString &text, QMessageBox::StandardButtons buttons) {
        QMessageBox box(icon, title, text, buttons, this);
        box.setWindowModality(Qt::ApplicationModal);
        return QMessageBox::StandardButton(box.exec());
    };
    askText = [this](const QString &label, QString &text) {
        QInputDialog dlg(this);
        dlg.setWindowTitle(QStringLiteral("Tracora"));
        dlg.setLabelText(label);
        dlg.setTextValue(text);
        if (auto *edit = dlg.findChild<QLineEdit *>()) edit->setMaxLength(30);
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
    setNumberFormat(distinctSeparators(locale.decimalPoint().at(0), locale.groupSeparator().isEmpty() ? QChar(u',') : locale.groupSeparator().at(0)));
    // 2. The language, read once from the program folder.
    const QString appDir = QCoreApplication::applicationDirPath();
    LanguageIndex = AppPaths::readLanguage(appDir);
    // Message-box buttons and file-dialog labels in the same language.
    installStandardTextTranslator();
    // 3. Data folder and settings file.
    paths_ = AppPaths::detect(appDir);
    ini_ = IniFile(paths_.settingsFile());
    settings_.applyDefaults(paths_.dataFolder, paths_.documentsFolder);
    // 4-6. Drawing surfaces, menus in the chosen language, the command line.
    auto *central = new QWidget;
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    view_ = new BoardView(project_, state_);
    grid_ = new GridMenu(*view_, project_, state_, this);
    undo_ = new UndoActions(project_, state_, view_, this);
    renderer_ = new BoardRenderer(*view_, project_, state_, this);
    layers_ = new LayerBar;
    plane_ = new GroundPlanePanel;
    antialias_ = new AntialiasSwitch;
    antialias_->setChecked(true);
    connect(antialias_, &QCheckBox::toggled, renderer_, &BoardRenderer::setAntialias);
    connect(layers_, &LayerBar::visibilityToggled, this, [this](int layer, bool) {
        LayerState ls = LayerState::of(state_.board);
        ToggleLayerVisible(ls, layer, project_.active()->objects, state_.editMode == 8);
        state_.board.LayerVisible = ls.visible;
        layersChanged();
    });
    connect(layers_, &LayerBar::activeLayerChosen, this, [this](int layer) {
        LayerState ls = LayerState::of(state_.board);
        SetActiveLayer(ls, layer);
        state_.board.ActiveLayer = layer;
        state_.board.LayerVisible = ls.visible;
        plane_->releaseCutoutButtons();
        layersChanged();
    });
    connect(plane_, &GroundPlanePanel::planeToggled, this, [this](int layer, bool on) {
        state_.board.PlaneOn[size_t(layer - 1)] = on ? 1 : 0;
        setModified(true);
        layersChanged();
    });
    connect(plane_, &GroundPlanePanel::clearanceAboutToChange, this, [this] {
        bool anySelected = false;
        for (const auto &o : project_.active()->objects) anySelected = anySelected || o->Selected;
        if (anySelected) {
            RecordUndoStep(project_, state_);
            undo_->refresh();
        }
    });
    connect(plane_, &GroundPlanePanel::clearanceChanged, this, [this](int32_t c, bool) {
        state_.defaultClearance = c;
        bool changed = false;
        for (auto &o : project_.active()->objects)
            if (o->Selected && o->Clearance != c) {
                o->Clearance = c;
                changed = true;
            }
        if (changed) setModified(true);
        renderer_->invalidate();
    });
    tabs_ = new BoardTabBar;
    column->addWidget(view_, 1);
    column->addWidget(tabs_);
    setCentralWidget(central);
    buildMenus();
    commandLine_ = CommandLine::parse(arguments);
    connect(grid_, &GridMenu::originChanged, this, [this] {
        setModified(true);
        undo_->refresh();
    });
    connect(undo_, &UndoActions::restored, this, [this] {
        setModified(true);
        layersChanged();
        updateTitle();
    });
    connect(tabs_, &QTabBar::currentChanged, this, &TForm1::switchToBoard);
    connect(tabs_, &BoardTabBar::moveRequested, this, [this](int from, int to) {
        if (from != project_.activeIndex) switchToBoard(from);
        moveActiveBoard(to);
    });
    connect(tabs_, &BoardTabBar::contextMenuRequestedAt, this, &TForm1::showBoardMenu);
    connect(tabs_, &QTabBar::tabBarDoubleClicked, this, [this](int index) {
        if (index < 0) return;
        switchToBoard(index);
        renameBoard();
    });
    // 7. The information window while starting.
    if (!commandLine_.exportMode()) {
        infoWindow_ = new QLabel(QStringLiteral("<h2>Tracora 6.0</h2><p>%1</p>").arg(kAboutText.str()), nullptr,
                                 Qt::SplashScreen | Qt::WindowStaysOnTopHint);
        static_cast<QLabel *>(infoWindow_)->setMargin(24);
        infoWindow_->setObjectName(QStringLiteral("InfoWindow"));
    }
    // 8. Colour schemes and the options dialog; help requests open the help window.
    settings_.undo = 49;
    setHelpHandler([](int topic) { showHelp(topic); });
    optionsDlg_ = new TOptionsDlg(paths_.dataFolder, this);
    connect(optionsDlg_, &TOptionsDlg::colorTableChanged, this, [this](const ColorTable &t) {
        colors_ = t;
        applyColours();
    });
    // 9. The default project.
    AddBoard(project_, state_, DefaultBoardName(), 1600000, 1000000);
    state_.editMode = 0;
    state_.padForm = 1;
    // 11-12. Window placement and options from the settings file.
    settings_.read(ini_);
    SetUndoLimit(settings_.undo);
    gerberDlg_ = new TGerberDlg(ini_, settings_.mil, this);
    gerberDlg_->readSettings(ini_);
    lochDlg_ = new TLochDlg(this);
    lochDlg_->readSettings(ini_);
    lochDlg_->setFileExtension(settings_.excellonFileExtension);
    {
        ColorSchemes schemes;
        schemes.loadAll(paths_.dataFolder);
        colors_ = schemes.scheme(settings_.farbschema);
    }
    applyColours();
    restoreWindowPlacement();
    applySettings();
    // 13. Origin of the default board.
    SetOrigin(state_, 0, state_.originTop ? 0 : -state_.board.Height);
    StoreBoardState(project_, state_);
    refreshTabs();
    updateTitle();
    // 14. Finish once the window is on screen.
    QTimer::singleShot(100, this, &TForm1::finishStartup);
    if (infoWindow_) infoWindow_->show();
}

TForm1::~TForm1()
{
    delete infoWindow_;
}

void TForm1::buildMenus()
{
    fileMenu_ = menuBar()->addMenu(kMenuFile.str());
    fileMenu_->setObjectName(QStringLiteral("Datei1"));
    QAction *newAct = fileMenu_->addAction(kMenuNew.str(), this, &TForm1::newProject);
    newAct->setObjectName(QStringLiteral("Neu1"));
    newAct->setShortcut(QKeySequence::New);
    newAct->setIcon(drawnIcon([](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 3, 14, 18));
    }));
    applyHint(newAct, kHintNew.str());
    QAction *openAct = fileMenu_->addAction(kMenuOpen.str(), this, &TForm1::openFile);
    openAct->setObjectName(QStringLiteral("Oeffnen1"));
    openAct->setShortcut(QKeySequence::Open);
    openAct->setIcon(drawnIcon([](QPainter &p) {
        p.setPen(QPen(QColor(120, 90, 20), 1.5));
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(QRectF(3, 7, 18, 13));
        p.drawRect(QRectF(3, 5, 8, 3));
    }));
    applyHint(openAct, kHintOpen.str());
    QAction *saveAct = fileMenu_->addAction(kMenuSave.str(), this, &TForm1::saveFile);
    saveAct->setObjectName(QStringLiteral("Speichern1"));
    saveAct->setShortcut(QKeySequence::Save);
    saveAct->setIcon(drawnIcon([](QPainter &p) {
        p.setPen(QPen(QColor(30, 50, 110), 1.5));
        p.setBrush(QColor(70, 110, 200));
        p.drawRect(QRectF(4, 4, 16, 16));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 4, 10, 6));
    }));
    applyHint(saveAct, kHintSave.str());
    fileMenu_->addAction(kMenuSaveAs.str(), this, &TForm1::saveFileAs)->setObjectName(QStringLiteral("SpeichernUnter1"));
    fileMenu_->addSeparator();
    fileMenu_->addAction(kMenuGerber.str(), this, &TForm1::exportGerber)->setObjectName(QStringLiteral("GerberExport1"));
    fileMenu_->addAction(kMenuDrill.str(), this, &TForm1::exportDrill)->setObjectName(QStringLiteral("Bohrdaten1"));
    fileMenu_->addAction(kMenuDrillList.str(), this, &TForm1::showDrillList)->setObjectName(QStringLiteral("Bohrliste1"));
    fileMenu_->addSeparator();
    exitAction_ = fileMenu_->addAction(kMenuExit.str(), this, &QWidget::close);
    exitAction_->setObjectName(QStringLiteral("Beenden1"));

    boardMenu_ = menuBar()->addMenu(kMenuBoard.str());
    boardMenu_->setObjectName(QStringLiteral("Platine1"));
    QAction *add = boardMenu_->addAction(kMenuAddBoard.str(), this, &TForm1::newBoard);
    add->setObjectName(QStringLiteral("NeuePlatine1"));
    add->setIcon(drawnIcon([](QPainter &p) {
        p.setPen(QPen(QColor(0, 150, 0), 2));
        p.setBrush(QColor(0, 90, 0));
        p.drawRect(QRectF(3, 6, 18, 13));
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(12, 9), QPointF(12, 16));
        p.drawLine(QPointF(8.5, 12.5), QPointF(15.5, 12.5));
    }));
    applyHint(add, kHintAddBoard.str());
    boardMenu_->addAction(kMenuCopyBoard.str(), this, &TForm1::copyBoard)->setObjectName(QStringLiteral("PlatineKopieren1"));
    boardMenu_->addAction(kMenuDeleteBoard.str(), this, &TForm1::deleteBoard)->setObjectName(QStringLiteral("PlatineLoeschen1"));
    boardMenu_->addAction(kMenuRenameBoard.str(), this, &TForm1::renameBoard)->setObjectName(QStringLiteral("PlatineUmbenennen1"));
    boardMenu_->addSeparator();
    boardMenu_->addAction(kMenuSaveBoard.str(), this, &TForm1::saveBoardToFile)->setObjectName(QStringLiteral("PlatineSpeichern1"));
    boardMenu_->addAction(kMenuLoadBoards.str(), this, &TForm1::loadBoardsFromFile)->setObjectName(QStringLiteral("PlatinenNachladen1"));
    boardMenu_->addSeparator();
    boardMenu_->addAction(kMenuMoveLeft.str(), this, [this] { moveActiveBoard(project_.activeIndex - 1); })
        ->setObjectName(QStringLiteral("EinsNachLinks1"));
    boardMenu_->addAction(kMenuMoveRight.str(), this, [this] { moveActiveBoard(project_.activeIndex + 1); })
        ->setObjectName(QStringLiteral("EinsNachRechts1"));
    boardMenu_->addAction(kMenuMoveFirst.str(), this, [this] { moveActiveBoard(0); })
        ->setObjectName(QStringLiteral("GanzNachLinks1"));
    boardMenu_->addAction(kMenuMoveLast.str(), this, [this] { moveActiveBoard(int(project_.boards.size()) - 1); })
        ->setObjectName(QStringLiteral("GanzNachRechts1"));
    boardMenu_->addSeparator();
    boardMenu_->addMenu(grid_->originMenu());

    QMenu *viewMenu = menuBar()->addMenu(kMenuView.str());
    viewMenu->setObjectName(QStringLiteral("Ansicht1"));
    QMenu *gridMenu = grid_->menu();
    gridMenu->setTitle(kMenuGrid.str());
    viewMenu->addMenu(gridMenu);
    QMenu *zoomMenu = view_->createZoomMenu(this);
    zoomMenu->setTitle(kMenuZoom.str());
    viewMenu->addMenu(zoomMenu);

    QMenu *extras = menuBar()->addMenu(kMenuExtras.str());
    extras->setObjectName(QStringLiteral("Extras1"));
    extras->addAction(kMenuOptions.str(), this, [this] { openOptions(TOptionsDlg::PageGeneral); })
        ->setObjectName(QStringLiteral("Einstellungen1"));
    extras->addAction(kMenuWorkDirs.str(), this, [this] { openOptions(TOptionsDlg::PageDirs); })
        ->setObjectName(QStringLiteral("Arbeitsverzeichnisse1"));
    extras->addAction(kMenuAutoSave.str(), this, [this] { openOptions(TOptionsDlg::PageAutoSave); })
        ->setObjectName(QStringLiteral("AutoSave1"));

    QMenu *help = menuBar()->addMenu(kMenuHelp.str());
    QAction *index = help->addAction(kMenuHelpIndex.str(), this, [] { showHelp(0); });
    index->setObjectName(QStringLiteral("Index1"));
    index->setShortcut(QKeySequence::HelpContents);
    help->addAction(kMenuAbout.str(), this, [this] {
        message(QMessageBox::Information, QStringLiteral("Tracora"), kAboutText.str(), QMessageBox::Ok);
    });

    QToolBar *bar = addToolBar(kToolbar.str());
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->addAction(newAct);
    bar->addAction(openAct);
    bar->addAction(saveAct);
    bar->addSeparator();
    bar->addAction(undo_->undoAction());
    bar->addAction(undo_->redoAction());
    bar->addSeparator();
    bar->addAction(add);
    bar->addSeparator();
    bar->addWidget(grid_->createButton(bar));

    helpLine_ = new QLabel(kReady.str());
    helpLine_->setObjectName(QStringLiteral("L_Hilfetext"));
    boardInfo_ = new QLabel;
    boardInfo_->setObjectName(QStringLiteral("L_Platine"));
    statusBar()->addWidget(view_->coordinateDisplay());
    view_->coordinateDisplay()->show();
    statusBar()->addWidget(layers_);
    statusBar()->addWidget(plane_);
    statusBar()->addWidget(antialias_);
    statusBar()->addWidget(helpLine_, 1);
    statusBar()->addPermanentWidget(boardInfo_);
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
        if (screen.width() < 1600 || screen.height() < 1000) {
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

void TForm1::applySettings()
{
    state_.trackWidth = settings_.track;
    state_.padDiameter = settings_.circle1;
    state_.padDrill = settings_.circle2;
    state_.smdX = settings_.smdX;
    state_.smdY = settings_.smdY;
    state_.defaultClearance = kDefaultClearance;
    state_.unitMil = settings_.mil;
    state_.rotAngle = settings_.rotWinkel / 10.0;
    state_.userRotAngle = settings_.userRotWinkel / 10.0;
    state_.originTop = settings_.nullpunktOben;
    SetUndoLimit(settings_.undo);
    ViewOptions &o = view_->options();
    o.gridVisible = settings_.rasterSichtbar;
    o.gridPoints = settings_.punktraster;
    o.gridMark = settings_.rasterMarkierung;
    o.snapToObjects = settings_.fang;
    o.rubberBand = settings_.gummiband;
    o.thumbnailVisible = settings_.platinenZoom;
    renderer_->setPlaneOptions(settings_.autoMasseDunkel, settings_.alleAutoMassen);
    renderer_->setDrillColour(settings_.bohrlochFarbe);
    plane_->setMil(state_.unitMil);
    plane_->setClearance(state_.defaultClearance);
    grid_->setHotkeys(settings_.gridHotkeys);
    grid_->setUserGrids(settings_.userGrids);
    grid_->refreshCaptions();
    if (!autoSaveTimer_) {
        autoSaveTimer_ = new QTimer(this);
        connect(autoSaveTimer_, &QTimer::timeout, this, &TForm1::autoSaveTick);
    }
    autoSaveTimer_->setInterval(settings_.autoSaveTime);
    if (settings_.autoSave && !commandLine_.exportMode()) autoSaveTimer_->start();
    else autoSaveTimer_->stop();
    rebuildRecentMenu();
}

void TForm1::finishStartup()
{
    if (infoWindow_) {
        infoWindow_->close();
        delete infoWindow_;
        infoWindow_ = nullptr;
    }
}

void TForm1::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (shown_) return;
    shown_ = true;
    view_->setZoom(-1, -1, 0.001);
    // A file named on the command line that does not exist is ignored. It opens once the
    // window is on screen, so a message about a damaged file has the window behind it.
    const QString file = commandLine_.layoutFile;
    if (file.isEmpty() || !QFileInfo(file).isFile()) return;
    QTimer::singleShot(0, this, [this, path = QFileInfo(file).absoluteFilePath()] {
        if (OpenLayoutPath(this, project_, state_, settings_, path, true, undoRecorder())) projectReplaced();
    });
}

void TForm1::closeEvent(QCloseEvent *e)
{
    if (!closeProject()) {
        e->ignore();
        return;
    }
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
    settings_.track = state_.trackWidth;
    settings_.circle1 = state_.padDiameter;
    settings_.circle2 = state_.padDrill;
    settings_.smdX = state_.smdX;
    settings_.smdY = state_.smdY;
    settings_.mil = state_.unitMil;
    settings_.rotWinkel = roundToInt(state_.rotAngle * 10);
    settings_.userRotWinkel = roundToInt(state_.userRotAngle * 10);
    settings_.nullpunktOben = state_.originTop;
    const ViewOptions &o = view_->options();
    settings_.rasterSichtbar = o.gridVisible;
    settings_.punktraster = o.gridPoints;
    settings_.rasterMarkierung = o.gridMark;
    settings_.fang = o.snapToObjects;
    settings_.gridHotkeys = grid_->hotkeys();
    settings_.userGrids = grid_->userGrids();
    settings_.excellonFileExtension = lochDlg_->fileExtension();
    settings_.write(ini_);
    gerberDlg_->writeSettings(ini_);
    lochDlg_->writeSettings(ini_);
    ini_.save();  // a failure here is not worth a message while quitting
}

bool TForm1::worthKeeping() const
{
    const Board *b = project_.active();
    return (b && !b->objects.empty()) || project_.boards.size() > 1;
}

bool TForm1::closeProject()
{
    if (worthKeeping() && project_.modified) {
        const auto answer = message(QMessageBox::Question, QStringLiteral("Tracora"), kSaveChanges.str(),
                                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel) return false;
        if (answer == QMessageBox::Yes && !saveFile()) {
            helpLine_->setText(kClosingCancelled.str());
            return false;
        }
    }
    return true;
}

void TForm1::setModified(bool modified)
{
    project_.modified = modified;
    updateTitle();
}

void TForm1::updateTitle()
{
    QString title = QStringLiteral("Tracora 6.0");
    if (!project_.fileName.isEmpty()) title += QStringLiteral(" - [") + project_.fileName + u']';
    setWindowTitle(title);
    if (boardInfo_) {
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
}

void TForm1::refreshTabs()
{
    QStringList names;
    for (const auto &b : project_.boards) names << b->name;
    tabs_->setBoardNames(names, project_.activeIndex);
    updateTitle();
    repaintBoard();
}

void TForm1::repaintBoard()
{
    if (view_) view_->refresh();
}

void TForm1::layersChanged()
{
    layers_->setLayerState(LayerState::of(state_.board));
    const int active = state_.board.ActiveLayer;
    plane_->setLayerState(active, active >= 1 && active <= 7 && state_.board.PlaneOn[size_t(active - 1)]);
    renderer_->invalidate();
    view_->refresh();
}

void TForm1::applyColours()
{
    renderer_->setColours(ColourTable::fromScheme(colors_));
    layers_->setColours(ColourTable::fromScheme(colors_));
    ViewColours &c = view_->colours();
    c.background = colors_.qColor(ColBackground);
    c.gridLines = colors_.qColor(ColGridLines);
    c.gridPoints = colors_.qColor(ColGridDots);
    c.border = colors_.qColor(ColOutline).darker(160);
    repaintBoard();
}

void TForm1::boardSwitched()
{
    // The grid travels with the board: the grid button must show the new board's grid.
    grid_->refreshCaptions();
    layersChanged();
    refreshTabs();
    view_->boardChanged();
    undo_->refresh();
}

void TForm1::zoomToBoard()
{
    view_->boardChanged();
    view_->zoomBoard();
}

void TForm1::keyPressEvent(QKeyEvent *e)
{
    if (grid_->handleKey(e->key(), e->modifiers())) return;
    QMainWindow::keyPressEvent(e);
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
    return QMainWindow::event(e);
}

void TForm1::switchToBoard(int index)
{
    if (index < 0 || index >= int(project_.boards.size()) || index == project_.activeIndex) return;
    ActivateBoard(project_, state_, index);
    boardSwitched();
}

void TForm1::newBoard()
{
    QString name;
    NewBoardInput input;
    if (!askNewBoard(name, input)) return;
    if (name.isEmpty()) name = kNewBoardName.str();
    AddNewBoard(project_, state_, name, input);
    setModified(true);
    boardSwitched();
    zoomToBoard();
    message(QMessageBox::Information, QStringLiteral("Tracora"), kBoardAdded1.str() + name + kBoardAdded2.str(),
            QMessageBox::Ok);
}

void TForm1::newProject()
{
    if (!closeProject()) return;
    QString name;
    NewBoardInput input;
    const bool ok = askNewBoard(name, input);
    ClearProject(project_);
    if (ok) AddNewBoard(project_, state_, name.isEmpty() ? kNewBoardName.str() : name, input);
    else {
        AddBoard(project_, state_, DefaultBoardName(), 1600000, 1000000);
    }
    project_.fileName.clear();
    setModified(false);
    boardSwitched();
    zoomToBoard();
}

void TForm1::copyBoard()
{
    CopyBoard(project_, state_, kCopyOf.str());
    setModified(true);
    boardSwitched();
}

void TForm1::renameBoard()
{
    Board *b = project_.active();
    if (!b) return;
    QString name = b->name;
    if (!askText(kRenameLabel.str(), name)) return;
    name = name.trimmed().left(30).trimmed();
    if (name.isEmpty() || name == b->name) return;
    b->name = name;
    setModified(true);
    refreshTabs();
}

void TForm1::deleteBoard()
{
    if (project_.boards.size() <= 1) {
        message(QMessageBox::Information, QStringLiteral("Tracora"), kLastBoard.str(), QMessageBox::Ok);
        return;
    }
    const QString name = project_.active()->name;
    const auto answer = message(QMessageBox::Question, QStringLiteral("Tracora"),
                                kDeleteBoard1.str() + name + kDeleteBoard2.str(), QMessageBox::Ok | QMessageBox::Cancel);
    if (answer != QMessageBox::Ok) return;  // Cancel changes nothing
    DeleteBoard(project_, state_, project_.activeIndex);
    setModified(true);
    boardSwitched();
}

void TForm1::moveActiveBoard(int to)
{
    if (!MoveBoard(project_, project_.activeIndex, to)) return;
    setModified(true);
    refreshTabs();
}

void TForm1::setOriginTopLeft() { grid_->setOrigin(0, 0); }

void TForm1::setOriginBottomLeft() { grid_->setOrigin(0, -state_.board.Height); }

void TForm1::setOriginAtPointer(bool ctrlHeld)
{
    grid_->setOriginAtPointer(ctrlHeld ? Qt::ControlModifier : Qt::NoModifier);
}

void TForm1::showBoardMenu(int tab, const QPoint &globalPos)
{
    if (tab >= 0) switchToBoard(tab);
    boardMenu_->popup(globalPos);
}

void TForm1::rebuildRecentMenu()
{
    for (QAction *a : recentActions_) {
        fileMenu_->removeAction(a);
        a->deleteLater();
    }
    recentActions_.clear();
    for (int i = 0; i < settings_.mru.size(); ++i) {
        const QString path = settings_.mru[i];
        auto *a = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(ShortenPath(path)), fileMenu_);
        a->setStatusTip(path);
        connect(a, &QAction::triggered, this, [this, path] { openRecent(path); });
        fileMenu_->insertAction(exitAction_, a);
        recentActions_ << a;
    }
    if (!recentActions_.isEmpty()) {
        auto *sep = new QAction(fileMenu_);
        sep->setSeparator(true);
        fileMenu_->insertAction(exitAction_, sep);
        recentActions_ << sep;
    }
}

void TForm1::openRecent(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        message(QMessageBox::Warning, kOpenTitle.str(), kRecentFileNotFound.str(), QMessageBox::Ok);
        return;
    }
    if (OpenLayoutPath(this, project_, state_, settings_, path, false, undoRecorder())) projectReplaced();
}

void TForm1::autoSaveTick()
{
    if (AutoSavePath(project_).isEmpty()) return;  // no file name yet, or a ".bak" file
    const QString before = helpLine_->text();
    helpLine_->setText(kAutosaving.str());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    AutoSaveLayout(project_, state_);
    QApplication::restoreOverrideCursor();
    helpLine_->setText(before);
}

std::function<void(Board &)> TForm1::undoRecorder()
{
    return [this](Board &) { RecordUndoStep(project_, state_); };
}

void TForm1::projectReplaced()
{
    boardSwitched();
    rebuildRecentMenu();
    updateTitle();
}

QString TForm1::gerberFolder() const
{
    // With "EqualDir" the layout folder serves every file type.
    if (settings_.equalDir) return settings_.dirLayout.isEmpty() ? settings_.lastLayout : settings_.dirLayout;
    return settings_.dirGerber.isEmpty() ? settings_.lastGerber : settings_.dirGerber;
}

void TForm1::exportGerber()
{
    StoreBoardState(project_, state_);
    std::array<QColor, 7> layerColours;
    for (int i = 0; i < 7; ++i) layerColours[size_t(i)] = colors_.qColor(ColC1 + i);
    gerberDlg_->useOrigin = settings_.camNullpunkt;
    gerberDlg_->prepare(&project_, project_.fileName, gerberFolder(), layerColours);
    gerberDlg_->exec();
    settings_.lastGerber = gerberDlg_->folder();
}

void TForm1::exportDrill()
{
    StoreBoardState(project_, state_);
    QString folder = gerberFolder();
    if (!lochDlg_->runCommand(project_, project_.fileName, folder, settings_.camNullpunkt).isEmpty())
        settings_.lastGerber = folder;
}

void TForm1::showDrillList()
{
    const Board *b = project_.active();
    if (!b) return;
    const QString warning = SilkscreenDrillMessage(*b);
    if (!warning.isEmpty()) message(QMessageBox::Information, QStringLiteral("Tracora"), warning, QMessageBox::Ok);
    TBohrInfoDlg dlg(this);
    dlg.setBoard(b, state_.unitMil);
    dlg.exec();
}

bool TForm1::openFile()
{
    if (!OpenLayoutCommand(this, project_, state_, settings_, undoRecorder())) return false;
    projectReplaced();
    zoomToBoard();
    return true;
}

bool TForm1::saveFile()
{
    const bool saved = SaveLayoutCommand(this, project_, state_, settings_, undoRecorder());
    projectReplaced();
    return saved && !project_.modified;
}

bool TForm1::saveFileAs()
{
    const bool saved = SaveLayoutAsCommand(this, project_, state_, settings_, undoRecorder());
    projectReplaced();
    return saved;
}

void TForm1::saveBoardToFile()
{
    if (SaveBoardToNewFileCommand(this, project_, state_, settings_, undoRecorder())) projectReplaced();
}

void TForm1::loadBoardsFromFile()
{
    if (LoadBoardsFromFileCommand(this, project_, state_, settings_)) {
        setModified(true);
        projectReplaced();
    }
}

void TForm1::openOptions(int page)
{
    state_.editMode = 0;
    const bool milBefore = settings_.mil;
    settings_.mil = state_.unitMil;
    if (optionsDlg_->openOnPage(page, settings_, colors_) == QDialog::Accepted) {
        if (settings_.mil != milBefore) state_.unitMil = settings_.mil;
        applySettings();
        updateTitle();
    }
    repaintBoard();
}

}  // namespace tracora
