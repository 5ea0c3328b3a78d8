// The footprint wizard: its fields, total, defaults, preview and sketch, and the run from the
// Extras menu to the pads placed on the board.
#include "base/Language.h"
#include "editing/Selection.h"
#include "editing/ui/BTWizardDlg.h"
#include "editing/ui/EditActions.h"
#include "shell/ui/MainWindow.h"
#include "view/ui/BoardView.h"
#include "view/ui/ObjectPreview.h"
#include "TestSupport.h"
#include "WidgetSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace tracora;
using test::child;
using test::typeInto;

class BTWizardDlgTest : public QObject {
    Q_OBJECT

    static QString total(TBTWizardDlg &d) { return child<QLabel>(d, "L_Total")->text(); }

private slots:
    // Every test starts in language 1, whose texts the comparisons expect; languagesOfTheDialog
    // switches it to other values.
    void init() { LanguageIndex = 1; }

    void startsWithASingleRowOfRoundPads()
    {
        TBTWizardDlg d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Footprint-Wizard"));
        auto *type = child<QComboBox>(d, "CB_Typ");
        QCOMPARE(type->count(), 5);
        QCOMPARE(type->currentText(), QStringLiteral("Single row (SIP)"));
        QCOMPARE(type->itemText(4), QStringLiteral("Dual circular"));
        QVERIFY(child<QToolButton>(d, "SB_Rund")->isChecked());
        QVERIFY(!child<QToolButton>(d, "SB_SMD")->isChecked());
        // Eight pads for the default single row: 8 columns times 1 row, matching the SE_HAnz and
        // SE_VAnz values below.
        QCOMPARE(total(d), QStringLiteral("Total pads: 8"));
        QCOMPARE(child<QSpinBox>(d, "SE_HAnz")->value(), 8);
        QCOMPARE(child<QSpinBox>(d, "SE_VAnz")->value(), 1);
        // Lengths are in millimetres, so 2.54 is the 0.1 inch pitch.
        QCOMPARE(child<ValueSpinEdit>(d, "SE_D")->value(), 2.54);
        QCOMPARE(child<ValueSpinEdit>(d, "SE_Y")->value(), 2.54);
        QCOMPARE(child<ValueSpinEdit>(d, "SE_X")->value(), 2.54);
        QCOMPARE(child<ValueSpinEdit>(d, "SE_XPad")->value(), 1.6);
        QCOMPARE(child<ValueSpinEdit>(d, "SE_YPad")->value(), 0.8);
        QCOMPARE(child<ValueSpinEdit>(d, "SE_SMDX")->value(), 0.8);
        QCOMPARE(child<ValueSpinEdit>(d, "SE_SMDY")->value(), 1.6);
        // A single row uses neither the column count nor the distances.
        QVERIFY(!child<QSpinBox>(d, "SE_VAnz")->isEnabled());
        QVERIFY(!child<ValueSpinEdit>(d, "SE_Y")->isEnabled());
        QVERIFY(!child<ValueSpinEdit>(d, "SE_X")->isEnabled());
        QVERIFY(!child<ValueSpinEdit>(d, "SE_SMDX")->isEnabled());
        // The preview holds one object per pad, so its count follows the total.
        QCOMPARE(child<ObjectPreview>(d, "PB_Vorschau")->count(), size_t(8));
        QVERIFY(!child<QLabel>(d, "I_Skizze")->pixmap().isNull());
    }

    // The total, the fields in use, the sketch and the preview follow every change; Default
    // sets the chosen arrangement's values only.
    void arrangementsTotalsAndDefaults()
    {
        TBTWizardDlg d;
        auto *type = child<QComboBox>(d, "CB_Typ");
        auto *preview = child<ObjectPreview>(d, "PB_Vorschau");
        auto *sketch = child<QLabel>(d, "I_Skizze");
        const QImage sipSketch = sketch->pixmap().toImage();

        // Setting the index emits the combo's change signal, so the total, the enabled fields and
        // the sketch update with no further call.
        type->setCurrentIndex(WizardValues::Quad);
        QCOMPARE(total(d), QStringLiteral("Total pads: 18"));  // 2 × 8 + 2 × 1
        QVERIFY(child<QSpinBox>(d, "SE_VAnz")->isEnabled());
        QVERIFY(child<ValueSpinEdit>(d, "SE_X")->isEnabled());
        QVERIFY(sketch->pixmap().toImage() != sipSketch);
        QTest::mouseClick(child<QPushButton>(d, "B_Default"), Qt::LeftButton);
        // With the 2 × columns + 2 × rows rule, 32 means Default set both counts to 8; the SE_VAnz
        // step below confirms it: 2 × 8 + 2 × 3 = 22.
        QCOMPARE(total(d), QStringLiteral("Total pads: 32"));
        QCOMPARE(child<ValueSpinEdit>(d, "SE_Y")->value(), 25.4);
        QCOMPARE(child<ValueSpinEdit>(d, "SE_X")->value(), 25.4);
        QCOMPARE(preview->count(), size_t(32));

        child<QSpinBox>(d, "SE_VAnz")->setValue(3);
        QCOMPARE(total(d), QStringLiteral("Total pads: 22"));
        QCOMPARE(preview->count(), size_t(22));

        // The ring counts only SE_HAnz: 16 = 2 × 8, and the 3 left in SE_VAnz play no part.
        type->setCurrentIndex(WizardValues::DualCircle);
        QCOMPARE(total(d), QStringLiteral("Total pads: 16"));
        QVERIFY(!child<QSpinBox>(d, "SE_VAnz")->isEnabled());
        QVERIFY(child<ValueSpinEdit>(d, "SE_Y")->isEnabled());
        // A changed SE_Y shows that the Default press below resets it to 2.54.
        typeInto(child<ValueSpinEdit>(d, "SE_Y"), "5");
        QTest::mouseClick(child<QPushButton>(d, "B_Default"), Qt::LeftButton);
        QCOMPARE(total(d), QStringLiteral("Total pads: 32"));
        QCOMPARE(child<ValueSpinEdit>(d, "SE_D")->value(), 25.4);
        QCOMPARE(child<ValueSpinEdit>(d, "SE_Y")->value(), 2.54);
        QCOMPARE(child<ValueSpinEdit>(d, "SE_X")->value(), 25.4);   // not a ring's field: kept
        QCOMPARE(child<QSpinBox>(d, "SE_VAnz")->value(), 3);        // kept too

        // SMD pads: their two sizes are the fields in use.
        QTest::mouseClick(child<QToolButton>(d, "SB_SMD"), Qt::LeftButton);
        QVERIFY(child<ValueSpinEdit>(d, "SE_SMDX")->isEnabled());
        QVERIFY(!child<ValueSpinEdit>(d, "SE_XPad")->isEnabled());
        // pads() builds the objects from the current values, and the chosen pad kind applies to
        // all 32.
        const ObjectList pads = d.pads();
        QCOMPARE(pads.size(), size_t(32));
        for (const auto &p : pads) QCOMPARE(p->Kind, uint8_t(SMDPAD));
    }

    void fieldsKeepTheirRanges()
    {
        TBTWizardDlg d;
        // Each case types text into one field and gives the value that field holds afterwards:
        // input out of range is clamped to the field's bound, and a comma counts as a decimal
        // point.
        struct Case {
            const char *field, *typed;
            double kept;
        } cases[] = {
            {"SE_XPad", "0.01", 0.05}, {"SE_XPad", "120", 99.9},  {"SE_YPad", "-1", 0},     {"SE_YPad", "100", 99.9},
            {"SE_SMDX", "0", 0.05},    {"SE_SMDY", "100", 99.9},  {"SE_D", "600", 499.99},  {"SE_D", "123,45", 123.45},
            {"SE_Y", "100", 99.99},    {"SE_X", "250", 99.99},    {"SE_X", "-3", 0},
        };
        for (const Case &c : cases) {
            auto *f = child<ValueSpinEdit>(d, c.field);
            typeInto(f, c.typed);
            // A tolerance absorbs rounding of the typed decimal, and QVERIFY2 names the field that
            // failed.
            QVERIFY2(std::abs(f->value() - c.kept) < 1e-9, c.field);
        }
        for (const char *name : {"SE_HAnz", "SE_VAnz"}) {
            auto *s = child<QSpinBox>(d, name);
            QCOMPARE(s->minimum(), 1);
            QCOMPARE(s->maximum(), 99);
        }
        // In mil the same lengths show in the other unit.
        TBTWizardDlg::Setting s;
        s.mil = true;
        d.setSetting(s);
        auto *pitch = child<ValueSpinEdit>(d, "SE_D");
        typeInto(pitch, "100");
        // 100 mil is 2.54 mm, so the field's value stays in millimetres while its shown unit
        // changes, and values() reports that same number.
        QVERIFY(std::abs(pitch->value() - 2.54) < 1e-9);
        QCOMPARE(d.values().pitch, pitch->value());
    }

    void languagesOfTheDialog()
    {
        // The inner block destroys the first dialog before the language changes again and the
        // second dialog is built.
        LanguageIndex = 0;
        {
            TBTWizardDlg d;
            QCOMPARE(d.windowTitle(), QStringLiteral("Bauteilassistent"));
            QCOMPARE(child<QComboBox>(d, "CB_Typ")->itemText(2), QStringLiteral("Quadratisch (QUAD)"));
            QCOMPARE(child<QPushButton>(d, "B_Default")->text(), QStringLiteral("Vorgabe"));
        }
        LanguageIndex = 2;
        TBTWizardDlg d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Empreintes simplifiées"));
        QCOMPARE(child<QComboBox>(d, "CB_Typ")->itemText(3), QStringLiteral("Circulaire simple"));
        QCOMPARE(child<QPushButton>(d, "B_Default")->text(), QStringLiteral("Défaut"));
    }

    // Extras → the wizard: Cancel changes nothing (the clipboard neither); OK hands the pads
    // to Paste placement, and a click drops them as one undo step.
    void runFromTheMenuAndPlaceThePads()
    {
        test::ScopedDataDir dir;
        TForm1 w({});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        Board &b = *w.project().active();
        EditActions &edit = *w.edit();
        QAction *menu = w.findChild<QAction *>(QStringLiteral("BauteilAssistent1"));
        QVERIFY(menu);
        QCOMPARE(menu->text(), QStringLiteral("&Bauteil-Assistent..."));  // the window speaks German here
        // Starting in Track mode shows that opening the wizard leaves the drawing mode.
        edit.setMode(EditMode::Track);

        // trigger() opens the wizard modally and blocks, so each answer is queued on a zero timer
        // that fires inside the dialog's own event loop; Default is pressed so that Quad yields 32
        // pads.
        const auto answer = [](int arrangement, bool smd, bool ok) {
            QTimer::singleShot(0, [=] {
                auto *d = qobject_cast<TBTWizardDlg *>(QApplication::activeModalWidget());
                QVERIFY(d);
                child<QComboBox>(*d, "CB_Typ")->setCurrentIndex(arrangement);
                QTest::mouseClick(child<QPushButton>(*d, "B_Default"), Qt::LeftButton);
                QTest::mouseClick(child<QToolButton>(*d, smd ? "SB_SMD" : "SB_Rund"), Qt::LeftButton);
                if (ok) d->accept();
                else d->reject();
            });
        };
        answer(WizardValues::Quad, true, false);
        menu->trigger();
        // Track mode is left even when the wizard is cancelled.
        QCOMPARE(edit.controller().mode(), EditMode::Standard);  // the drawing mode was left
        QVERIFY(edit.controller().clipboard().empty());
        QVERIFY(b.objects.empty());

        // The placed pads take the active layer, which is checked as C2 below.
        w.state().board.ActiveLayer = C2;
        answer(WizardValues::Quad, true, true);
        menu->trigger();
        // OK does not touch the board yet: the 32 pads wait in the clipboard for a click.
        QCOMPARE(edit.controller().mode(), EditMode::PastePlacement);
        QCOMPARE(edit.controller().clipboard().objects.size(), size_t(32));
        QVERIFY(b.objects.empty());

        // A click at the view's centre drops the clipboard there, selects the new objects and
        // records the whole drop as one undo entry.
        test::clickCentre(w.boardView()->viewport());
        QCOMPARE(edit.controller().mode(), EditMode::Standard);
        QCOMPARE(b.objects.size(), size_t(32));
        QCOMPARE(SelectedCount(b), 32);
        QCOMPARE(b.undo.size(), size_t(1));
        for (const auto &o : b.objects) {
            QCOMPARE(o->Kind, uint8_t(SMDPAD));
            QCOMPARE(o->Layer, uint8_t(C2));
            // ComponentNo 0: the wizard places loose pads, not a component.
            QCOMPARE(o->ComponentNo, uint16_t(0));
        }
        // The square keeps its shape: its pads' centres average to its middle, half the square
        // right of and above the first pad (the left end of the lower row).
        double sx = 0, sy = 0;
        for (const auto &o : b.objects) sx += o->X / 32.0, sy += o->Y / 32.0;
        const TObjekt &first = *b.objects[0];
        // At 10000 units per millimetre, 88900 is half a row of 8 pads at 2.54 mm (7 × 2.54 / 2 =
        // 8.89 mm), and 127000 is half the 25.4 mm row distance; a tolerance of 1 unit covers
        // float sums.
        QVERIFY(std::abs(sx - (first.X + 88900)) < 1);
        QVERIFY(std::abs(sy - (first.Y + 127000)) < 1);
    }
};

QTEST_MAIN(BTWizardDlgTest)
#include "BTWizardDlg_test.moc"
