/*
 * Qt Test cases for the board view and the widgets built around it: wheel, middle-button and
 * edge-drag scrolling, the zoom menu and thumbnail, the coordinate labels, the SHIFT half grid,
 * the grid menu and grid dialogs, undo blocking and the view text table. Each case gets a fresh
 * Project, EditingState and BoardView from init. init adds one board 1600000 × 1000000 units wide,
 * shows an 825 × 620 window, waits until it is exposed and active, and sets the zoom to 0.002. The
 * helpers send events straight to the viewport, and cleanup destroys the view before the state and
 * project it refers to.
 */
#include "base/HelpRequest.h"
#include "model/BoardList.h"
#include "model/Undo.h"
#include "view/Texts.h"
#include "view/ui/BoardView.h"
#include "view/ui/GridMenu.h"
#include "editing/ui/UndoActions.h"

#include <QAction>
#include <QComboBox>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace tracora;

class BoardViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Project> project;
    std::unique_ptr<EditingState> state;
    std::unique_ptr<BoardView> view;

    // A vertical wheel step of delta at a viewport point; the global position is mapped from the
    // same point so both coordinates agree.
    void sendWheel(QPointF at, int delta)
    {
        QWheelEvent e(at, view->viewport()->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &e);
    }
    // Synthesises a mouse event at a viewport point: b is the button that changed and held is the
    // set still down after the event, so a release passes the button with NoButton held.
    void sendMouse(QEvent::Type t, QPointF at, Qt::MouseButton b, Qt::MouseButtons held,
                   Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QMouseEvent e(t, at, view->viewport()->mapToGlobal(at), b, held, m);
        QApplication::sendEvent(view->viewport(), &e);
    }

    // Plain key events, as a keyboard sends them (QTest adds presses and releases of modifiers).
    void sendKey(QEvent::Type t, int key, Qt::KeyboardModifiers m)
    {
        QKeyEvent e(t, key, m);
        QApplication::sendEvent(view->viewport(), &e);
    }

private slots:
    void init()
    {
        project = std::make_unique<Project>();
        state = std::make_unique<EditingState>();
        // Board B is 1600000 × 1000000 units; the thumbnail and fit-to-board numbers below are
        // derived from this size.
        AddBoard(*project, *state, QStringLiteral("B"), 1600000, 1000000);
        view = std::make_unique<BoardView>(*project, *state);
        view->resize(825, 620);
        view->show();
        // The checks that read QCursor::pos or send keys need the window on screen and active.
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        // Every case starts at zoom 0.002, the value the wheel and history checks return to.
        view->setZoom(-1, -1, 0.002);
    }
    void cleanup()
    {
        // Reverse order of creation, because the view was built from references to state and
        // project.
        view.reset();
        state.reset();
        project.reset();
    }

    void wheelZoomKeepsThePointUnderThePointer()
    {
        const QPointF at(200, 150);
        const DPoint before = view->clientToBoard(at);
        // One notch of 120 multiplies the zoom by 1.3: 0.002 × 1.3 = 0.0026.
        sendWheel(at, 120);
        QCOMPARE(state->board.Zoom, 0.0026);
        // The pointer position is read back from QCursor instead of reusing at, since the check is
        // about the point under the pointer after zooming.
        const QPointF now = view->viewport()->mapFromGlobal(QCursor::pos());
        const DPoint after = view->clientToBoard(now);
        // The tolerance 1 / 0.0026 board units is one pixel at the new zoom.
        QVERIFY2(std::abs(after.x - before.x) < 1 / 0.0026 && std::abs(after.y - before.y) < 1 / 0.0026,
                 qPrintable(QString("%1,%2 -> %3,%4").arg(before.x).arg(before.y).arg(after.x).arg(after.y)));
        QTest::qWait(1);
        sendWheel(now, -120);
        // The opposite notch divides by the same factor and returns to 0.002, and the scroll bar
        // agrees with the stored ScrollX.
        QCOMPARE(state->board.Zoom, 0.002);
        QCOMPARE(view->horizontalScrollBar()->value(), state->board.ScrollX);
    }

    void middleButtonPans()
    {
        // Zoom 0.01 around the board middle (800000, 500000) leaves room to scroll both ways.
        view->setZoom(800000, 500000, 0.01);
        const int x0 = state->board.ScrollX, y0 = state->board.ScrollY;
        sendMouse(QEvent::MouseButtonPress, {300, 300}, Qt::MiddleButton, Qt::MiddleButton);
        sendMouse(QEvent::MouseMove, {260, 270}, Qt::NoButton, Qt::MiddleButton);
        sendMouse(QEvent::MouseButtonRelease, {260, 270}, Qt::MiddleButton, Qt::NoButton);
        // The pointer moved by (−40, −30) px, so both scroll values grow by 40 and 30: the surface
        // follows the pointer.
        QCOMPARE(state->board.ScrollX, x0 + 40);
        QCOMPARE(state->board.ScrollY, y0 + 30);
        QCOMPARE(view->verticalScrollBar()->value(), y0 + 30);
    }

    void zoomModeAndThumbnail()
    {
        Board &b = *project->active();
        view->options().mirrored = true;
        // zoomAtPoint multiplies the zoom by 1.4 around the given point: 0.002 × 1.4 = 0.0028.
        view->zoomAtPoint({1200000, -300000}, 1.4);
        QCOMPARE(state->board.Zoom, 0.0028);
        const QPointF centre = view->boardToClient({1200000, -300000});  // centred although mirrored
        QVERIFY(std::abs(centre.x() - view->clientSize().width() / 2) <= 1);
        QVERIFY(!view->zoomToRect({10, 10}, {15, 100}));  // not more than 8 px wide
        // A 100 × 50 px rectangle is accepted; with zoomAtPoint it makes the two history entries
        // counted below.
        QVERIFY(view->zoomToRect({10, 10}, {110, 60}));
        view->options().mirrored = false;
        QCOMPARE(b.zoomHistory.size(), size_t(2));
        std::unique_ptr<QMenu> zoomMenu(view->createZoomMenu(nullptr));
        // Each ZoomVorher step goes back one history entry, so two steps return to the starting
        // zoom 0.002.
        zoomMenu->findChild<QAction *>("ZoomVorher")->trigger();
        zoomMenu->findChild<QAction *>("ZoomVorher")->trigger();
        QCOMPARE(state->board.Zoom, 0.002);
        zoomMenu->findChild<QAction *>("ZoomPlatine")->trigger();  // 825 − 25 − 10 px over 160 mm
        // 790 / 1600000 ≈ 0.000494 is smaller than 590 / 1000000 = 0.00059, so the board's width
        // decides the fitted zoom.
        QCOMPARE(state->board.Zoom, NormaliseZoom(std::min((800.0 - 10) / 1600000, (600.0 - 10) / 1000000)));

        view->options().thumbnailVisible = true;
        BoardThumbnail *thumb = view->createThumbnail(nullptr);
        // The thumbnail was created without a parent, so owner deletes it at the end of the case.
        std::unique_ptr<BoardThumbnail> owner(thumb);
        // At 20000 units per pixel the board maps to 1600000 / 20000 = 80 by 1000000 / 20000 = 50
        // px inside the 97 × 80 widget.
        thumb->resize(97, 80);
        QCOMPARE(thumb->boardRect(), QRectF(8, 4, 80, 50));  // s = 20000 units per pixel
        view->setZoom(-1, -1, 0.002);
        const double z = state->board.Zoom;
        // A click on the thumbnail zooms by 1.4 but, unlike the earlier zooms, adds no history
        // entry, so the count stays 2.
        QTest::mouseClick(thumb, Qt::LeftButton, {}, QPoint(40, 20));
        QCOMPARE(state->board.Zoom, NormaliseZoom(z * 1.4));
        QCOMPARE(b.zoomHistory.size(), size_t(2));
        // Dragging the view rectangle scrolls to the matching board position.
        const QRectF r = thumb->viewRect();
        const QPoint grab = r.center().toPoint();
        QTest::mousePress(thumb, Qt::LeftButton, {}, grab);
        // The move carries LeftButton in its held buttons so the thumbnail treats it as a drag of
        // the view rectangle.
        QMouseEvent move(QEvent::MouseMove, QPointF(grab + QPoint(10, 5)), thumb->mapToGlobal(QPointF(grab + QPoint(10, 5))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(thumb, &move);
        QTest::mouseRelease(thumb, Qt::LeftButton, {}, grab + QPoint(10, 5));
        // The view rectangle follows the 10 px drag within 1 px of rounding.
        QVERIFY(std::abs(thumb->viewRect().left() - (r.left() + 10)) <= 1);
        QCOMPARE(b.zoomHistory.size(), size_t(2));  // a drag is no click
    }

    void leftDragNearAnEdgeScrollsUntilTheSurfaceEnds()
    {
        view->setZoom(800000, 500000, 0.01);
        // autoScrolled is counted to know that the repeated edge scrolling has run at least twice.
        QSignalSpy scrolled(view.get(), &BoardView::autoScrolled);
        const int x0 = state->board.ScrollX, y0 = state->board.ScrollY;
        const QSize c = view->clientSize();
        // The point is 3 px from the right edge and 300 px down, away from the top and bottom, so
        // only horizontal scrolling is expected.
        const QPointF edge(c.width() - 3, 300);
        // The pointer is placed first: moving it makes the platform send a move of its own.
        QCursor::setPos(view->viewport()->mapToGlobal(edge.toPoint()));
        QTest::qWait(20);
        // The press is far from the edge; only the move to the edge starts the scrolling.
        sendMouse(QEvent::MouseButtonPress, {400, 300}, Qt::LeftButton, Qt::LeftButton);
        sendMouse(QEvent::MouseMove, edge, Qt::NoButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(scrolled.count() >= 2, 2000);
        // Two steps of at least width / 16 px each; ScrollY must not change.
        QVERIFY(state->board.ScrollX >= x0 + 2 * (c.width() / 16));
        QCOMPARE(state->board.ScrollY, y0);
        sendMouse(QEvent::MouseButtonRelease, edge, Qt::LeftButton, Qt::NoButton);
        const int stopped = state->board.ScrollX;
        // After the release no further step may come within 100 ms.
        QTest::qWait(100);
        QCOMPARE(state->board.ScrollX, stopped);

        // At the left end of the surface nothing scrolls below 0.
        view->scrollTo(0, y0);
        scrolled.clear();
        QCursor::setPos(view->viewport()->mapToGlobal(QPoint(2, 300)));
        QTest::qWait(20);
        sendMouse(QEvent::MouseButtonPress, {400, 300}, Qt::LeftButton, Qt::LeftButton);
        sendMouse(QEvent::MouseMove, {2, 300}, Qt::NoButton, Qt::LeftButton);
        QTest::qWait(100);
        QCOMPARE(state->board.ScrollX, 0);
        QCOMPARE(scrolled.count(), 0);
        sendMouse(QEvent::MouseButtonRelease, {2, 300}, Qt::LeftButton, Qt::NoButton);
    }

    void coordinatesFollowThePointer()
    {
        // With OriginY 0 the labels show board y −20000 as 2.000 mm: the displayed y runs opposite
        // to board y, and 10000 units make 1 mm.
        state->board.OriginY = 0;
        const QPointF at = view->boardToClient({10000, -20000});
        sendMouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        QCOMPARE(view->coordinateDisplay()->findChild<QLabel *>("L_XPos")->text(), QString("1.000 mm"));
        QCOMPARE(view->coordinateDisplay()->findChild<QLabel *>("L_YPos")->text(), QString("2.000 mm"));
    }

    void halfGridNeverReachesTheStoredGrid()
    {
        bool offered = true;  // a drawing mode
        // The callback decides whether SHIFT may halve the grid; setting offered to false later
        // switches to Standard mode without a new callback.
        view->setHalfGridOffered([&offered] { return offered; });
        QSignalSpy changed(view.get(), &BoardView::halfGridChanged);
        sendKey(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
        // 12700 units halve to 6350; only the effective grid changes.
        QCOMPARE(view->effectiveGrid(), 6350.0);
        QCOMPARE(state->board.Grid, 12700.0);  // what a tab switch or saving would store
        sendKey(QEvent::KeyPress, Qt::Key_Control, Qt::ShiftModifier);
        QCOMPARE(view->effectiveGrid(), 12700.0);  // CTRL+SHIFT: no halving
        sendKey(QEvent::KeyRelease, Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(view->effectiveGrid(), 6350.0);
        // The release of SHIFT went elsewhere (a menu): the next event without SHIFT ends it.
        sendMouse(QEvent::MouseMove, {100, 100}, Qt::NoButton, Qt::NoButton);
        QCOMPARE(view->effectiveGrid(), 12700.0);
        sendKey(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
        QEvent deactivate(QEvent::ApplicationDeactivate);
        // Losing the application's activation ends the half grid just as a release of SHIFT would.
        QApplication::sendEvent(qApp, &deactivate);
        QCOMPARE(view->effectiveGrid(), 12700.0);
        // Six changes: SHIFT press, CTRL press, CTRL release, the move without SHIFT, the second
        // SHIFT press and the deactivation.
        QCOMPARE(changed.count(), 6);
        offered = false;  // Standard mode
        sendKey(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
        QCOMPARE(view->effectiveGrid(), 12700.0);
    }

    void gridKeysAndMenu()
    {
        QWidget window;
        // The grid menu and its button have the plain window as parent, so they are freed with it.
        GridMenu grid(*view, *project, *state, &window);
        QToolButton *button = grid.createButton(&window);
        QSignalSpy changed(&grid, &GridMenu::gridChanged);
        // Key 3 selects 6350 units, shown as 0.635 mm; handleKey reports the key as handled even
        // when that grid is already set.
        QVERIFY(grid.handleKey(Qt::Key_3, Qt::NoModifier));
        QCOMPARE(state->board.Grid, 6350.0);
        QCOMPARE(button->text().trimmed(), QString("0.635 mm"));
        QVERIFY(grid.handleKey(Qt::Key_3, Qt::NoModifier));
        QCOMPARE(changed.count(), 1);  // the same grid again does nothing
        view->setHalfGridOffered([] { return true; });
        sendKey(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
        // While SHIFT is held the button shows the halved 0.3175 mm; the release restores 0.635 mm
        // and the stored grid never changes.
        QCOMPARE(button->text().trimmed(), QString("0.3175 mm"));
        sendKey(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(button->text().trimmed(), QString("0.635 mm"));
        QCOMPARE(state->board.Grid, 6350.0);

        // aboutToShow is emitted by hand to run what the menu does before it opens: set the check
        // marks and show or hide RemoveGrid.
        emit grid.menu()->aboutToShow();
        QStringList checked;
        for (QAction *a : grid.menu()->actions())
            if (a->isChecked() && a->data().isValid()) checked << a->text();
        QCOMPARE(checked, QStringList{"&5  0.635 mm (25 mil)\t3"});  // the fifth entry; key 3 selects it too
        QVERIFY(!grid.menu()->findChild<QMenu *>("RemoveGrid")->menuAction()->isVisible());

        // 0.7 mm and 300 µm are added; 0.70 mm equals 0.7 mm, so it selects that grid (7000 units)
        // instead of becoming a third entry.
        grid.addUserGrid(*EncodeGridCode("0.7", GridUnit::Mm));
        grid.addUserGrid(*EncodeGridCode("300", GridUnit::Micrometre));
        grid.addUserGrid(*EncodeGridCode("0.70", GridUnit::Mm));  // same value: selected, not added
        QCOMPARE(grid.userGrids().size(), size_t(2));
        // Index 0 holds the 300 µm entry, decoded as 0.3, although 0.7 mm was added first.
        QCOMPARE(*DecodeGridCode(grid.userGrids()[0]), 0.3);
        QCOMPARE(state->board.Grid, 7000.0);
        emit grid.menu()->aboutToShow();
        QVERIFY(grid.menu()->findChild<QMenu *>("RemoveGrid")->menuAction()->isVisible());
        // Removing index 0 twice empties the list, which hides the RemoveGrid submenu again.
        grid.removeUserGrid(0);
        grid.removeUserGrid(0);
        QVERIFY(!grid.menu()->findChild<QMenu *>("RemoveGrid")->menuAction()->isVisible());
    }

    void undoWaitsWhileBlockedButAlwaysDropsOverlays()
    {
        // One recorded step, so exactly one undo is possible.
        RecordUndoStep(*project, *state);
        UndoActions undo(*project, *state, view.get());
        int overlaysDropped = 0;
        bool drawing = true;
        undo.setBeforeRestore([&] { ++overlaysDropped; });
        undo.setBlocked([&] { return drawing; });
        // Blocked while drawing: the step stays, but the before-restore callback still runs.
        undo.undo();
        QVERIFY(CanUndo(*project));
        drawing = false;
        undo.undo();
        QVERIFY(!CanUndo(*project));
        // One call from each undo, blocked or not.
        QCOMPARE(overlaysDropped, 2);
    }

    void gridDialogRefusesOutOfRangeValues_data()
    {
        QTest::addColumn<QString>("text");
        // Unit index: 0 mm, 1 µm, 2 mil.
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("problem");
        // The range is 0.001 to 10 mm in every unit: 393.7 mil is about 10 mm, and 0.04 mil is
        // about 1.016 µm, just above the 1 µm floor.
        QTest::newRow("0.0005 mm") << "0.0005" << 0 << "The grid must be at least 0.001 mm.";
        QTest::newRow("20 mm") << "20" << 0 << "The grid must not exceed 10 mm.";
        QTest::newRow("0.5 µm") << "0.5" << 1 << "The grid must be at least 1 µm.";
        QTest::newRow("400 mil") << "400" << 2 << "The grid must not exceed 393.7 mil.";
        const QString notANumber = "The value is not a valid number: at most six digits 0 to 9 and one decimal separator.";
        QTest::newRow("empty") << "" << 0 << notANumber;
        QTest::newRow(",12345x") << ",12345x" << 0 << notANumber;
        // Digits outside 0 to 9, such as Arabic-Indic ones, are refused.
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0661\u0662") << 0 << notANumber;
        // An empty problem means accepted: six digits are allowed, and 10000 µm lies on the 10 mm
        // limit.
        QTest::newRow(".123456 mm, all six digits") << ".123456" << 0 << "";
        QTest::newRow("10000 µm") << "10000" << 1 << "";
        QTest::newRow("0.04 mil") << "0.04" << 2 << "";
    }
    void gridDialogRefusesOutOfRangeValues()
    {
        QFETCH(QString, text);
        QFETCH(int, unit);
        QFETCH(QString, problem);
        // LanguageIndex 1 gives the English messages compared here; 0 is set back afterwards.
        LanguageIndex = 1;
        GridDialog d;
        d.findChild<QLineEdit *>("E_Raster")->setText(text);
        d.findChild<QComboBox *>("CB_Einheit")->setCurrentIndex(unit);
        QCOMPARE(d.problem(), problem);
        LanguageIndex = 0;
    }

    void gridDialogKeepsToDigitsAndOneSeparator()
    {
        GridDialog d;
        auto *e = d.findChild<QLineEdit *>("E_Raster");
        e->setFocus();
        // Letters are dropped, the comma is taken as the separator and shown as a point, the
        // second separator is dropped, and input stops after six digits: 1, 2, 5, 4, 1, 2 give
        // 12.5412.
        QTest::keyClicks(e, "1a2,5.4x1234567");
        QCOMPARE(e->text(), QString("12.5412"));
    }

    void gridDialogsAskForTheGridHelpPage()
    {
        int asked = -1;
        // The handler records the topic instead of opening help; it is cleared at the end so later
        // cases see no handler.
        setHelpHandler([&asked](int topic) { asked = topic; });
        GridDialog d;
        QTest::mouseClick(d.findChild<QPushButton *>("B_Help"), Qt::LeftButton);
        QCOMPARE(asked, 7);
        // Both grid dialogs ask for help topic 7.
        GridHotkeyDialog h(kDefaultGridHotkeys, false);
        asked = -1;
        QTest::mouseClick(h.findChild<QPushButton *>("B_Help"), Qt::LeftButton);
        QCOMPARE(asked, 7);
        setHelpHandler({});
    }

    void everyViewTextHasThreeLanguages()
    {
        // Each text in kViewTexts needs a non-null, non-empty German, English and French string.
        for (const Text3 *t : kViewTexts) {
            QVERIFY(t->de && *t->de);
            QVERIFY(t->en && *t->en);
            QVERIFY(t->fr && *t->fr);
        }
    }
};

QTEST_MAIN(BoardViewTest)
#include "BoardView_test.moc"
