// The component dialog in the main window: create, edit live, Cancel, several components,
// dissolve, and its command's enabling.
#include "editing/Selection.h"
#include "editing/ui/BezWertDlg.h"
#include "editing/ui/EditActions.h"
#include "editing/ui/ViewToolHost.h"
#include "model/Component.h"
#include "model/LayoutFile.h"
#include "model/StrokeFont.h"
#include "shell/ui/MainWindow.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace tracora;

namespace {

// Adds a selected pad on C2 at height -100000 that belongs to `component`, where 0 means none, and
// returns the object as the board stores it.
TObjekt &padAt(Board &b, float x, uint16_t component = 0)
{
    TObjekt o = NewObject();
    InitPad(o, {x, -100000}, C2, 1, 9000, 4000);
    o.ComponentNo = component;
    o.Selected = 1;
    return b.add(std::move(o));
}

// Adds a selected text of `component` with its role in Form; below, 1 is read back as the ID text
// and 2 as the value text.
TObjekt &labelOf(Board &b, uint16_t component, uint8_t role, const QString &text)
{
    TObjekt o = NewObject();
    InitText(o, {0, 0}, text, S1, 13000, 1, 1, false, false, 0);
    o.Form = role;
    o.ComponentNo = component;
    o.Selected = 1;
    GenerateStrokes(o, false);
    return b.add(std::move(o));
}

// Runs `body` on the component dialog once it shows.
void whenShown(std::function<void(TBezWertDlg &)> body)
{
    // The caller's next step opens the dialog modally and blocks, so a zero timer is used to run
    // body from within the dialog's event loop.
    QTimer::singleShot(0, [body] {
        auto *d = qobject_cast<TBezWertDlg *>(QApplication::activeModalWidget());
        QVERIFY(d);
        body(*d);
    });
}

// Finds a child by object name, or null when none matches.
template <class W> W *child(QWidget &d, const char *name) { return d.findChild<W *>(QLatin1String(name)); }

}  // namespace

class BezWertDlgTest : public QObject {
    Q_OBJECT

private slots:
    void createCancelThenOkAsOneUndoStep()
    {
        test::ScopedDataDir dir;
        TForm1 w({});
        QStringList asked;
        // Records every question and answers Ok, so the confirmation to create a component passes
        // without a real box.
        w.message = [&asked](QMessageBox::Icon, const QString &, const QString &text, QMessageBox::StandardButtons) {
            asked << text;
            return QMessageBox::Ok;
        };
        Board &b = *w.project().active();
        padAt(b, 100000);
        padAt(b, 200000);
        EditActions &edit = *w.edit();
        QAction *command = w.findChild<QAction *>(QStringLiteral("Bauteil1"));
        QVERIFY(command);
        // The command's enabling is computed when a context menu is prepared, so each check
        // follows prepareContextMenu; it needs Standard mode and a selection.
        edit.prepareContextMenu(ObjectId::None);
        QVERIFY(command->isEnabled());
        edit.setMode(EditMode::Connection);
        edit.prepareContextMenu(ObjectId::None);
        QVERIFY(!command->isEnabled());
        edit.setMode(EditMode::Standard);
        for (auto &o : b.objects) o->Selected = 0;
        edit.prepareContextMenu(ObjectId::None);
        QVERIFY(!command->isEnabled());
        for (auto &o : b.objects) o->Selected = 1;
        // Reselects both pads and refreshes the enabling before the command runs.
        edit.prepareContextMenu(ObjectId::None);

        // Create, then Cancel: the board as before, nothing to undo or redo.
        const QByteArray before = WriteLayout(w.project(), LayoutForm::SingleBoard);
        whenShown([&b](TBezWertDlg &d) {
            QVERIFY(child<QLineEdit>(d, "E_Bez")->text().isEmpty());
            QVERIFY(!child<QCheckBox>(d, "CB_Bez")->isChecked());
            QVERIFY(child<QPushButton>(d, "B_Aufloesen")->isEnabled());
            QVERIFY(!child<QWidget>(d, "SE_Rotation")->isEnabled());  // until CB_PickPlaceData
            // Opening the dialog already adds the ID and value texts, so Cancel has to remove them
            // again.
            QCOMPARE(b.objects.size(), size_t(4));  // the two new texts, hidden
            QVERIFY(IsHiddenText(*b.objects[2]) && IsHiddenText(*b.objects[3]));
            d.reject();
        });
        command->trigger();
        QCOMPARE(asked.value(0), QStringLiteral("Möchten Sie die aus den markierten Elementen ein Bauteil erstellen ?"));
        QCOMPARE(WriteLayout(w.project(), LayoutForm::SingleBoard), before);
        QVERIFY(b.undo.empty() && b.redo.empty());

        // Create, type the ID (live), show it, OK: one undo step.
        whenShown([&b](TBezWertDlg &d) {
            // Typing changes the board at once; only OK turns the whole session into one undo
            // step.
            QTest::keyClicks(child<QLineEdit>(d, "E_Bez"), QStringLiteral("R1"));
            TObjekt *id = ComponentIdText(b.objects, 1);
            QVERIFY(id);
            QCOMPARE(id->Text, QStringLiteral("R1"));  // before OK
            child<QCheckBox>(d, "CB_Bez")->click();
            child<QToolButton>(d, "SB_Expand")->click();
            child<QCheckBox>(d, "CB_PickPlaceData")->click();
            child<QPushButton>(d, "B_W270")->click();
            child<QPushButton>(d, "OKBtn")->click();
        });
        command->trigger();
        QCOMPARE(b.undo.size(), size_t(1));
        QCOMPARE(ComponentMembers(b.objects, 1).size(), size_t(4));
        const TObjekt *id = ComponentIdText(b.objects, 1);
        QCOMPARE(id->Text, QStringLiteral("R1"));
        QCOMPARE(id->OptA, uint8_t(1));
        QCOMPARE(id->Layer, uint8_t(S1));  // through pads on C2: the top side
        QCOMPARE(id->PlaceRotation, 270.0);
        QCOMPARE(id->UsePickPlace, uint8_t(1));
        // The visibility chosen here becomes the window's default for the next component: ID
        // shown, value hidden.
        QVERIFY(w.settings().bezSichtbarDefault && !w.settings().wertSichtbarDefault);

        // The double click path: the dialog shows the component; Cancel undoes a height change.
        const QByteArray made = WriteLayout(w.project(), LayoutForm::SingleBoard);
        // Because the dialog opens later, whenShown can be set after this call, and QTRY_VERIFY
        // waits until the body has run.
        edit.host().editComponent(b.objects[0]->Id);  // queued: the dialog opens after this
        bool shown = false;
        whenShown([&b, &shown](TBezWertDlg &d) {
            shown = true;
            QCOMPARE(child<QLineEdit>(d, "E_Bez")->text(), QStringLiteral("R1"));
            QVERIFY(child<QPushButton>(d, "B_Aufloesen")->isEnabled());
            QLineEdit *height = child<QLineEdit>(d, "SE_Texthoehe");
            QCOMPARE(height->text(), QStringLiteral("1.3"));
            height->clear();
            QTest::keyClicks(height, QStringLiteral("2"));
            // The height field shows 1.3; typing 2 stores SizeA 20000 at once, that is 10000 units
            // per millimetre, before Cancel.
            QCOMPARE(ComponentIdText(b.objects, 1)->SizeA, 20000.f);
            d.reject();
        });
        QTRY_VERIFY(shown);
        // Cancel restores the snapshot and adds no undo step.
        QCOMPARE(WriteLayout(w.project(), LayoutForm::SingleBoard), made);
        QCOMPARE(b.undo.size(), size_t(1));
    }

    void severalComponentsTakeTheTintedChangesAndDissolveTogether()
    {
        test::ScopedDataDir dir;
        TForm1 w({});
        w.message = [](QMessageBox::Icon, const QString &, const QString &, QMessageBox::StandardButtons) {
            return QMessageBox::Ok;
        };
        Board &b = *w.project().active();
        for (uint16_t n : {1, 2}) {
            // Components 1 and 2 each get a pad, 100000 units apart, an ID text and a value text.
            padAt(b, 100000.f * n, n);
            labelOf(b, n, 1, QStringLiteral("R%1").arg(n));
            labelOf(b, n, 2, QStringLiteral("1k"));
        }
        padAt(b, 500000, 3);  // a third one, not selected
        labelOf(b, 3, 1, QStringLiteral("R3"));
        labelOf(b, 3, 2, QStringLiteral("1k"));
        // Selects exactly components 1 and 2, leaving component 3 as the control that must not
        // change.
        for (auto &o : b.objects) o->Selected = o->ComponentNo != 3;
        TBezWertDlg &dialog = w.edit()->componentDialog();
        QStringList questions;
        // Replaces the dialog's yes/no question: each text is recorded and the answer is always
        // yes.
        dialog.setAsk([&questions](const QString &q, bool) {
            questions << q;
            return true;
        });
        whenShown([](TBezWertDlg &d) {
            QLineEdit *value = child<QLineEdit>(d, "E_Wert");
            value->clear();
            QTest::keyClicks(value, QStringLiteral("10k"));
            // An edited field takes this tint, which marks a change that goes to every selected
            // component; the untouched ID field keeps its normal colour.
            QCOMPARE(value->palette().color(QPalette::Base), QColor(166, 202, 240));
            QVERIFY(child<QLineEdit>(d, "E_Bez")->palette().color(QPalette::Base) != QColor(166, 202, 240));
            child<QPushButton>(d, "OKBtn")->click();
        });
        w.edit()->editComponent(b.objects[0]->Id);
        QCOMPARE(questions.value(0), QStringLiteral("Sollen die Änderungen für alle markierten Bauteile übernommen werden ?"));
        QCOMPARE(ComponentValueText(b.objects, 1)->Text, QStringLiteral("10k"));
        QCOMPARE(ComponentValueText(b.objects, 2)->Text, QStringLiteral("10k"));
        // Only tinted fields reach the other component, so its ID stays R2.
        QCOMPARE(ComponentIdText(b.objects, 2)->Text, QStringLiteral("R2"));  // untouched control
        QCOMPARE(ComponentValueText(b.objects, 3)->Text, QStringLiteral("1k"));  // not selected
        QCOMPARE(b.undo.size(), size_t(1));

        // Dissolving asks, then takes the other selected component along: one undo step.
        questions.clear();
        // The dissolve asks twice, and the hook answers yes both times.
        whenShown([](TBezWertDlg &d) { child<QPushButton>(d, "B_Aufloesen")->click(); });
        w.edit()->editComponent(b.objects[0]->Id);
        QCOMPARE(questions.size(), qsizetype(2));
        QVERIFY(questions[0].startsWith(QStringLiteral("Möchten Sie das Bauteil wirklich auflösen ?\r")));
        QCOMPARE(b.undo.size(), size_t(2));
        // Dissolving removes the four texts of components 1 and 2, while their pads stay with
        // ComponentNo 0 and gain group entries.
        QCOMPARE(b.objects.size(), size_t(5));  // two pads and component 3
        QCOMPARE(b.objects[0]->ComponentNo, uint16_t(0));
        QCOMPARE(b.objects[1]->ComponentNo, uint16_t(0));
        QVERIFY(!b.objects[0]->Groups.empty() && !b.objects[1]->Groups.empty());
        QCOMPARE(ComponentMembers(b.objects, 3).size(), size_t(3));
    }

    void placementSectionSpeaksEachLanguage()
    {
        const char *hide[] = {"Pick+ Place Daten ausblenden", "Hide Pick+ Place Data", "Cacher données Pick+ Place"};
        for (uint8_t language : {0, 1, 2}) {
            // Sets the language for one iteration; hide is indexed by the same number.
            test::ScopedLanguage lang(language);
            TBezWertDlg d;
            QToolButton *expand = child<QToolButton>(d, "SB_Expand");
            // The placement section starts collapsed; the expand button shows it and switches its
            // own text to the hide wording.
            QVERIFY(!child<QWidget>(d, "SE_Rotation")->isVisibleTo(&d));
            expand->click();
            QCOMPARE(expand->text(), QString::fromUtf8(hide[language]));
            QVERIFY(child<QWidget>(d, "SE_Rotation")->isVisibleTo(&d));
        }
    }
};

QTEST_MAIN(BezWertDlgTest)
#include "BezWertDlg_test.moc"
