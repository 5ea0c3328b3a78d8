#include "editing/ui/EditActions.h"
#include "editing/ui/UndoActions.h"
#include "model/Undo.h"
#include "shell/ui/MainWindow.h"
#include "view/ui/BoardView.h"
#include "view/ui/LayerBar.h"
#include "view/ui/ValueSpinEdit.h"
#include "view/ui/ViewActions.h"
#include "TestSupport.h"
#include "WidgetSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QtTest>

using namespace tracora;
using tracora::test::child;

// The keyboard of the main window and the tool panel's values of the selection, driven
// through the window as a user drives it.
class KeyboardTest : public QObject {
    Q_OBJECT

    struct Window {
        test::ScopedDataDir dir;
        TForm1 w{{}};
        Window()
        {
            w.show();
            w.activateWindow();
            if (!QTest::qWaitForWindowActive(&w)) qFatal("the window never became active");
            w.boardView()->setFocus();
        }
        BoardView *view() { return w.boardView(); }
        EditMode mode() { return w.edit()->controller().mode(); }
        void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(view(), Qt::Key(k), m); }
        void repeat(int k)
        {
            QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(view(), &e);
        }
        Board &board() { return *w.project().active(); }
        ObjectId track(int32_t width, bool selected = true)
        {
            TObjekt o = NewObject();
            InitTrack(o, width, C1);
            o.Points = {{100000, -100000}, {300000, -100000}};
            o.Selected = selected;
            return board().add(o).Id;
        }
        // What follows an edit of the board in the window.
        void changed()
        {
            board().touch();
            emit w.edit()->boardChanged();
        }
    };

    static bool looks(ValueSpinEdit *f, QColor text, QColor back)
    {
        return f->editTextColor() == text && f->editBKColor() == back;
    }

private slots:
    void layerKeysFollowTheBoardAndIgnoreRepeats()
    {
        Window t;
        EditingState &s = t.w.state();
        s.board.ActiveLayer = S1;
        t.key(Qt::Key_F8);
        QCOMPARE(s.board.ActiveLayer, int(C2));
        QVERIFY(child<QRadioButton>(t.w, "RB_K2")->isChecked());  // the layer buttons follow
        t.repeat(Qt::Key_F8);
        QCOMPARE(s.board.ActiveLayer, int(C2));
        s.board.ActiveLayer = S1;
        s.board.InnerLayers = 1;
        t.key(Qt::Key_F8);
        QCOMPARE(s.board.ActiveLayer, int(I1));
        s.board.ActiveLayer = S1;
        for (const int layer : {S2, O, S1}) {
            t.key(Qt::Key_F11);
            QCOMPARE(s.board.ActiveLayer, layer);
        }
        t.key(Qt::Key_F9);
        QCOMPARE(s.board.ActiveLayer, int(C1));
    }

    void modeLettersOnlyAloneAndValueFieldsTakeLettersUntilEnter()
    {
        Window t;
        // German keys: L Track, P Pad.
        t.key(Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(t.mode(), EditMode::Standard);
        t.key(Qt::Key_L, Qt::AltModifier);
        QCOMPARE(t.mode(), EditMode::Standard);
        t.repeat(Qt::Key_L);
        QCOMPARE(t.mode(), EditMode::Standard);
        t.key(Qt::Key_P);
        QCOMPARE(t.mode(), EditMode::Pad);

        // Pad mode with 1.0/1.0 mm: UP raises the diameter, RIGHT the drill, RIGHT again nothing.
        auto *diameter = child<ValueSpinEdit>(t.w, "SE_LA_Aussen");
        auto *drill = child<ValueSpinEdit>(t.w, "SE_LA_Innen");
        EditingState &s = t.w.state();
        s.padDiameter = s.padDrill = 10000;
        t.w.edit()->refreshFields();
        t.key(Qt::Key_Up);
        QCOMPARE(s.padDiameter, 10100);
        QCOMPARE(diameter->text(), QStringLiteral("1.01"));
        t.key(Qt::Key_Right);
        QCOMPARE(s.padDrill, 10100);
        QCOMPARE(drill->text(), QStringLiteral("1.01"));
        t.key(Qt::Key_Right);
        QCOMPARE(s.padDrill, 10100);
        QCOMPARE(s.defaultPadDiameter, 10100);

        // A value field has the keyboard: letters and digits go in, ENTER gives it back.
        diameter->edit()->setFocus();
        diameter->edit()->selectAll();
        QTest::keyClicks(diameter->edit(), QStringLiteral("L2"));
        QCOMPARE(t.mode(), EditMode::Pad);
        QCOMPARE(diameter->text(), QStringLiteral("L2"));
        QTest::keyClick(diameter->edit(), Qt::Key_Return);
        QVERIFY(t.view()->hasFocus());
        QCOMPARE(s.padDiameter, 10100);  // no number: the value stays
        diameter->edit()->setFocus();
        diameter->edit()->selectAll();
        QTest::keyClicks(diameter->edit(), QStringLiteral("2"));
        QTest::keyClick(diameter->edit(), Qt::Key_Return);
        QCOMPARE(s.padDiameter, 20000);
        t.key(Qt::Key_L);
        QCOMPARE(t.mode(), EditMode::Track);
        t.key(Qt::Key_Escape);
        QCOMPARE(t.mode(), EditMode::Standard);
    }

    void keyLabelsFollowTheKeysAndForgetThemWhenTheFocusGoes()
    {
        Window t;
        auto *shift = child<QLabel>(t.w, "L_Key_Shift");
        auto *shiftMeaning = child<QLabel>(t.w, "L_Key_Shift2");
        const QColor released = Qt::white;
        QCOMPARE(shift->palette().color(QPalette::Window), released);
        QTest::keyPress(t.view(), Qt::Key_Shift);
        QVERIFY(shift->palette().color(QPalette::Window) != released);
        QVERIFY(shiftMeaning->font().bold());
        QTest::keyPress(t.view(), Qt::Key_Control, Qt::ShiftModifier);
        QCOMPARE(shiftMeaning->text(), QStringLiteral("= Fang aus"));
        QTest::keyRelease(t.view(), Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(shiftMeaning->text(), QStringLiteral("= 1/2 Raster"));
        // The release of SHIFT goes to another program.
        QEvent away(QEvent::ApplicationDeactivate);
        QApplication::sendEvent(qApp, &away);
        QCOMPARE(shift->palette().color(QPalette::Window), released);
        QVERIFY(!shiftMeaning->font().bold());
        QVERIFY(!t.view()->halfGridActive());
    }

    void toolPanelShowsTheSelectionAndEditsItInOneStep()
    {
        Window t;
        auto *width = child<ValueSpinEdit>(t.w, "SE_Breite");
        const QColor yellow = Qt::yellow, black = Qt::black, white = Qt::white, red = Qt::red, silver(192, 192, 192);
        QVERIFY(!width->isVisible());  // Standard mode, nothing selected
        const ObjectId a = t.track(5000), b = t.track(8000);
        t.changed();
        QVERIFY(width->isVisible());
        QVERIFY(looks(width, silver, red));  // two widths

        // Typing a width sets both tracks in one undo step.
        const size_t steps = t.board().undo.size();
        width->edit()->setFocus();
        width->edit()->selectAll();
        QTest::keyClicks(width->edit(), QStringLiteral("0,3"));
        QTest::keyClick(width->edit(), Qt::Key_Return);
        QCOMPARE(t.board().find(a)->ParamA, 3000);
        QCOMPARE(t.board().find(b)->ParamA, 3000);
        QVERIFY(looks(width, white, red));  // now one width
        QCOMPARE(width->text(), QStringLiteral("0.30"));
        // Typing again starts the next step; closing the first one must not upset the typing.
        width->edit()->setFocus();
        width->edit()->selectAll();
        QTest::keyClicks(width->edit(), QStringLiteral("0,45"));
        QTest::keyClick(width->edit(), Qt::Key_Return);
        QCOMPARE(t.board().find(a)->ParamA, 4500);
        t.key(Qt::Key_F8);  // anything else closes the field's session
        QCOMPARE(t.board().undo.size(), steps + 2);
        t.w.undoActions()->undo();
        QCOMPARE(t.w.state().defaultTrackWidth, 8000);  // the mode default stays
        t.w.undoActions()->undo();
        QCOMPARE(t.board().find(a)->ParamA, 5000);
        QCOMPARE(t.board().find(b)->ParamA, 8000);

        // A favourite goes to the selection as one step as well, and becomes the mode default.
        t.board().find(a)->Selected = t.board().find(b)->Selected = 1;
        t.changed();
        auto *favourites = child<QMenu>(t.w, "LinienPopup");
        emit favourites->aboutToShow();
        QAction *first = favourites->actions().value(0);
        QVERIFY(first && first->isCheckable());
        first->trigger();
        QCOMPARE(t.board().find(a)->ParamA, 1500);
        QCOMPARE(t.board().find(b)->ParamA, 1500);
        QCOMPARE(t.w.state().defaultTrackWidth, 1500);
        QCOMPARE(t.board().undo.size(), steps + 1);
        t.w.undoActions()->undo();
        QCOMPARE(t.board().find(b)->ParamA, 8000);
        t.board().find(a)->Selected = 1;
        t.changed();
        QCOMPARE(t.w.state().trackWidth, 5000);

        // Nothing selected: the field returns to the mode default in its own colours.
        for (const auto &o : t.board().objects) o->Selected = 0;
        t.changed();
        QVERIFY(looks(width, yellow, black));
        QCOMPARE(t.w.state().trackWidth, 1500);  // the favourite's
        QVERIFY(!width->isVisible());

        // The clearance of the selection shows in the plane panel and becomes the clearance for
        // new objects; when nothing is selected the user's own comes back.
        EditingState &s = t.w.state();
        s.board.ActiveLayer = C1;
        s.board.PlaneOn[0] = 1;
        t.w.viewActions()->layersChanged();
        auto *clearance = child<ValueSpinEdit>(t.w, "SE_FreistanzOffset");
        t.board().find(a)->Selected = 1;
        t.board().find(a)->Clearance = 2000;
        t.changed();
        QVERIFY(looks(clearance, white, red));
        QCOMPARE(s.defaultClearance, 2000);
        t.board().find(a)->Selected = 0;
        t.changed();
        QVERIFY(looks(clearance, yellow, black));
        QCOMPARE(s.defaultClearance, kDefaultClearance);

        // Connection mode sets the values but leaves the colours.
        t.w.edit()->setMode(EditMode::Connection);
        t.board().find(a)->Selected = 1;
        t.changed();
        QCOMPARE(s.trackWidth, 5000);
        QVERIFY(looks(width, yellow, black));
    }
};

QTEST_MAIN(KeyboardTest)
#include "Keyboard_test.moc"
