/*
 * Drives the properties panel against a real EditController on a one-board project, without the
 * main window. Each test adds selected objects, calls open() to build and show the panel, then
 * types into fields or clicks buttons and checks the board objects, the undo stack and the shown
 * texts. The message hook collects every question and returns the answer the test set, so
 * confirmations run unattended. init rebuilds the project, the state and the controller before
 * each test, and cleanup destroys the panel before the controller it was built on.
 */
#include "../FakeToolHost.h"
#include "base/Language.h"
#include "editing/EditController.h"
#include "editing/ui/EigenschaftenDlg.h"
#include "model/BoardList.h"
#include "model/StrokeFont.h"
#include "model/Undo.h"
#include "view/ui/ValueSpinEdit.h"
#include "WidgetSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace tracora;
using test::child;
using test::typeInto;

class EigenschaftenDlgTest : public QObject {
    Q_OBJECT

    Project p;
    // Shared by the board setup, the controller and the panel; tests change its unit and inner
    // layer count directly.
    EditingState s;
    test::FakeHost host;
    std::unique_ptr<EditController> controller;
    std::unique_ptr<TEigenschaftenDlg> panel;
    QStringList questions;
    // Returned by the message hook; init resets it to Ok.
    QMessageBox::StandardButton answer = QMessageBox::Ok;

    Board &board() { return *p.active(); }
    // Every added object is selected, because the panel shows the selection.
    ObjectId add(TObjekt o)
    {
        o.Selected = 1;
        return board().add(std::move(o)).Id;
    }
    ObjectId track(int32_t width, int layer = C1)
    {
        TObjekt o = NewObject();
        InitTrack(o, width, layer);
        // A bent track with legs of 30000 and 40000 units, 7.000 mm in all at 10000 units per
        // millimetre.
        o.Points = {{0, 0}, {30000, 0}, {30000, -40000}};
        return add(std::move(o));
    }
    ObjectId pad(int layer = C1)
    {
        TObjekt o = NewObject();
        InitPad(o, {100000, -100000}, layer, 1, 9000, 3000);
        return add(std::move(o));
    }
    QWidget *shownPage() { return child<QStackedWidget>(*panel, "Pages")->currentWidget(); }
    QString label(const char *name) { return child<QLabel>(*panel, name)->text(); }
    ValueSpinEdit *field(const char *name) { return child<ValueSpinEdit>(*panel, name); }
    // Builds a new panel on each call; refreshNow fills the fields before the test reads them.
    void open()
    {
        panel = std::make_unique<TEigenschaftenDlg>(p, s, *controller);
        panel->message = [this](QMessageBox::Icon, const QString &, const QString &text, QMessageBox::StandardButtons) {
            questions << text;
            return answer;
        };
        panel->show();
        panel->refreshNow();
    }

private slots:
    void init()
    {
        LanguageIndex = 1;
        // The C locale fixes the decimal point in shown numbers such as 0.50; cleanup restores the
        // system locale.
        QLocale::setDefault(QLocale::c());
        p = Project{};
        s = EditingState{};
        // A 1600000 × 1000000 board is 160 × 100 mm, which the board page shows as 160.00 and
        // 160.000 cm².
        AddBoard(p, s, QStringLiteral("B"), 1600000, 1000000);
        controller = std::make_unique<EditController>(p, s, host);
        questions.clear();
        answer = QMessageBox::Ok;
    }
    void cleanup()
    {
        // The panel was built on *controller, so it is reset first.
        panel.reset();
        controller.reset();
        LanguageIndex = 0;
        QLocale::setDefault(QLocale::system());
    }

    void differingWidthsAreEmptyAndOneTypedWidthSetsBoth()
    {
        const ObjectId a = track(2500), b = track(4000);
        open();
        QCOMPARE(shownPage()->objectName(), QStringLiteral("P_Track"));
        // Widths of 0.25 and 0.40 mm differ, so the shared width field shows empty.
        QCOMPARE(label("L_Typ"), QStringLiteral("2; Tracks"));
        QVERIFY(!child<QWidget>(*panel, "P_Multi")->isVisible());
        QVERIFY(field("SE_Breite1")->text().isEmpty());
        QVERIFY(!child<QLabel>(*panel, "L_Laenge")->isVisible());  // several tracks: no length
        const uint64_t revision = board().revision();
        panel->refreshNow();
        QCOMPARE(board().revision(), revision);  // filling the page applies nothing

        typeInto(field("SE_Breite1"), "");  // left empty: nothing changes
        // Closes the typing session, so any change becomes one undo step.
        controller->finishFieldSession();
        QCOMPARE(board().undo.size(), size_t(0));
        QCOMPARE(board().find(a)->ParamA, 2500);

        // "0,5" written with a comma still reads as 0.5 mm, which stores 5000 units on both
        // tracks.
        typeInto(field("SE_Breite1"), "0,5");
        controller->finishFieldSession();
        QCOMPARE(board().find(a)->ParamA, 5000);
        QCOMPARE(board().find(b)->ParamA, 5000);
        QCOMPARE(board().undo.size(), size_t(1));
        QCOMPARE(field("SE_Breite1")->text(), QStringLiteral("0.50"));

        // A width typed into the emptied field applies even when it is the number the field
        // showed before.
        board().find(b)->ParamA = 4000;
        // With the widths differing again the field empties, and typing 0.5 must still count as a
        // change.
        panel->refreshNow();
        QVERIFY(field("SE_Breite1")->text().isEmpty());
        typeInto(field("SE_Breite1"), "0.5");
        controller->finishFieldSession();
        QCOMPARE(board().find(b)->ParamA, 5000);
        QCOMPARE(board().undo.size(), size_t(2));

        // One track: its length, nodes and current estimate.
        board().find(b)->Selected = 0;
        board().find(a)->ParamA = 10000;
        panel->refreshNow();
        QCOMPARE(label("L_Laenge"), QStringLiteral("7.000 mm"));
        QCOMPARE(label("L_KnotenAnz"), QStringLiteral("3"));
        QCOMPARE(label("L_IMax"), QStringLiteral("3.13 A"));
        child<QToolButton>(*panel, "SB_EndFlat")->click();
        // The flat end button sets Form 2 and adds its own undo step.
        QCOMPARE(board().find(a)->Form, uint8_t(2));
        QCOMPARE(board().undo.size(), size_t(3));

        // The unit follows the window's.
        s.unitMil = true;
        panel->setMil(true);
        // 1 mm is 39.37 mil, shown as 39.4, and the 7 mm length is 275.59 mil, shown as 275.6.
        QCOMPARE(field("SE_Breite1")->text(), QStringLiteral("39.4"));
        QCOMPARE(label("L_Laenge"), QStringLiteral("275.6 mil"));
    }

    void linesPerCategoryAndTheChosenPage()
    {
        pad();
        track(2500);
        TObjekt value = NewObject();
        InitText(value, {0, 0}, QStringLiteral("10k"), S1, 15000, 1, 1, false, false, 0);
        value.Form = 2;
        // With OptA 0 the value text is hidden, so it is left out of the lines below.
        value.OptA = 0;  // a hidden value text
        GenerateStrokes(value, false);
        add(value);
        open();
        auto *lines = child<QListWidget>(*panel, "LB1");
        // One line per category with its count; the page of the first category shows.
        QCOMPARE(lines->count(), 2);
        QCOMPARE(lines->item(0)->text(), QStringLiteral("1; Pad"));
        QCOMPARE(lines->item(1)->text(), QStringLiteral("1; Track"));
        QVERIFY(child<QWidget>(*panel, "P_Multi")->isVisible());
        QCOMPARE(shownPage()->objectName(), QStringLiteral("P_Pad"));
        // Choosing a line switches the page to that category.
        lines->setCurrentRow(1);
        QCOMPARE(shownPage()->objectName(), QStringLiteral("P_Track"));
        QCOMPARE(label("L_Typ"), QStringLiteral("1; Track"));

        // The visible value text is listed; nothing selected shows the board.
        board().objects.back()->OptA = 1;
        panel->refreshNow();
        QCOMPARE(lines->count(), 3);
        QCOMPARE(lines->item(1)->text(), QStringLiteral("1; Text"));
        for (auto &o : board().objects) o->Selected = 0;
        panel->refreshNow();
        // With nothing selected the panel shows the board page.
        QCOMPARE(shownPage()->objectName(), QStringLiteral("P_Board"));
        QCOMPARE(label("L_Typ"), QStringLiteral("Board"));
        QCOMPARE(field("SE_BoardX")->text(), QStringLiteral("160.00"));
        QCOMPARE(label("L_CM2"), QStringLiteral("160.000 cm²"));
    }

    void padPageSpokesAndSizes()
    {
        const ObjectId id = pad();
        TObjekt &o = *board().find(id);
        o.OptB = 1;
        // The start value repeats one byte four times, and so do the expected values below.
        o.ParamB = 0x01010101;
        // Turning the pad by 90 degrees changes which spoke each button stands for, so SB_TH3 is
        // the checked one.
        RotateAbout(o, o.X, o.Y, 90);
        open();
        QVERIFY(child<QWidget>(*panel, "Panel_TH")->isVisible());
        QCOMPARE(label("L_THWidth"), QStringLiteral("0.6 mm"));
        for (int k = 1; k <= 8; ++k) {
            const QByteArray name = "SB_TH" + QByteArray::number(k);
            QCOMPARE(child<QToolButton>(*panel, name.constData())->isChecked(), k == 3);
        }
        // The button at the top is spoke 7 of the turned pad, on every layer.
        child<QToolButton>(*panel, "SB_TH1")->click();
        QCOMPARE(uint32_t(board().find(id)->ParamB), 0x41414141u);
        QTest::mouseDClick(child<QLabel>(*panel, "Image2"), Qt::LeftButton);
        // Double-clicking the image gives 0xBE in every byte, the bitwise complement of the 0x41
        // set before.
        QCOMPARE(uint32_t(board().find(id)->ParamB), 0xBEBEBEBEu);

        // A diameter below the drill becomes the drill; the thermal pad keeps 0.1 mm clearance.
        typeInto(field("SE_Aussen"), "0.3");
        // The fields show twice the stored sizes: the drill SizeB 3000 shows as 0.60 mm, and 0.3
        // typed for the outer size is raised to it, storing SizeA 3000.
        QCOMPARE(board().find(id)->SizeA, 3000.f);
        QCOMPARE(field("SE_Aussen")->text(), QStringLiteral("0.60"));
        // X 100000 shows as 10.000 mm, and typing 12.5 stores 125000.
        QCOMPARE(field("SE_LA_X")->text(), QStringLiteral("10.000"));
        typeInto(field("SE_LA_X"), "12.5");
        QCOMPARE(board().find(id)->X, 125000.f);

        // The form menu and the favourites set every selected pad.
        QMenu *forms = child<QToolButton>(*panel, "SB_LAForm")->menu();
        // The third menu entry sets Form 3.
        forms->actions()[2]->trigger();
        QCOMPARE(board().find(id)->Form, uint8_t(3));
        std::vector<Favourite> favourites{{20000, 10000}};
        panel->setFavourites(&favourites, nullptr);
        QMenu *menu = child<QToolButton>(*panel, "SB_LoetaugenContainer")->menu();
        // The favourites menu is filled on aboutToShow, so the signal is emitted by hand before
        // its actions are read.
        emit menu->aboutToShow();
        QCOMPARE(menu->actions().size(), 1);
        menu->actions()[0]->trigger();
        // The favourite {20000, 10000} is stored halved, as SizeA 10000 and SizeB 5000, and the
        // inner field shows 1.00 mm.
        QCOMPARE(board().find(id)->SizeA, 10000.f);
        QCOMPARE(board().find(id)->SizeB, 5000.f);
        QCOMPARE(field("SE_Innen")->text(), QStringLiteral("1.00"));

        // A pad on the silkscreen: no via or thermal switch.
        board().find(id)->Selected = 0;
        // The new pad on S1 is now the only selected object.
        pad(S1);
        panel->refreshNow();
        QVERIFY(!child<QCheckBox>(*panel, "CB_Via")->isEnabled());
        QVERIFY(!child<QWidget>(*panel, "Panel_TH")->isVisible());
    }

    void ringAndTextPages()
    {
        TObjekt r = NewObject();
        InitCircle(r, {200000, -200000}, C1, 12000, 8000);
        const ObjectId ring = add(r);
        open();
        QCOMPARE(shownPage()->objectName(), QStringLiteral("P_Ring"));
        typeInto(field("SE_StartWinkel"), "360");
        // Angles are stored in thousandths of a degree and wrap around: 360 becomes 0, and -1
        // becomes 359000.
        QCOMPARE(board().find(ring)->ParamB, 0);
        QCOMPARE(field("SE_StartWinkel")->text(), QStringLiteral("0.00"));
        typeInto(field("SE_StartWinkel"), "-1");
        QCOMPARE(board().find(ring)->ParamB, 359000);
        typeInto(field("SE_Breite3"), "5");
        QCOMPARE(board().find(ring)->SizeB, 0.f);

        board().find(ring)->Selected = 0;
        TObjekt t = NewObject();
        InitText(t, {50000, -50000}, QStringLiteral("AB"), S1, 20000, 1, 1, false, false, 0);
        GenerateStrokes(t, false);
        const ObjectId text = add(t);
        panel->refreshNow();
        QCOMPARE(shownPage()->objectName(), QStringLiteral("P_Text"));
        auto *edit = child<QLineEdit>(*panel, "E_Text");
        QCOMPARE(edit->maxLength(), 99);
        QVERIFY(!child<QCheckBox>(*panel, "CB_TextSperrflaeche")->isEnabled());
        // Thin strokes are marked.
        typeInto(field("SE_Hoehe"), "0.5");
        QVERIFY(label("L_Textstaerke").endsWith(QStringLiteral(" !")));
        // Key clicks append to the field and update the text object at once.
        QTest::keyClicks(edit, QStringLiteral("C"));
        QCOMPARE(board().find(text)->Text, QStringLiteral("ABC"));
    }

    void multilayerOffAsksAndUndoBringsTheObjectsBack()
    {
        // One inner layer, with a track on I1 left unselected so that the board page shows.
        s.board.InnerLayers = 1;
        const ObjectId inner = track(2000, I1);
        board().find(inner)->Selected = 0;
        open();
        QCOMPARE(shownPage()->objectName(), QStringLiteral("P_Board"));
        auto *box = child<QCheckBox>(*panel, "CB_InnerLayer");
        QVERIFY(box->isChecked());

        // Answering Cancel leaves the box checked and keeps the inner layer and the track.
        answer = QMessageBox::Cancel;
        box->click();
        QCOMPARE(questions.size(), 1);
        QVERIFY(box->isChecked());
        QVERIFY(board().find(inner));
        QCOMPARE(s.board.InnerLayers, uint8_t(1));

        answer = QMessageBox::Ok;
        // Answering Ok deletes the inner-layer objects and sets InnerLayers to 0 as one undo step,
        // which Undo reverses in full.
        box->click();
        QCOMPARE(questions.size(), 2);
        QVERIFY(!board().find(inner));
        QCOMPARE(s.board.InnerLayers, uint8_t(0));
        QCOMPARE(board().undo.size(), size_t(1));
        QVERIFY(Undo(p, s));
        QVERIFY(board().find(inner));
        QCOMPARE(s.board.InnerLayers, uint8_t(1));
    }
};

QTEST_MAIN(EigenschaftenDlgTest)
#include "EigenschaftenDlg_test.moc"
