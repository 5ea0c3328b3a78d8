/*
 * Drives the main window end to end under Qt Test and checks what the user would see and what gets
 * stored. Each slot builds its own TForm1 inside a test::ScopedDataDir, so the settings file
 * TRACORA60.INI is written to, and read back from, a directory that belongs to that slot alone.
 * Prompts are answered in one of two ways. Either the window's replaceable std::function hooks
 * (message, askNewBoard, askText, setAskAngle, setAskName) are swapped out, or a zero-delay QTimer
 * is queued before the call that opens a modal dialog, so the timer runs inside the dialog's event
 * loop and can fill in or close the active modal widget. Board coordinates are in units of 1/10000
 * mm: a width of 1000000 is shown as 100.00 mm.
 */
#include "automation/ui/AutoRouterPanel.h"
#include "automation/ui/DrcPanel.h"
#include "editing/Selection.h"
#include "editing/ui/ViewToolHost.h"
#include "view/Overlay.h"
#include "editing/ui/EditActions.h"
#include "editing/ui/EigenschaftenDlg.h"
#include "editing/ui/BTListPanel.h"
#include "editing/ui/BezWertDlg.h"
#include "model/Component.h"
#include "model/StrokeFont.h"
#include "editing/ui/Kachel2Dlg.h"
#include "editing/ui/UndoActions.h"
#include "model/LayoutFile.h"
#include "model/Texts.h"
#include "model/ui/BoardActions.h"
#include "model/ui/BoardTabBar.h"
#include "model/ui/FileActions.h"
#include "model/ui/NeuDlg.h"
#include "model/ui/ProjektInfoDlg.h"
#include "shell/WindowTexts.h"
#include "shell/ui/ExtrasActions.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/OptionsDlg.h"
#include "model/Undo.h"
#include "view/GridCode.h"
#include "view/ViewGeometry.h"
#include "view/ui/BoardRenderer.h"
#include "view/ui/BoardView.h"
#include "view/ui/GridMenu.h"
#include "view/ui/RealAnsichtDlg.h"
#include "view/ui/LayerBar.h"
#include "view/ui/GroundPlanePanel.h"
#include "view/ui/ValueSpinEdit.h"
#include "view/ui/ViewActions.h"
#include "TestSupport.h"
#include "WidgetSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QTableWidget>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QRadioButton>
#include <QTimer>
#include <QRegularExpression>
#include <QtTest>

using namespace tracora;

// Each private slot is a separate case with its own window. The only state the slots share is the
// process environment, which is touched only by the language test, and that test restores it.
class MainWindowTest : public QObject {
    Q_OBJECT

    struct Answers {
        // Holds the text of each message the window shows, in the order shown, so a test can count
        // the messages and compare their wording.
        QStringList texts;
        // This answer is returned for every message, whatever buttons the message offers, so a
        // test sets it before the call that will ask.
        QMessageBox::StandardButton reply = QMessageBox::Ok;
    };

    // Sends the window's message boxes to a instead of the screen. The lambda keeps a reference to
    // a, so a must stay alive for as long as the window may still show a message.
    static void install(TForm1 &w, Answers &a)
    {
        // The icon, the title and the offered buttons are ignored: only the text is recorded, and
        // the reply is the same for every message.
        w.message = [&a](QMessageBox::Icon, const QString &, const QString &text, QMessageBox::StandardButtons) {
            a.texts << text;
            return a.reply;
        };
    }

private slots:
    // With no files in the data directory, the window starts with one board and the built-in
    // defaults. The width of 1600000 is the 160 mm that boardSizeFollowsTheUnitChosenInTheOptions
    // expects to see in the board label.
    void startsWithOneDefaultBoard()
    {
        test::ScopedDataDir dir;
        TForm1 w({});
        QCOMPARE(w.windowTitle(), QStringLiteral("Tracora 6.0"));
        QCOMPARE(w.project().boards.size(), size_t(1));
        QCOMPARE(w.boardTabs()->count(), 1);
        QCOMPARE(w.boardTabs()->tabText(0), QStringLiteral("Platine 1 "));  // German without SPRACHE.INI
        // The board label must show 160.00 mm for this width: 1600000 / 10000 = 160.
        QCOMPARE(w.state().board.Width, 1600000);
        QCOMPARE(w.state().board.OriginY, -1000000);
        QCOMPARE(w.state().trackWidth, 8000);
        QCOMPARE(w.state().smdY, 18000);
        QCOMPARE(w.menuBar()->actions().first()->text(), QStringLiteral("&Datei"));
    }

    // Writes a one-board project to disk and starts the window with its path, the way a path given
    // on the command line reaches the constructor.
    void opensTheLayoutNamedOnTheCommandLine()
    {
        test::ScopedDataDir dir;
        Project p;
        EditingState s;
        Board &b = AddBoard(p, s, QStringLiteral("Loaded"), 1200000, 800000);
        TObjekt t = NewObject();
        InitTrack(t, 8000, C1);
        AddPoint(t, {100000, -100000});
        AddPoint(t, {200000, -100000});
        b.add(t);
        // Runs before WriteLayout so that the file carries the board state built with AddBoard;
        // the check on Width 1200000 after loading depends on that state.
        StoreBoardState(p, s);
        const QString path = dir.file(QStringLiteral("board.trc6"));
        QVERIFY(WriteLayout(p, LayoutForm::Project, path));

        TForm1 w({path});
        w.show();
        // QTRY_COMPARE polls here, because the file need not be loaded yet when show() returns.
        QTRY_COMPARE(w.boardTabs()->tabText(0), QStringLiteral("Loaded "));
        QCOMPARE(w.project().boards.size(), size_t(1));
        QCOMPARE(w.project().active()->objects.size(), size_t(1));
        QCOMPARE(w.state().board.Width, 1200000);
        // The title ends with the file name and a closing bracket, so the full path must appear at
        // the end of the title.
        QVERIFY(w.windowTitle().endsWith(QStringLiteral("board.trc6]")));
        // The opened file becomes the first entry of the most-recently-used list.
        QCOMPARE(w.settings().mru.value(0), path);

        // Saving keeps the view where the user left it (opening shows the whole board).
        auto *view = w.findChild<BoardView *>();
        // Sets a zoom different from the whole-board view that opening chose. The scroll position
        // is read after this call, so it belongs to the new zoom.
        view->setZoom(150000, -150000, 0.004);
        const int scrollX = w.state().board.ScrollX, scrollY = w.state().board.ScrollY;
        w.project().modified = true;
        // Speichern1 is triggered the same way the menu triggers it. The save must clear the
        // modified flag and leave zoom and scroll as they were before the save.
        w.findChild<QAction *>(QStringLiteral("Speichern1"))->trigger();
        QVERIFY(!w.project().modified);
        QCOMPARE(w.state().board.Zoom, 0.004);
        QCOMPARE(w.state().board.ScrollX, scrollX);
        QCOMPARE(w.state().board.ScrollY, scrollY);

        // A path to a file that does not exist must not stop the window from starting with its
        // default board.
        TForm1 missing({dir.file(QStringLiteral("nothing.trc6"))});
        missing.show();  // a missing file is ignored
        // The 50 ms wait gives a deferred open the chance to run and fail before the tab text is
        // checked.
        QTest::qWait(50);
        QCOMPARE(missing.boardTabs()->tabText(0), QStringLiteral("Platine 1 "));
    }

    // The window is closed inside the inner scope, so it has also been destroyed before the INI
    // file is read back.
    void closingWritesTheSettingsFile()
    {
        test::ScopedDataDir dir;
        {
            TForm1 w({});
            w.show();
            QVERIFY(w.close());
        }
        // Each key is matched together with its CRLF ending, so "Track=8000" cannot match a longer
        // value such as "Track=80000".
        const QByteArray ini = test::readFile(dir.file(QStringLiteral("TRACORA60.INI")));
        for (const char *line : {"Track=8000", "Circle1=18000", "Circle2=6000", "SMDX=9000", "SMDY=18000",
                                 "AutoSaveTime=300000", "FK_TextBlack=1", "RotWinkel=450"})
            QVERIFY2(ini.contains(QByteArray(line) + "\r\n"), line);
        QVERIFY(ini.contains("WindowMax="));  // the offscreen screen is small: the window starts maximised
        // Matching the whole block checks the section header, the key order and the line endings
        // together: Width 4000 and Abstand 2000 are the 0.4 mm and 0.2 mm that the autorouter
        // panel shows.
        QVERIFY(ini.contains("[AutoRouter]\r\nWidth=4000\r\nAbstand=2000\r\nRaster=1\r\n"));
    }

    // Covers new, copy, rename, move and delete on the board tabs, with the dialogs replaced by
    // hooks.
    void boardTabCommands()
    {
        test::ScopedDataDir dir;
        TForm1 w({});
        Answers a;
        install(w, a);
        // Accepting with a default-constructed NewBoardInput creates a board 2000000 wide, so the
        // width check below shows that the new board became the active one.
        w.askNewBoard = [](QString &name, NewBoardInput &in) {
            name = QStringLiteral("Second");
            in = NewBoardInput{};
            return true;
        };
        w.boards()->newBoard();
        QCOMPARE(w.boardTabs()->count(), 2);
        QCOMPARE(w.project().activeIndex, 1);
        QCOMPARE(w.state().board.Width, 2000000);
        QVERIFY(w.project().modified);
        // The new tab is in view: the report goes to the help line instead of a box.
        QVERIFY(a.texts.isEmpty());
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("L_Hilfetext"))->text(),
                 QStringLiteral("Es wurde eine neue Platine namens \"Second\" hinzugefügt."));

        // Pads joined on the second board stay joined only among the copies.
        Board &b = *w.project().active();
        // Two pads joined in both directions. Copying the board must rebuild these pointers inside
        // the copy.
        TObjekt p1 = NewObject(), p2 = NewObject();
        InitPad(p1, {0, 0}, C1, 1, 9000, 3000);
        InitPad(p2, {50000, 0}, C1, 1, 9000, 3000);
        TObjekt &r1 = b.add(p1), &r2 = b.add(p2);
        r1.Connections = {&r2};
        r2.Connections = {&r1};
        w.boards()->copyBoard();
        QCOMPARE(w.boardTabs()->count(), 3);
        QCOMPARE(w.boardTabs()->tabText(2), QStringLiteral("Kopie von Second "));
        Board &copy = *w.project().active();
        // The copy's first pad must connect to the copy's own second pad. A pointer into the
        // original board would fail this comparison.
        QCOMPARE(copy.objects[1]->Connections.front(), copy.objects[2].get());

        // The name has spaces at both ends and is longer than thirty characters. The tab shows it
        // trimmed and cut short.
        w.askText = [](const QString &, QString &text) {
            text = QStringLiteral("  A name far longer than thirty characters  ");
            return true;
        };
        // modified is cleared first, so the check below shows that the rename itself set the flag.
        w.project().modified = false;
        w.boards()->renameBoard();
        QCOMPARE(w.boardTabs()->tabText(2), QStringLiteral("A name far longer than thirty "));
        QVERIFY(w.project().modified);
        // Renaming back to the copy's earlier name is accepted, and the board's name field holds
        // it exactly.
        w.askText = [](const QString &, QString &text) {
            text = QStringLiteral("Kopie von Second");
            return true;
        };
        w.boards()->renameBoard();
        QCOMPARE(w.project().active()->name, QStringLiteral("Kopie von Second"));

        // Moving the active board to the front keeps it active, so both the project index and the
        // tab bar index become 0.
        w.boards()->moveActiveBoard(0);
        QCOMPARE(w.project().activeIndex, 0);
        QCOMPARE(w.boardTabs()->currentIndex(), 0);
        QCOMPARE(w.boardTabs()->tabText(0), QStringLiteral("Kopie von Second "));

        // With Cancel as the reply, the delete question is refused and the board count stays at 3.
        a.reply = QMessageBox::Cancel;
        w.project().modified = false;
        w.boards()->deleteBoard();
        QCOMPARE(w.boardTabs()->count(), 3);
        QVERIFY(!w.project().modified);  // Cancel changes nothing
        a.reply = QMessageBox::Ok;
        // Two confirmed deletes take the count from 3 down to 1.
        w.boards()->deleteBoard();
        w.boards()->deleteBoard();
        QCOMPARE(w.boardTabs()->count(), 1);
        w.project().modified = false;
        // Deleting the last board is refused with the kLastBoard message and leaves the project
        // unmodified.
        w.boards()->deleteBoard();
        QCOMPARE(a.texts.last(), kLastBoard.str());
        QCOMPARE(w.boardTabs()->count(), 1);
        QVERIFY(!w.project().modified);
    }

    // Starting a new project asks whether to save. When the new-board page is then cancelled, the
    // open project must stay as it is.
    void newProjectCancelledKeepsTheOpenProject()
    {
        test::ScopedDataDir dir;
        TForm1 w({});
        Answers a;
        install(w, a);
        Board &b = *w.project().active();
        TObjekt pad = NewObject();
        InitPad(pad, {100000, -100000}, C1, 1, 9000, 3000);
        // The undo step is recorded before the pad is added, so the board holds one object and one
        // undo step. The check below requires both to survive the cancelled command.
        RecordUndoStep(w.project(), w.state());
        b.add(pad);
        a.reply = QMessageBox::No;  // "Save changes?" No, then Cancel at the new-board page
        w.askNewBoard = [](QString &, NewBoardInput &) { return false; };
        w.files()->newProject();
        // Only the save question was shown: the cancelled new-board page produces no message of
        // its own.
        QCOMPARE(a.texts.size(), 1);
        QCOMPARE(w.project().boards.size(), size_t(1));
        QCOMPARE(w.project().active(), &b);
        QCOMPARE(b.objects.size(), size_t(1));
        QCOMPARE(b.undo.size(), size_t(1));
        QVERIFY(w.project().modified);
    }

    // OK in the options dialog applies what the dialog edits and nothing else: values changed
    // in the session elsewhere stay.
    void optionsOkKeepsWhatTheSessionChanged()
    {
        test::ScopedDataDir dir;
        TForm1 w({});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // SE_FreistanzOffset is the clearance field. It is visible only while the active layer's
        // plane is switched on.
        auto *clearance = w.findChild<ValueSpinEdit *>(QStringLiteral("SE_FreistanzOffset"));
        QVERIFY(clearance);
        w.state().board.PlaneOn[size_t(w.state().board.ActiveLayer - 1)] = 1;  // the field shows with the plane on
        w.viewActions()->layersChanged();
        QVERIFY(clearance->isVisible());
        clearance->edit()->setFocus();
        clearance->edit()->selectAll();
        // A comma is accepted as the decimal point, and 0.25 mm is stored as 0.25 × 10000 = 2500.
        QTest::keyClicks(clearance->edit(), "0,25");
        QTest::keyClick(clearance->edit(), Qt::Key_Return);
        QCOMPARE(w.state().defaultClearance, 2500);
        QMenu *grid = w.gridMenu()->menu();
        emit grid->aboutToShow();
        // Finds a menu action by its text with the accelerator '&' removed. Returns null when no
        // action matches, so the loop below can look through every submenu.
        const auto action = [&](QMenu *m, const QString &text) {
            for (QAction *x : m->actions())
                if (x->text().remove(u'&') == text) return x;
            return static_cast<QAction *>(nullptr);
        };
        // Switches grid visibility off. The check after the dialog relies on the grid having been
        // visible before this line.
        action(grid, QStringLiteral("Raster sichtbar"))->trigger();
        for (QMenu *m : grid->findChildren<QMenu *>())
            if (QAction *x = action(m, QStringLiteral("Punkte"))) x->trigger();
        // A user grid and hotkey 8 are set outside the dialog. After OK, both must still hold the
        // 0.7 mm code.
        w.gridMenu()->addUserGrid(*EncodeGridCode("0.7", GridUnit::Mm));
        w.settings().view.gridHotkeys[8] = *EncodeGridCode("0.7", GridUnit::Mm);

        // The accept is queued before openOptions, so it runs inside the dialog's modal loop and
        // returns control here.
        QTimer::singleShot(0, &w, [&w] { w.optionsDialog()->accept(); });
        w.extras()->openOptions(TOptionsDlg::PageGeneral);
        // OK must not reset the clearance that was typed during the session, either in the state
        // or in the field.
        QCOMPARE(w.state().defaultClearance, 2500);
        QCOMPARE(clearance->value(), 0.25);
        const ViewOptions &v = w.settings().view;
        QVERIFY(!v.gridVisible);
        QVERIFY(v.gridPoints);
        QCOMPARE(v.userGrids, std::vector<int>{*EncodeGridCode("0.7", GridUnit::Mm)});
        QCOMPARE(v.gridHotkeys[8], *EncodeGridCode("0.7", GridUnit::Mm));
    }

    // Toggles unit, snap and transparency with the status bar buttons, then checks that the
    // ground-plane switch keeps its place.
    void statusBarSwitchesUnitSnapAndTransparency()
    {
        test::ScopedDataDir dir;
        TForm1 w({});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *unit = w.findChild<QToolButton *>(QStringLiteral("SB_Einheit"));
        auto *snap = w.findChild<QToolButton *>(QStringLiteral("SB_Fang"));
        auto *transparent = w.findChild<QToolButton *>(QStringLiteral("TB_Transparent"));
        QVERIFY(unit && snap && transparent);
        QVERIFY(unit->isVisible() && snap->isVisible() && transparent->isVisible());
        QCOMPARE(unit->text(), QStringLiteral("mm"));
        // A switch to mil also reaches the board label and the grid button.
        unit->click();
        QVERIFY(w.state().unitMil);
        QCOMPARE(unit->text(), QStringLiteral("mil"));
        QVERIFY(w.findChild<QLabel *>(QStringLiteral("L_Platine"))->text().endsWith(QStringLiteral("mil")));
        QVERIFY(w.findChild<QToolButton *>(QStringLiteral("SB_Raster"))->text().contains(QStringLiteral("mil")));
        unit->click();
        QVERIFY(!w.state().unitMil);

        QVERIFY(snap->isChecked());
        // Snap starts checked, so one click switches it off in the view settings.
        snap->click();
        QVERIFY(!w.settings().view.snapToObjects);
        QVERIFY(!transparent->isChecked());
        transparent->click();
        QVERIFY(w.settings().view.transparent);
        // Transparency must reach the renderer's draw context as well as the stored settings.
        QVERIFY(w.renderer()->context().transparent);

        // The plane switch keeps its place and the panel its width whether the plane is on or off.
        QWidget *plane = w.findChild<QWidget *>(QStringLiteral("P_AutoMasse"));
        QWidget *button = w.findChild<QWidget *>(QStringLiteral("SB_AutoMasse"));
        // Width and position are taken before the plane is toggled. processEvents lets the layout
        // settle before they are compared.
        const int width = plane->width();
        const QPoint at = button->mapTo(&w, QPoint());
        static_cast<QToolButton *>(button)->click();
        QCoreApplication::processEvents();
        QCOMPARE(plane->width(), width);
        QCOMPARE(button->mapTo(&w, QPoint()), at);
        // The unit button must stay to the right of the plane panel.
        QCOMPARE(unit->mapTo(&w, QPoint()).x() > plane->mapTo(&w, QPoint()).x(), true);
    }

    // The autorouter panel sits in the tool panel only while its mode is active. Its grid label
    // and width field follow the board grid and the unit.
    void autorouterPanelDocksInItsModeAndFollowsGridAndUnit()
    {
        test::ScopedDataDir dir;
        TForm1 w({});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *panel = w.findChild<QWidget *>(QStringLiteral("TAutoRouter"));
        auto *label = w.findChild<QLabel *>(QStringLiteral("L_Raster"));
        auto *status = w.findChild<QLabel *>(QStringLiteral("Progress1"));
        auto *width = w.findChild<ValueSpinEdit *>(QStringLiteral("SE_AutoWidth"));
        auto *distance = w.findChild<ValueSpinEdit *>(QStringLiteral("SE_AutoAbstand"));
        auto *raster = w.findChild<QCheckBox *>(QStringLiteral("CB_Raster"));
        QWidget *tools = w.findChild<QWidget *>(QStringLiteral("P_Werkzeug"));
        QVERIFY(panel && label && status && width && distance && raster && tools);
        // These start from the autorouter defaults written to the INI: 4000 / 10000 = 0.4 mm and
        // 2000 / 10000 = 0.2 mm.
        QCOMPARE(width->value(), 0.4);
        QCOMPARE(distance->value(), 0.2);
        QVERIFY(raster->isChecked());
        QCOMPARE(status->text(), QStringLiteral(" Bereit"));
        // Outside its mode the panel is not a child of P_Werkzeug.
        QVERIFY(!tools->isAncestorOf(panel));

        w.findChild<QToolButton *>(QStringLiteral("SB_AutoRoute"))->click();
        QCOMPARE(w.edit()->controller().mode(), EditMode::Autoroute);
        QVERIFY(tools->isAncestorOf(panel));
        QVERIFY(panel->isVisible());

        auto *grid = w.findChild<GridMenu *>();
        QVERIFY(grid);
        // A grid of 12700 (1.27 mm) gives a label of 0.635 mm. A grid of 1000 gives 0.4 mm, and
        // clicking CB_Raster then doubles that to 0.8 mm.
        grid->setGrid(12700);
        QCOMPARE(label->text(), QStringLiteral("0.635 mm"));
        grid->setGrid(1000);
        QCOMPARE(label->text(), QStringLiteral("0.4 mm"));
        raster->click();
        QCOMPARE(label->text(), QStringLiteral("0.8 mm"));
        raster->click();
        w.findChild<QToolButton *>(QStringLiteral("SB_Einheit"))->click();
        // 0.4 mm / 0.0254 = 15.748 mil, which the label rounds to 15.75 and the field shows
        // unrounded.
        QCOMPARE(label->text(), QStringLiteral("15.75 mil"));
        QVERIFY(std::abs(width->displayValue() - 15.748) < 0.001);  // 0.4 mm shown in mil
        QCOMPARE(width->value(), 0.4);
        w.findChild<QToolButton *>(QStringLiteral("SB_Einheit"))->click();
        QCOMPARE(width->displayValue(), 0.4);
        // Switching the unit back and forth changes only how the value is shown: the stored width
        // stays exactly 4000.
        QCOMPARE(w.findChild<TAutoRouter *>()->settings().width, 4000);  // the switch keeps the exact value

        // A search step shows its rectangle over the board; the end of the search takes it away.
        auto *router = static_cast<TAutoRouter *>(panel);
        // A run is begun with started() before step() is called, and it ends with finished().
        router->started();
        QVERIFY(router->step(40, DRect{10000, -50000, 90000, -20000}));
        // The rectangle runs from 10000 to 90000 in X and from -50000 to -20000 in Y, so
        // QRectF(10000, -50000, 80000, 30000) is its left, its top, a width of 80000 and a height
        // of 30000.
        QCOMPARE(w.edit()->host().overlay().searchRect, std::optional<QRectF>(QRectF(10000, -50000, 80000, 30000)));
        QCOMPARE(status->text(), QStringLiteral(" 40%"));
        router->finished();
        QVERIFY(!w.edit()->host().overlay().searchRect);

        // Returning to Standard mode takes the panel out of the tool panel again.
        w.findChild<QToolButton *>(QStringLiteral("SB_Standard"))->click();
        QVERIFY(!tools->isAncestorOf(panel));
    }

    // Photo view must leave the colour table, the scroll and the tool panel width as they were.
    // Its own choices are written at exit and read back by a new window.
    void photoViewLeavesColoursAndViewAsTheyWereAndKeepsItsSettings()
    {
        test::ScopedDataDir dir;
        {
            TForm1 w({});
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            auto *view = w.findChild<BoardView *>();
            auto *panel = w.findChild<TRealAnsichtDlg *>();
            QWidget *tools = w.findChild<QWidget *>(QStringLiteral("P_Werkzeug"));
            QVERIFY(view && panel && tools);
            // Zoomed in so far that the view scrolls, looking at the left part of the board.
            view->setZoom(400000, -500000, 0.004);
            view->scrollTo(300, w.state().board.ScrollY);
            const int scrollX = w.state().board.ScrollX;
            QVERIFY(scrollX > 0);
            // This copy of the draw context is compared with the context after leaving photo view.
            const DrawContext before = w.renderer()->context();
            const int toolWidth = tools->width();

            w.findChild<QToolButton *>(QStringLiteral("SB_RealAnsicht"))->click();
            QCOMPARE(w.edit()->controller().mode(), EditMode::PhotoView);
            QVERIFY(tools->isAncestorOf(panel) && panel->isVisible());
            // The layer bar and the plane panel are disabled while photo view is active.
            QVERIFY(!w.layerBar()->isEnabled());
            QVERIFY(!w.planePanel()->isEnabled());
            QVERIFY(w.renderer()->context().photoView);
            // The board shows in the photo colours; the user's table stays as it was.
            QCOMPARE(view->viewport()->grab().toImage().pixelColor(view->viewport()->rect().center()),
                     QColor(22, 117, 22));
            QVERIFY(w.renderer()->context().colours == before.colours);

            // Board colour 1 reaches the draw context and changes the pixel at the centre.
            panel->findChild<QComboBox *>(QStringLiteral("CB_Platine"))->setCurrentIndex(1);
            QCOMPARE(w.renderer()->context().photo.boardColour, 1);
            QCOMPARE(view->viewport()->grab().toImage().pixelColor(view->viewport()->rect().center()),
                     QColor(36, 82, 200));

            // The bottom side: mirrored, and the same part of the board in view (measured with the
            // bar docked, which narrows the view).
            const DRect area = VisibleBoardArea(w.state(), view->clientSize(), false);
            // RB_K2 shows the bottom side. The view is mirrored and ScrollX changes so that the
            // same part of the board stays in view.
            panel->findChild<QRadioButton *>(QStringLiteral("RB_K2"))->click();
            QVERIFY(w.renderer()->context().map.mirrored);
            QVERIFY(w.state().board.ScrollX != scrollX);
            const DRect flipped = VisibleBoardArea(w.state(), view->clientSize(), true);
            // The allowed error is 1 / 0.004 = 250 board units, which is one pixel at the zoom of
            // 0.004 set above.
            QVERIFY(std::abs(flipped.left - area.left) <= 1 / 0.004 && std::abs(flipped.right - area.right) <= 1 / 0.004);
            // F7 returns to the top side and restores the exact scroll; F8 mirrors again.
            QTest::keyClick(&w, Qt::Key_F7);
            QVERIFY(!w.renderer()->context().map.mirrored);
            QCOMPARE(w.state().board.ScrollX, scrollX);
            QTest::keyClick(&w, Qt::Key_F8);
            QVERIFY(w.renderer()->context().map.mirrored);

            // The clicks toggle X-ray and silkscreen, and LS index 2 picks the finish. The check
            // below shows that the X-ray click switched it off.
            panel->findChild<QCheckBox *>(QStringLiteral("CB_XRay"))->click();
            panel->findChild<QCheckBox *>(QStringLiteral("CB_Bestueckung"))->click();
            panel->findChild<QComboBox *>(QStringLiteral("CB_LS"))->setCurrentIndex(2);
            QVERIFY(!w.renderer()->context().photo.xray);

            // Closing the panel returns to Standard mode. The draw context then has no photo view
            // and no mirror, and the tool panel has its earlier width.
            panel->findChild<QToolButton *>(QStringLiteral("SB_Close"))->click();
            QCOMPARE(w.edit()->controller().mode(), EditMode::Standard);
            QVERIFY(!tools->isAncestorOf(panel));
            QVERIFY(w.layerBar()->isEnabled() && w.planePanel()->isEnabled());
            const DrawContext after = w.renderer()->context();
            QVERIFY(!after.photoView && !after.map.mirrored);
            QVERIFY(after.colours == before.colours);
            QCOMPARE(w.state().board.ScrollX, scrollX);
            QCOMPARE(tools->width(), toolWidth);
            QVERIFY(w.close());
        }
        const QByteArray ini = test::readFile(dir.file(QStringLiteral("TRACORA60.INI")));
        // The [RealAnsicht] section is stored in this exact key order with CRLF endings, and holds
        // the three choices made above.
        QVERIFY(ini.contains("[RealAnsicht]\r\nBest=0\r\nXRay=0\r\nPL_Color=1\r\nLS_Color=2\r\n"));
        // A fresh window reads the saved choices back. The bottom side is not kept, although the
        // bottom was showing when the window closed.
        TForm1 again({});
        const PhotoSettings s = again.findChild<TRealAnsichtDlg *>()->settings();
        QVERIFY(!s.silkscreen && !s.xray && !s.bottom);
        QCOMPARE(s.boardColour, 1);
        QCOMPARE(s.finish, 2);
    }

    // The board thumbnail starts hidden. The options dialog switches it on and the diagonal
    // crosshair off.
    void thumbnailAndCrosshairFollowTheOptions()
    {
        test::ScopedDataDir dir;
        TForm1 w({});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWidget *thumb = w.findChild<QWidget *>(QStringLiteral("SH_Platine"));
        QVERIFY(thumb);
        QVERIFY(!thumb->isVisible());
        // The timer runs inside the options dialog's modal loop: it sets both boxes and then
        // accepts.
        QTimer::singleShot(0, &w, [&w] {
            w.optionsDialog()->findChild<QCheckBox *>(QStringLiteral("CB_PlatinenZoom"))->setChecked(true);
            w.optionsDialog()->findChild<QCheckBox *>(QStringLiteral("CB_FK_Diagonal"))->setChecked(false);
            w.optionsDialog()->accept();
        });
        w.extras()->openOptions(TOptionsDlg::PageGeneral);
        QVERIFY(thumb->isVisible());
        QVERIFY(!w.renderer()->overlay().options.diagonal);
    }

    // A board 480 mm wide is refused. accept() shows kTooBig once and the dialog stays rejected,
    // while 160 mm is accepted without a message.
    void newBoardDialogRefusesTooBigBoards()
    {
        TNeuDlg dlg(false);
        int messages = 0;
        dlg.showMessage = [&](const QString &text) {
            ++messages;
            QCOMPARE(text, kTooBig.str());
        };
        // The width spin box takes millimetres, as input().widthMm shows.
        dlg.findChild<QDoubleSpinBox *>(QStringLiteral("SE_Breite"))->setValue(480);
        QCOMPARE(dlg.input().widthMm, 480.0);
        dlg.accept();
        QCOMPARE(messages, 1);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        dlg.findChild<QDoubleSpinBox *>(QStringLiteral("SE_Breite"))->setValue(160);
        dlg.accept();
        QCOMPARE(messages, 1);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }

    // Each board keeps its own grid. The grid button shows the grid of whichever board is active.
    void gridButtonFollowsTheActiveBoard()
    {
        test::ScopedDataDir dir;
        TForm1 w({});
        Answers a;
        install(w, a);
        w.askNewBoard = [](QString &name, NewBoardInput &in) {
            name = QStringLiteral("Second");
            in = NewBoardInput{};
            return true;
        };
        w.boards()->newBoard();
        auto *button = w.findChild<QToolButton *>(QStringLiteral("SB_Raster"));
        QVERIFY(button);
        // The new board is active, so this grid belongs to it. Switching away stores the grid and
        // switching back restores it.
        w.state().board.Grid = 5000;  // the second board works on a 0.5 mm grid
        w.boards()->switchToBoard(0);
        // The first board still has its default grid of 1.27 mm.
        QCOMPARE(button->text().trimmed(), QStringLiteral("1.27 mm"));
        w.boards()->switchToBoard(1);
        QCOMPARE(w.state().board.Grid, 5000.0);
        QCOMPARE(button->text().trimmed(), QStringLiteral("0.5 mm"));
    }

    // The first action of the origin menu moves OriginY to 0. Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z must
    // undo and redo that change.
    void undoAndRedoKeysRestoreTheOrigin()
    {
        test::ScopedDataDir dir;
        TForm1 w({});
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const int32_t before = w.state().board.OriginY;
        w.findChild<QMenu *>(QStringLiteral("Koordinatenursprung"))->actions().value(0)->trigger();
        QCOMPARE(w.state().board.OriginY, 0);
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.state().board.OriginY, before);
        QTest::keyClick(&w, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(w.state().board.OriginY, 0);
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.state().board.OriginY, before);
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // the X11 redo key
        QCOMPARE(w.state().board.OriginY, 0);
    }

    // Covers rotate, mirror, copy, paste and the context menu on two selected pads placed 100000
    // apart.
    void editMenuTurnsMirrorsAndPastesTheSelection()
    {
        test::ScopedDataDir dir;
        TForm1 w({});
        Answers answers;
        // Cancel is the first reply, so the question asked before mirroring a component is
        // refused.
        answers.reply = QMessageBox::Cancel;
        install(w, answers);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        Board &b = *w.project().active();
        // Adds a selected pad at (x, y) and returns the board's own object.
        const auto padAt = [&b](float x, float y) -> TObjekt & {
            TObjekt o = NewObject();
            InitPad(o, {x, y}, C1, 1, 9000, 3000);
            o.Selected = 1;
            return b.add(std::move(o));
        };
        const ObjectId left = padAt(100000, -100000).Id, right = padAt(200000, -100000).Id;
        const auto x = [&b](ObjectId id) { return b.find(id)->X; };
        const auto action = [&w](const char *name) { return w.findChild<QAction *>(QString::fromLatin1(name)); };
        QVERIFY(!action("Rotieren1")->isEnabled());  // the window has not seen the selection yet
        QVERIFY(!w.findChild<QWidget *>(QStringLiteral("TB_Copy"))->isEnabled());
        // refreshCommands reads the selection, which enables Copy. Paste stays disabled while
        // nothing has been copied.
        w.edit()->refreshCommands();
        QVERIFY(w.findChild<QWidget *>(QStringLiteral("TB_Copy"))->isEnabled());
        QVERIFY(!w.findChild<QWidget *>(QStringLiteral("TB_Paste"))->isEnabled());

        // CTRL+R turns by the current angle about the middle; SHIFT turns back.
        w.state().rotAngle = 90;
        // The middle of the pads is (150000, -100000). A 90-degree turn moves the left pad from
        // 50000 left of the middle to (150000, -50000). The turn back with SHIFT restores X 100000
        // and leaves two undo steps.
        QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(x(left), 150000.f);
        QCOMPARE(b.find(left)->Y, -50000.f);
        QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(x(left), 100000.f);
        QCOMPARE(b.undo.size(), size_t(2));

        // The angle menu marks the current angle, or the user's own one with its value.
        QMenu *angles = action("Drehwinkel1")->menu();
        emit angles->aboutToShow();
        QVERIFY(action("Winkel90")->isChecked());
        // The angle prompt is replaced with one that always answers 22.5. The user entry then
        // shows that value in its text.
        w.edit()->setAskAngle([](double) { return std::optional<double>(22.5); });
        action("WinkelUser")->trigger();
        QCOMPARE(w.state().rotAngle, 22.5);
        emit angles->aboutToShow();
        QVERIFY(action("WinkelUser")->isChecked());
        QCOMPARE(action("WinkelUser")->text(), QStringLiteral("22.5° &..."));

        // Mirroring a component asks first; Cancel leaves it.
        b.find(right)->ComponentNo = 1;
        action("Horizontalspiegeln1")->trigger();
        QCOMPARE(answers.texts.size(), qsizetype(1));
        QCOMPARE(x(left), 100000.f);
        answers.reply = QMessageBox::Ok;
        // Mirroring about the middle X of 150000 moves the left pad from 100000 to 200000.
        action("Horizontalspiegeln1")->trigger();
        QCOMPARE(x(left), 200000.f);

        // Copy and paste: the copy follows the pointer and lands with a click.
        QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(w.findChild<QWidget *>(QStringLiteral("TB_Paste"))->isEnabled());
        QTest::keyClick(&w, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.edit()->controller().mode(), EditMode::PastePlacement);
        test::clickCentre(w.boardView()->viewport());
        QCOMPARE(w.edit()->controller().mode(), EditMode::Standard);
        // The two copies join the board and are the only objects selected. One Ctrl+Z removes them
        // again.
        QCOMPARE(b.objects.size(), size_t(4));
        QCOMPARE(SelectedCount(b), 2);
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(b.objects.size(), size_t(2));

        // The context menu: commands follow the selection; naming and selecting by name.
        EditActions &edit = *w.edit();
        // With nothing selected, Copy and Markiere are off, and Paste stays on because the
        // clipboard is filled.
        for (auto &o : b.objects) o->Selected = 0;
        edit.prepareContextMenu(ObjectId::None);
        QVERIFY(!action("Kopieren1")->isEnabled());
        QVERIFY(action("Einfuegen1")->isEnabled());  // the clipboard holds the two pads
        QVERIFY(!action("Markiere1")->isEnabled());
        b.find(left)->Selected = 1;
        edit.prepareContextMenu(left);
        QVERIFY(action("Kopieren1")->isEnabled());
        QVERIFY(!action("Gruppieren1")->isEnabled());  // one unit
        // The name prompt answers with spaces around it and an '&'. The name is stored trimmed,
        // with the '&' kept as it was typed.
        edit.setAskName([](QString &text) {
            text = QStringLiteral(" R&1 ");
            return true;
        });
        action("Benennen1")->trigger();
        QCOMPARE(b.find(left)->Name, QStringLiteral("R&1"));
        b.find(left)->Selected = 0;
        b.find(right)->Selected = 1;
        edit.prepareContextMenu(left);
        // In the menu text the '&' of the name is doubled so that it shows literally instead of
        // marking an accelerator.
        QCOMPARE(action("Markiere1")->text(), QStringLiteral("Ma&rkiere: R&&1"));
        // Markiere selects the objects that carry that name and deselects the rest.
        action("Markiere1")->trigger();
        QVERIFY(b.find(left)->Selected && !b.find(right)->Selected);
    }

    // Pads sit at 100000, 300000 and 500000, and a track joins the first two. The air wire from p1
    // to p2 can therefore be removed, while the wire from p1 to p3 stays.
    void removeConnectionsReportsAndIsOneUndoStep()
    {
        test::ScopedDataDir dir;
        TForm1 w({});
        Answers answers;
        install(w, answers);
        Board &b = *w.project().active();
        const auto padAt = [&b](float x) -> TObjekt & {
            TObjekt o = NewObject();
            InitPad(o, {x, -100000}, C1, 1, 9000, 3000);
            return b.add(std::move(o));
        };
        TObjekt &p1 = padAt(100000), &p2 = padAt(300000), &p3 = padAt(500000);
        TObjekt t = NewObject();
        InitTrack(t, 2000, C1);
        t.Points = {{100000, -100000}, {300000, -100000}};
        b.add(std::move(t));
        QAction *remove = w.findChild<QAction *>(QStringLiteral("Luftlinienentfernen1"));
        // The command stays disabled while no pad has a connection.
        QVERIFY(!remove->isEnabled());  // no air wire yet
        p1.Connections = {&p2, &p3};
        p2.Connections = {&p1};
        p3.Connections = {&p1};
        w.edit()->refreshCommands();
        // Only after refreshCommands does the command see the new connections.
        QVERIFY(remove->isEnabled());
        remove->trigger();
        // The report gives the number of wires removed and the number left, and the removal is a
        // single undo step.
        QCOMPARE(answers.texts.value(0), QStringLiteral("Es konnten 1 Luftlinien entfernt werden.\nEs verbleiben noch 1 Luftlinien"));
        QCOMPARE(p1.Connections, std::vector<TObjekt *>{&p3});
        QCOMPARE(b.undo.size(), size_t(1));
        remove->trigger();  // nothing more to remove: no further undo step
        QCOMPARE(b.undo.size(), size_t(1));
    }

    // Two tracks whose edges are too close give one DRC finding. The test covers the hatching, the
    // zoom on a double click, the clearing when another board opens, and the stored rules.
    void drcPanelHatchesZoomsAndForgetsAnotherBoard()
    {
        test::ScopedDataDir dir;
        TForm1 w({});
        Answers a;
        install(w, a);
        w.show();
        Board &b = *w.project().active();
        // The centres are 3400 apart and each track is 2000 wide, so the gap between the edges is
        // 3400 - 2000 = 1400, below the WKupfer value of 1500 checked at the end.
        for (float y : {-500000.f, -503400.f}) {  // 0.14 mm apart
            TObjekt t = NewObject();
            InitTrack(t, 2000, C1);
            t.Points = {{490000, y}, {510000, y}};
            t.Selected = 1;
            b.add(std::move(t));
        }
        // The offscreen screen is 800 pixels wide: with the macro panel beside the drawing
        // area as well, too little of the board would show to judge the zoom.
        w.findChild<QDockWidget *>(QStringLiteral("DockMakro"))->hide();
        // The DRC panel starts hidden. The DRCCheck1 action shows it, sets the drc setting and
        // checks the toolbar action.
        auto *panel = w.findChild<TDRC_Dlg *>();
        QVERIFY(panel && !panel->isVisible());
        w.findChild<QAction *>(QStringLiteral("DRCCheck1"))->trigger();
        QVERIFY(panel->isVisible());
        QVERIFY(w.settings().drc);
        QVERIFY(w.findChild<QAction *>(QStringLiteral("TB_DRC"))->isChecked());
        // waitForRun blocks until the check has finished, so the entries and the hatching can be
        // read right away.
        panel->runComplete();
        panel->waitForRun();
        QCOMPARE(panel->entries().size(), size_t(1));
        QVERIFY(w.renderer()->context().hatchMarkers);
        QCOMPARE(w.renderer()->context().hatchMarkers->size(), size_t(1));

        // A double click zooms onto the finding and clears the selection.
        const double zoom = w.state().board.Zoom;
        auto *list = w.findChild<QListWidget *>(QStringLiteral("LB_Errors"));
        // Emitting the list's double-click signal acts like a double click on the first finding.
        emit list->itemDoubleClicked(list->item(0));
        // The zoom must more than double, and the finding's marker must lie inside the visible
        // board area.
        QVERIFY(w.state().board.Zoom > zoom * 2);
        QVERIFY(!b.objects[0]->Selected && !b.objects[1]->Selected);
        const DRect seen = VisibleBoardArea(w.state(), w.boardView()->clientSize(), false);
        const DRect m = panel->entries()[0].marker;
        QVERIFY(seen.left < m.left && m.right < seen.right && seen.top < m.top && m.bottom < seen.bottom);

        // Another board: the list and the hatching go.
        w.askNewBoard = [](QString &name, NewBoardInput &in) {
            name = QStringLiteral("Second");
            in = NewBoardInput{};
            return true;
        };
        // A new board makes the findings stale, so the list is emptied and the hatching is
        // removed.
        w.boards()->newBoard();
        QVERIFY(panel->entries().empty());
        QVERIFY(!w.renderer()->context().hatchMarkers);

        // The rules and the panel switch are kept at exit.
        QVERIFY(w.close());
        const QByteArray ini = test::readFile(dir.file(QStringLiteral("TRACORA60.INI")));
        // The [DRC] section keeps the rules, and DRC=1 keeps the panel switched on for the next
        // start.
        QVERIFY(ini.contains("[DRC]\r\nKupfer=1\r\nWKupfer=1500\r\n"));
        QVERIFY(ini.contains("\r\nDRC=1\r\n"));
    }

    void projectInfoOkMarksModifiedAndTheClosingBoxDiscards()
    {
        test::ScopedDataDir dir;
        TForm1 w({});
        QAction *info = w.findChild<QAction *>(QStringLiteral("Projektinfo1"));
        QVERIFY(info);
        QVERIFY(w.findChild<QWidget *>(QStringLiteral("TB_Info")));
        // Queues a reply for the project info dialog. A null title leaves the title field as it
        // is; otherwise OK is clicked or the dialog is rejected.
        const auto answer = [](const QString &title, bool ok) {
            QTimer::singleShot(0, [title, ok] {
                auto *d = qobject_cast<TProjektInfoDlg *>(QApplication::activeModalWidget());
                QVERIFY(d);
                if (!title.isNull()) d->findChild<QLineEdit *>(QStringLiteral("E_Titel"))->setText(title);
                if (ok) d->findChild<QPushButton *>(QStringLiteral("B_OK"))->click();
                else d->reject();  // the closing box
            });
        };
        w.project().info.title = QStringLiteral("Old");
        QVERIFY(!w.project().modified);
        // Rejecting the dialog, as its closing box does, discards the typed title and leaves the
        // project unmodified.
        answer(QStringLiteral("New"), false);
        info->trigger();
        QCOMPARE(w.project().info.title, QStringLiteral("Old"));
        QVERIFY(!w.project().modified);
        // OK marks the project modified even when nothing was changed.
        answer(QString(), true);  // OK without a change
        info->trigger();
        QCOMPARE(w.project().info.title, QStringLiteral("Old"));
        QVERIFY(w.project().modified);
        // A title of 101 characters is cut to 100.
        answer(QString(101, u'x'), true);  // the line stops at 100 characters
        info->trigger();
        QCOMPARE(w.project().info.title, QString(100, u'x'));
    }

    // Tiling is enabled only with a selection, and a cancelled dialog changes nothing. An accepted
    // dialog adds the copies and group 1 as a single undo step.
    void tilingIsOneUndoStepWithTheGroup()
    {
        test::ScopedDataDir dir;
        TForm1 w({});
        Board &b = *w.project().active();
        TObjekt pad = NewObject();
        InitPad(pad, {100000, -100000}, C1, 1, 8000, 4000);
        b.add(std::move(pad));
        QAction *tile = w.findChild<QAction *>(QStringLiteral("Kacheln2"));
        w.edit()->refreshCommands();
        QVERIFY(!tile->isEnabled());  // nothing selected
        b.objects[0]->Selected = 1;
        w.edit()->refreshCommands();
        QVERIFY(tile->isEnabled());
        // Sets the column count in SE_X, then accepts or rejects the dialog.
        const auto answer = [](int columns, bool ok) {
            QTimer::singleShot(0, [columns, ok] {
                auto *d = qobject_cast<TKachel2Dlg *>(QApplication::activeModalWidget());
                QVERIFY(d);
                d->findChild<QSpinBox *>(QStringLiteral("SE_X"))->setValue(columns);
                if (ok) d->accept();
                else d->reject();
            });
        };
        answer(4, false);  // Cancel: nothing happens
        tile->trigger();
        QCOMPARE(b.objects.size(), size_t(1));
        QVERIFY(b.undo.empty());
        answer(4, true);
        tile->trigger();
        // With 4 columns the pad becomes four objects, all in group 1. The copies are 25400 apart,
        // so the fourth lies at 100000 + 3 × 25400.
        QCOMPARE(b.objects.size(), size_t(4));
        QCOMPARE(b.undo.size(), size_t(1));
        for (const auto &o : b.objects) QCOMPARE(o->Groups, std::vector<int32_t>{1});
        QCOMPARE(b.objects[3]->X, 100000.f + 3 * 25400);
        // A single undo on TB_Undo takes all the copies away.
        w.findChild<QAction *>(QStringLiteral("TB_Undo"))->trigger();
        QCOMPARE(w.project().active()->objects.size(), size_t(1));
    }

    // Choosing mil in the options dialog changes the board label: 160 mm / 0.0254 = 6299.2 mil and
    // 100 mm / 0.0254 = 3937.0 mil.
    void boardSizeFollowsTheUnitChosenInTheOptions()
    {
        test::ScopedDataDir dir;
        TForm1 w({});
        QLabel *info = w.findChild<QLabel *>(QStringLiteral("L_Platine"));
        QVERIFY(info);
        QVERIFY(info->text().endsWith(QStringLiteral("160.00 × 100.00 mm")));
        QTimer::singleShot(0, &w, [&w] {
            w.optionsDialog()->findChild<QRadioButton *>(QStringLiteral("RB_MIL"))->setChecked(true);
            w.optionsDialog()->accept();
        });
        w.extras()->openOptions(TOptionsDlg::PageGeneral);
        QVERIFY(w.state().unitMil);
        QVERIFY2(info->text().endsWith(QStringLiteral("6299.2 × 3937.0 mil")), qPrintable(info->text()));
    }

    // Status tips go to the help label instead of the status bar, so the layer buttons stay
    // visible. An empty tip brings back the kReady text.
    void hintsGoToTheHelpLineAndKeepTheStatusWidgets()
    {
        test::ScopedDataDir dir;
        TForm1 w({});
        w.show();
        QWidget *layers = w.findChild<QWidget *>(QStringLiteral("P_Lagen"));
        QLabel *help = w.findChild<QLabel *>(QStringLiteral("L_Hilfetext"));
        QVERIFY(layers && help);
        QVERIFY(layers->isVisible());
        // The first child widget of the layer panel receives the tip, as a button under the mouse
        // would.
        QWidget *button = layers->findChildren<QWidget *>().value(0);
        QVERIFY(button);
        QStatusTipEvent tip(QStringLiteral("Show or hide the layer"));
        QApplication::sendEvent(button, &tip);
        QCOMPARE(help->text(), QStringLiteral("Show or hide the layer"));
        QVERIFY(layers->isVisible());  // a status-bar message would have hidden the buttons
        QVERIFY(w.statusBar()->currentMessage().isEmpty());
        QStatusTipEvent none{QString()};
        QApplication::sendEvent(button, &none);
        QCOMPARE(help->text(), kReady.str());
    }

    // Every menu item can be reached with the keyboard: one letter each, none twice in a menu.
    void componentListFollowsEditsUndoAndOpensTheDialog()
    {
        // Builds component 1 out of two pads and the identifier text R7. The component list must
        // then show the component, follow edits and undo, and open the component dialog.
        test::ScopedDataDir dir;
        TForm1 w({});
        Board &b = *w.project().active();
        for (float x : {100000.f, 150000.f}) {
            TObjekt pad = NewObject();
            InitPad(pad, {x, -100000}, C1, 1, 8000, 4000);
            pad.ComponentNo = 1;
            b.add(std::move(pad));
        }
        TObjekt id = NewObject();
        // The text belongs to component 1 and is what the list shows in its identifier column.
        InitText(id, {100000, -80000}, QStringLiteral("R7"), S1, 13000, 1, 1, false, false, 0);
        id.Form = 1;
        id.OptA = 1;
        id.ComponentNo = 1;
        // Strokes are generated before the text is added, so it has something to draw.
        GenerateStrokes(id, false);
        b.add(std::move(id));
        b.touch();
        w.show();
        QAction *toggle = w.findChild<QAction *>(QStringLiteral("TB_Bauteile"));
        QVERIFY(toggle);
        QVERIFY(!w.componentList()->isVisible());
        toggle->trigger();
        QVERIFY(w.componentList()->isVisible());
        auto *grid = w.componentList()->findChild<QTableWidget *>(QStringLiteral("SG1"));
        // The list fills later than the toggle, so the first cell is polled.
        QTRY_COMPARE(grid->item(0, ColId)->text(), QStringLiteral("R7"));

        // An edit in the list is an undo step of the window; undo brings the list back.
        grid->setCurrentCell(0, ColId);
        QCOMPARE(SelectedCount(b), 3);
        // Editing the cell renames the component's identifier text on the board, and enables undo
        // for that edit.
        grid->item(0, ColId)->setText(QStringLiteral("R8"));
        QCOMPARE(ComponentIdText(b.objects, 1)->Text, QStringLiteral("R8"));
        QAction *undo = w.findChild<QAction *>(QStringLiteral("TB_Undo"));
        QVERIFY(undo->isEnabled());
        undo->trigger();
        // Undo may replace the board objects, so the project is read again instead of relying on
        // the earlier reference b.
        QCOMPARE(ComponentIdText(w.project().active()->objects, 1)->Text, QStringLiteral("R7"));
        QTRY_COMPARE(grid->item(0, ColId)->text(), QStringLiteral("R7"));

        // A double click opens the component dialog; Cancel leaves no undo step.
        const size_t steps = w.project().active()->undo.size();
        bool shown = false;
        // Queued before the activation signal, so it runs inside the modal loop and cancels the
        // component dialog.
        QTimer::singleShot(0, [&shown] {
            auto *d = qobject_cast<TBezWertDlg *>(QApplication::activeModalWidget());
            shown = d != nullptr;
            if (d) d->reject();
        });
        grid->setCurrentCell(0, ColValue);  // the double click chooses the row first
        QCOMPARE(SelectedCount(*w.project().active()), 3);
        emit w.componentList()->componentActivated(1);
        QVERIFY(shown);
        // The cancelled dialog leaves the undo count unchanged.
        QCOMPARE(w.project().active()->undo.size(), steps);

        w.writeSettings();
        const QByteArray ini = test::readFile(dir.file(QStringLiteral("TRACORA60.INI")));
        // The list's visibility and its [BTList] and [BT_Export] sections are written to the
        // settings.
        QVERIFY(ini.contains("Bauteile=1"));
        QVERIFY(ini.contains("[BTList]"));
        QVERIFY(ini.contains("[BT_Export]"));
    }

    // For each of the three language codes, every menu item must carry an accelerator letter, and
    // no letter may appear twice within one menu, submenus included.
    void everyMenuItemHasItsOwnAcceleratorInEachLanguage()
    {
        for (const char *language : {"0", "1", "2"}) {
            test::ScopedDataDir dir;
            // The variable is removed right after the constructor, so it affects only this window,
            // and the next pass starts with a clean environment.
            qputenv("TRACORA_LANGUAGE", language);
            TForm1 w({});
            qunsetenv("TRACORA_LANGUAGE");
            QStringList problems;
            // Walks a menu and then each of its submenus. Each menu has its own map of letters, so
            // the same letter may appear in different menus.
            std::function<void(QMenu *)> walk = [&](QMenu *menu) {
                emit menu->aboutToShow();  // menus that fill themselves when opened
                QMap<QChar, QString> taken;
                for (QAction *a : menu->actions()) {
                    if (a->isSeparator() || a->text().isEmpty()) continue;
                    // Only the part before a tab is checked, since a tab separates the item's text
                    // from its shortcut.
                    const QString text = a->text().section(u'\t', 0, 0);
                    // Matches '&' only when another character other than '&' follows it, so a
                    // doubled '&&', which shows a literal ampersand, is not taken as an
                    // accelerator.
                    const qsizetype amp = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
                    if (amp < 0) {
                        problems << menu->title() + QStringLiteral(" › ") + text + QStringLiteral(": no letter");
                    } else {
                        // The letter is lower-cased, so 'R' and 'r' count as the same key.
                        const QChar key = text.at(amp + 1).toLower();
                        if (taken.contains(key))
                            problems << menu->title() + QStringLiteral(" › ") + text + QStringLiteral(" and ") + taken[key];
                        // The latest text for the letter is kept, so a third clash is reported
                        // against the second item that used it.
                        taken[key] = text;
                    }
                    if (a->menu()) walk(a->menu());
                }
            };
            for (QAction *a : w.menuBar()->actions()) walk(a->menu());
            for (const QString &p : problems) qWarning("language %s: %s", language, qPrintable(p));
            QVERIFY2(problems.isEmpty(), language);
        }
    }

    // Creating the window also makes standard message box buttons speak the window's language,
    // German here.
    void messageBoxButtonsSpeakTheChosenLanguage()
    {
        test::ScopedDataDir dir;
        TForm1 w({});  // no SPRACHE.INI beside the test: German
        QMessageBox box(QMessageBox::Question, QStringLiteral("Tracora"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
        QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    }

    // The properties panel follows the selection and opens the options dialog on the Imax page.
    // Board setup shows the board page, and its size field is a single undo step.
    void propertiesPanelFollowsTheSelectionAndSetsUpTheBoard()
    {
        test::ScopedDataDir dir;
        TForm1 w({});
        Answers a;
        install(w, a);
        w.show();
        auto *panel = w.properties();
        QVERIFY(panel && !panel->isVisible());
        QAction *toggle = w.findChild<QAction *>(QStringLiteral("TB_Eigenschaften"));
        QVERIFY(toggle);
        toggle->trigger();
        QVERIFY(panel->isVisible());
        QVERIFY(w.settings().eigenschaften);
        QVERIFY(panel->width() >= 108);

        Board &b = *w.project().active();
        TObjekt t = NewObject();
        InitTrack(t, 2500, C1);
        t.Points = {{10000, -10000}, {50000, -10000}};
        t.Selected = 1;
        b.add(std::move(t));
        // boardChanged tells the panel that the board changed, so that it reads the selected
        // track.
        emit w.edit()->boardChanged();
        auto *type = panel->findChild<QLabel *>(QStringLiteral("L_Typ"));
        QTRY_COMPARE(type->text(), QStringLiteral("1; Leiterbahn"));

        // "SB_Imax" opens the options on the current estimate's page; OK shows the new values.
        QTimer::singleShot(0, &w, [&w] {
            QCOMPARE(w.optionsDialog()->page(), int(TOptionsDlg::PageImax));
            w.optionsDialog()->findChild<QSpinBox *>(QStringLiteral("SE_ImaxCU"))->setValue(70);
            w.optionsDialog()->accept();
        });
        auto *imax = panel->findChild<QToolButton *>(QStringLiteral("SB_Imax"));
        imax->click();
        QCOMPARE(w.settings().imaxCu, 70);
        QCOMPARE(imax->text(), QStringLiteral(" * (70µ / 20°)"));

        // Board setup: nothing selected, the board page; its size field is one undo step.
        w.findChild<QAction *>(QStringLiteral("PlatineEinrichten1"))->trigger();
        QVERIFY(!b.objects[0]->Selected);
        QCOMPARE(panel->shownCategory(), -1);
        QCOMPARE(type->text(), QStringLiteral("Platine"));
        // A width of 100 mm is stored as 100 × 10000 = 1000000, and the board label follows.
        test::typeInto(panel->findChild<ValueSpinEdit *>(QStringLiteral("SE_BoardX")), "100");
        QCOMPARE(w.state().board.Width, 1000000);
        QVERIFY(w.findChild<QLabel *>(QStringLiteral("L_Platine"))->text().endsWith(QStringLiteral("100.00 × 100.00 mm")));
        // The field's session is closed first, so that the undo restores the earlier width of
        // 1600000.
        w.edit()->controller().finishFieldSession();
        w.undoActions()->undoAction()->trigger();
        QCOMPARE(w.state().board.Width, 1600000);

        QVERIFY(w.close());
        // Eigenschaften=1 keeps the panel open for the next start.
        QVERIFY(test::readFile(dir.file(QStringLiteral("TRACORA60.INI"))).contains("\r\nEigenschaften=1\r\n"));
    }

    // Dragging the third tab onto the first shows the ◄ marker on the target while the mouse is
    // held. Releasing removes the marker and emits moveRequested(2, 0) exactly once.
    void tabDragShowsMarkersAndMoves()
    {
        BoardTabBar bar;
        bar.setBoardNames({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 0);
        bar.resize(400, 30);
        bar.show();
        QSignalSpy moved(&bar, &BoardTabBar::moveRequested);
        const QPoint from = bar.tabRect(2).center(), to = bar.tabRect(0).center();
        QTest::mousePress(&bar, Qt::LeftButton, {}, from);
        // The move is sent by hand so that it carries the held left button that the drag code
        // reads.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), bar.mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&bar, &move);
        QCOMPARE(bar.tabText(0), QStringLiteral("◄ A "));
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, to);
        QCOMPARE(bar.tabText(0), QStringLiteral("A "));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.first().at(0).toInt(), 2);
        QCOMPARE(moved.first().at(1).toInt(), 0);
    }
};

// Creates the application object, runs every private slot in order, and returns the result as the
// exit code.
QTEST_MAIN(MainWindowTest)
#include "MainWindow_test.moc"
