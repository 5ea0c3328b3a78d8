/*
 * Drives ValueSpinEdit with real mouse and key events and checks the text it shows, the value it
 * stores and the signals it sends. QTest runs init before and cleanup after each test function, so
 * every test starts from a fresh 80 × 60 field with range 0.05 to 99.99, step 0.01, two decimals
 * and value 1.23, unless it sets its own values. The drag helper presses on the wheel widget,
 * moves with the left button held and releases, and the coarse and fine drag tests go through it.
 * Further tests check DecimalSpinBox parsing, the shared SpinDragState and TMySpinEdit.
 */
#include "base/ui/DecimalSpinBox.h"
#include "view/ui/ValueSpinEdit.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace tracora;

namespace {

// Records the order of the owner-facing events.
struct EventLog : QObject {
    // Signal names in the order they arrive, so a test can check both which signals came and their
    // order.
    QStringList events;
    explicit EventLog(ValueSpinEdit &e)
    {
        // Lambdas with a context object need no Q_OBJECT macro, and the connections end when the
        // log is destroyed at the end of the test.
        connect(&e, &ValueSpinEdit::backup, this, [this] { events << "backup"; });
        connect(&e, &ValueSpinEdit::editChange, this, [this] { events << "change"; });
    }
};

}  // namespace

class ValueSpinEditTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    // Owned by window through Qt parenting, so cleanup's reset also deletes it.
    ValueSpinEdit *edit = nullptr;

    // Positive pixels move the pointer up, which the expected values treat as an increase; a
    // negative count drags down.
    void drag(int pixels, bool ctrl = false)
    {
        QWidget *w = edit->wheel();
        const QPoint start(5, 40);
        QTest::mousePress(w, Qt::LeftButton, {}, start);
        // QTest::mouseMove takes no buttons or modifiers, so the move is built by hand with the
        // left button held and, for ctrl, the Control modifier.
        QMouseEvent move(QEvent::MouseMove, QPointF(start.x(), start.y() - pixels), w->mapToGlobal(QPointF(start)),
                         Qt::NoButton, Qt::LeftButton, ctrl ? Qt::ControlModifier : Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(start.x(), start.y() - pixels));
    }

private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        edit = new ValueSpinEdit(window.get());
        edit->resize(80, 60);
        edit->setMin(0.05);
        edit->setMax(99.99);
        edit->setStep(0.01);
        edit->setNachkommaStellen(2);
        edit->setValue(1.23);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { window.reset(); }

    // Each row names an action and the text expected after it, starting from 1.23.
    void coarseClicksAndDrags_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("shown");
        QTest::newRow("left click") << "click" << "1.30";
        QTest::newRow("right click") << "right" << "1.20";
        QTest::newRow("CTRL click") << "ctrlclick" << "1.24";
        QTest::newRow("drag 8 px") << "drag8" << "1.30";
        QTest::newRow("drag 16 px at once") << "drag16" << "1.60";
        // The drag rows fit n = pixels / 8 moving n² steps of 0.1: 8 px gives 1.33 shown as 1.30,
        // 16 px gives 4 steps to 1.63 shown as 1.60, and −8 px gives 1.13 shown as 1.10.
        QTest::newRow("drag 8 px down") << "drag-8" << "1.10";  // 1.13 to a multiple of 0.1
        // Ctrl uses the fine step of 0.01, so 4 steps take 1.23 to 1.27.
        QTest::newRow("CTRL drag 16 px") << "ctrldrag16" << "1.27";
    }
    void coarseClicksAndDrags()
    {
        QFETCH(QString, action);
        QFETCH(QString, shown);
        QVERIFY(edit->isCoarse());
        EventLog log(*edit);
        if (action == "click") QTest::mouseClick(edit->wheel(), Qt::LeftButton);
        else if (action == "right") QTest::mouseClick(edit->wheel(), Qt::RightButton);
        else if (action == "ctrlclick") QTest::mouseClick(edit->wheel(), Qt::LeftButton, Qt::ControlModifier);
        else if (action == "ctrldrag16") drag(16, true);
        else drag(action.mid(4).toInt());
        QCOMPARE(edit->text(), shown);
        QCOMPARE(edit->value(), shown.toDouble());
        // Every action, click or drag, must give exactly one backup followed by one change.
        QCOMPARE(log.events, (QStringList{"backup", "change"}));
    }

    void fineFieldAcceleratesQuadratically()
    {
        // With step 0.25 the field is no longer coarse, so the drag counts in steps of 0.25: 25 ×
        // 0.25 = 6.25 on top of 10.
        edit->setStep(0.25);  // fine: a drag of 40 px (n = 5) moves 25 steps
        edit->setValue(10);
        QVERIFY(!edit->isCoarse());
        drag(40);
        QCOMPARE(edit->value(), 16.25);
    }

    void limitsClampEveryChange()
    {
        edit->setValue(99.95);
        // 99.95 plus 4 coarse steps would pass the maximum, so the value stops at 99.99.
        drag(16);
        QCOMPARE(edit->value(), 99.99);
        // setValue clamps too: 500 is shown as the maximum.
        edit->setValue(500);
        QCOMPARE(edit->text(), QString("99.99"));
        edit->setValue(0.06);
        // 0.06 minus a coarse step falls below the minimum, so the value stops at 0.05.
        QTest::mouseClick(edit->wheel(), Qt::RightButton);
        QCOMPARE(edit->value(), 0.05);
    }

    void typingWithCommaAndEnter()
    {
        EventLog log(*edit);
        QSignalSpy exits(edit, &ValueSpinEdit::editExit);
        edit->edit()->setFocus();
        edit->edit()->selectAll();
        // A comma is taken as the decimal separator, so "1,5" reads as 1.5.
        QTest::keyClicks(edit->edit(), "1,5");
        QCOMPARE(edit->value(), 1.23);  // not yet: typed text counts once the box is left
        QTest::keyClick(edit->edit(), Qt::Key_Return);
        // Return commits the text and takes the focus from the box, which also reformats it to two
        // decimals.
        QVERIFY(!edit->edit()->hasFocus());
        QCOMPARE(edit->text(), QString("1.50"));
        QCOMPARE(edit->value(), 1.5);
        QCOMPARE(log.events, (QStringList{"backup", "change"}));  // one backup for the session
        // Leaving the box sends editExit once per session.
        QCOMPARE(exits.count(), 1);
    }

    void enterBelongsToTheBoxNotToTheDialog()
    {
        QDialog dialog;
        auto *field = new ValueSpinEdit(&dialog);
        auto *ok = new QPushButton("OK", &dialog);
        // A default button would normally take Return; the field must take the key first so the
        // dialog stays open.
        ok->setDefault(true);
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        field->edit()->setFocus();
        field->edit()->selectAll();
        QTest::keyClicks(field->edit(), "4");
        QTest::keyClick(field->edit(), Qt::Key_Return);
        QCOMPARE(field->value(), 4.0);
        QCOMPARE(accepted.count(), 0);
    }

    void leavingWithTheSameValueIsNoChange()
    {
        QSignalSpy changes(edit, &ValueSpinEdit::editChange);
        edit->edit()->setFocus();
        edit->edit()->selectAll();
        // "1.230" parses to the stored 1.23, so committing it sends no editChange.
        QTest::keyClicks(edit->edit(), "1.230");
        QTest::keyClick(edit->edit(), Qt::Key_Return);
        QCOMPARE(edit->value(), 1.23);
        QCOMPARE(changes.count(), 0);
    }

    void spinBoxesTakeCommaAndPointAlike()
    {
        DecimalSpinBox box;
        box.setRange(0, 10);
        box.setDecimals(2);
        box.setSuffix(QStringLiteral(" mm"));
        auto *line = box.findChild<QLineEdit *>();
        // Comma and point both parse, and a trailing suffix in the text is stripped before
        // parsing.
        for (const auto &[typed, value] : {std::pair{"0,5", 0.5}, std::pair{"1.25", 1.25}, std::pair{"7,5 mm", 7.5}}) {
            line->setText(QString::fromLatin1(typed));
            box.interpretText();
            QCOMPARE(box.value(), value);
        }
        QString bad = QStringLiteral("1x");
        int pos = 0;
        // A letter after the digits makes the whole text invalid rather than partly acceptable.
        QCOMPARE(box.validate(bad, pos), QValidator::Invalid);
    }

    void textThatIsNoNumberKeepsTheValue()
    {
        QSignalSpy changes(edit, &ValueSpinEdit::editChange);
        edit->edit()->setFocus();
        edit->edit()->selectAll();
        // Text that does not parse is dropped on Return, the old value is shown again and no
        // change is sent.
        QTest::keyClicks(edit->edit(), "abc");
        QTest::keyClick(edit->edit(), Qt::Key_Return);
        QCOMPARE(edit->value(), 1.23);
        QCOMPARE(edit->text(), QString("1.23"));
        QCOMPARE(changes.count(), 0);
    }

    void emptyTextMeansNoValueButKeepsTheStoredOne()
    {
        // Empty text leaves the stored value as it is, and Return leaves the box empty instead of
        // refilling it.
        edit->setText(QString());
        QCOMPARE(edit->value(), 1.23);
        edit->edit()->setFocus();
        QTest::keyClick(edit->edit(), Qt::Key_Return);
        QCOMPARE(edit->text(), QString());
        QCOMPARE(edit->value(), 1.23);
    }

    void unitSwitchesAreLossless()
    {
        edit->setValue(99.99);
        // Mil mode converts the limits and the shown text by 0.0254 mm per mil and drops to one
        // decimal, while value() stays in mm: 99.99 / 0.0254 = 3936.61, shown as 3936.6.
        edit->setMil(true);
        QCOMPARE(edit->max(), 3936.0);
        QCOMPARE(edit->min(), 2.0);
        QCOMPARE(edit->nachkommaStellen(), 1);
        QCOMPARE(edit->text(), QString("3936.6"));
        QCOMPARE(edit->value(), 99.99);
        // Repeated switching must not wear down the limits, the step or the value through repeated
        // rounding.
        for (int i = 0; i < 25; ++i) {
            edit->setMil(false);
            edit->setMil(true);
        }
        edit->setMil(false);
        QCOMPARE(edit->max(), 99.99);
        QCOMPARE(edit->step(), 0.01);
        QCOMPARE(edit->nachkommaStellen(), 2);
        QCOMPARE(edit->value(), 99.99);
        QCOMPARE(edit->text(), QString("99.99"));
    }

    void milDisplayConvertsBothWays()
    {
        edit->setMitEinheit(true);
        edit->setMil(true);
        edit->setValue(2.54);
        QCOMPARE(edit->text(), QString("100.0"));
        // In mil mode a left click adds 0.5 mil to the shown number, and value() returns that
        // result converted back to mm.
        QTest::mouseClick(edit->wheel(), Qt::LeftButton);  // 1 decimal, Max 3936: coarse, 5 × 0.1 mil
        QCOMPARE(edit->text(), QString("100.5"));
        QVERIFY(qAbs(edit->value() - 100.5 * 0.0254) < 1e-12);
        // With setMitEinheit the field shows a unit label, found by its object name "Einheit".
        QCOMPARE(edit->findChild<QLabel *>("Einheit")->text(), QString("mil"));
    }

    void dragStateIsWindowWide()
    {
        // SpinDragState is one shared instance, so a press on any field is visible to the whole
        // window.
        QSignalSpy state(&SpinDragState::instance(), &SpinDragState::changed);
        QTest::mousePress(edit->wheel(), Qt::LeftButton);
        QVERIFY(SpinDragState::instance().running());
        QVERIFY(SpinDragState::instance().coarse());
        QTest::mouseRelease(edit->wheel(), Qt::LeftButton);
        QVERIFY(!SpinDragState::instance().running());
        // One changed signal for the press and one for the release.
        QCOMPARE(state.count(), 2);
    }

    void mySpinEditStepsClampsAndFilters()
    {
        TMySpinEdit spin(window.get());
        spin.setNachkommaStellen(1);
        spin.setMinValue(0.5);
        spin.setMaxValue(10);
        spin.setIncrement(0.5);
        spin.setValue(2);
        spin.show();
        spin.edit()->setFocus();
        // Up and Down move by the increment: 2 → 2.5, then two steps down → 1.5.
        QTest::keyClick(spin.edit(), Qt::Key_Up);
        QCOMPARE(spin.value(), 2.5);
        QTest::keyClick(spin.edit(), Qt::Key_Down);
        QTest::keyClick(spin.edit(), Qt::Key_Down);
        QCOMPARE(spin.value(), 1.5);
        spin.edit()->clear();
        // Characters that are not part of a number are dropped and the comma becomes a point.
        QTest::keyClicks(spin.edit(), "x3,7q");
        QCOMPARE(spin.edit()->text(), QString("3.7"));
        spin.setValue(50);
        QCOMPARE(spin.value(), 10.0);
        // In read-only mode the arrow keys leave the value unchanged.
        spin.setReadOnly(true);
        QTest::keyClick(spin.edit(), Qt::Key_Down);
        QCOMPARE(spin.value(), 10.0);
    }
};

QTEST_MAIN(ValueSpinEditTest)
#include "ValueSpinEdit_test.moc"
