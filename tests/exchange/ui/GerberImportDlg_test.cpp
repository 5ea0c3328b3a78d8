// The import dialog and the import command: preview, drill format detection, validation, a
// new board "XGerber", and the current board replaced as one undo step.
#include "TestSupport.h"
#include "base/HelpRequest.h"
#include "base/Language.h"
#include "exchange/ui/GerberImportDlg.h"
#include "exchange/ui/ImportActions.h"
#include "model/BoardList.h"
#include "model/Undo.h"
#include "WidgetSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace tracora;
using test::child;
using test::typeInto;

namespace {

// Concatenates the TRACORA_TEST_DATA string literal with the subfolder at compile time, so every
// fixture path is absolute, and the expected text of E_C1 can be built the same way.
QString fixture(const QString &name) { return QStringLiteral(TRACORA_TEST_DATA "/import/kicad6-style/") + name; }

// Scripts the message boxes: fn records each shown text and answers with whatever `reply` holds at
// the moment of the call, so a test can change `reply` between steps. fn captures `this`, so an
// Answers must stay where it was made; a copy's fn would still write into the original.
struct Answers {
    QStringList texts;
    QMessageBox::StandardButton reply = QMessageBox::Ok;
    MessageFn fn = [this](QMessageBox::Icon, const QString &, const QString &text, QMessageBox::StandardButtons) {
        texts << text;
        return reply;
    };
};

// Returns the full path of the new file. QFile closes the file when `f` goes out of scope, so the
// bytes are on disk before the dialog opens the path. qFatal stops the whole run if the file
// cannot be created.
QString writeFile(const QTemporaryDir &dir, const char *name, const QByteArray &text)
{
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", name);
    f.write(text);
    return f.fileName();
}

// Fills both copper slots, the top silkscreen and the board edge, then the drill file in its
// chosen form, which drillFormatControls shows to detect the format without a message.
void loadSet(TGerberImport_Dlg &d)
{
    d.setSlotFile(SlotC1, fixture("blinky-F_Cu.gbr"));
    d.setSlotFile(SlotC2, fixture("blinky-B_Cu.gbr"));
    d.setSlotFile(SlotS1, fixture("blinky-F_SilkS.gbr"));
    d.setSlotFile(SlotO, fixture("blinky-Edge_Cuts.gbr"));
    d.setDrillFile(fixture("blinky.drl"), true);
}

}  // namespace

class GerberImportDlgTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test slot, so each test starts with language 1, which the
    // compared message and label texts depend on.
    void init() { LanguageIndex = 1; }

    void previewAndFields()
    {
        Answers a;
        TGerberImport_Dlg d(a.fn);
        // Before any file is loaded, the size reads "-" and the preview holds nothing.
        QCOMPARE(d.sizeText(), QString("Size: -"));
        QCOMPARE(d.previewObjects(), size_t(0));
        loadSet(d);
        // The board edge of 30 x 20 mm drawn with a 0.1 mm line.
        QCOMPARE(d.sizeText(), QString("Size: 30.1 x 20.1 mm"));
        QVERIFY(d.previewObjects() > 30);
        QCOMPARE(child<QLineEdit>(d, "E_C1")->text(), fixture("blinky-F_Cu.gbr"));
        // A file that gives nothing is shown grey.
        QTemporaryDir dir;
        d.setSlotFile(SlotS2, writeFile(dir, "empty.gbr", "%FSLAX24Y24*%\nM02*\n"));
        QCOMPARE(child<QLineEdit>(d, "E_S2")->palette().color(QPalette::Text), QColor(Qt::gray));
        // The grey colour belongs to the slot's own field: the loaded copper field keeps its
        // normal text colour.
        QVERIFY(child<QLineEdit>(d, "E_C1")->palette().color(QPalette::Text) != QColor(Qt::gray));
        // The slot's clear button empties its path again.
        child<QToolButton>(d, "X_S2")->click();
        QVERIFY(child<QLineEdit>(d, "E_S2")->text().isEmpty());
        // A click on the preview gives it the whole dialog; another click restores the dialog.
        d.show();
        QWidget *preview = child<QWidget>(d, "PB_Preview");
        QVERIFY(child<QLineEdit>(d, "E_C1")->isVisible());
        QTest::mouseClick(preview, Qt::LeftButton);
        QVERIFY(!child<QLineEdit>(d, "E_C1")->isVisible());
        QTest::mouseClick(preview, Qt::LeftButton);
        QVERIFY(child<QLineEdit>(d, "E_C1")->isVisible());
        d.hide();
        // Help topic 66.
        int asked = -1;
        // The handler captures the local `asked` by reference, so it is reset at the end; a later
        // help request must not write into this finished test's stack.
        setHelpHandler([&asked](int topic) { asked = topic; });
        child<QToolButton>(d, "B_Help")->click();
        QCOMPARE(asked, 66);
        setHelpHandler({});
    }

    void drillFormatControls()
    {
        Answers a;
        TGerberImport_Dlg d(a.fn);
        // Before any drill file: inch units and the "12,..." digit pattern.
        QVERIFY(child<QRadioButton>(d, "RB_Inch")->isChecked());
        QCOMPARE(child<QLabel>(d, "L_ZFormat")->text(), QString("12,..."));
        d.setDrillFile(fixture("blinky.drl"), true);  // chosen: detected quietly
        // blinky.drl is taken as millimetres with a decimal point, so both digit spin boxes are
        // disabled and the pattern shows "...,...".
        QVERIFY(child<QRadioButton>(d, "RB_MM")->isChecked());
        QCOMPARE(child<QComboBox>(d, "CB_Suppression")->currentIndex(), int(DrillZeros::Decimal));
        QVERIFY(!child<QSpinBox>(d, "SE_VK")->isEnabled());
        QVERIFY(!child<QSpinBox>(d, "SE_NK")->isEnabled());
        QCOMPARE(child<QLabel>(d, "L_ZFormat")->text(), QString("...,..."));
        // With leading zeros suppressed, SE_NK is enabled and only the digits after the point are
        // shown, as "...,3456".
        child<QComboBox>(d, "CB_Suppression")->setCurrentIndex(int(DrillZeros::Leading));
        QVERIFY(child<QSpinBox>(d, "SE_NK")->isEnabled());
        QCOMPARE(child<QLabel>(d, "L_ZFormat")->text(), QString("...,3456"));
        // Detection on loading shows no message.
        QVERIFY(a.texts.isEmpty());
        // The button says when it cannot decide.
        QTemporaryDir dir;
        // The coordinates X10Y01 and X100Y2 have no decimal point and different digit counts.
        // Loading still stays quiet; only the explicit button reports the failure.
        d.setDrillFile(writeFile(dir, "odd.drl", "M48\nT1C0.8\n%\nT1\nX10Y01\nX100Y2\n"), true);
        QVERIFY(a.texts.isEmpty());
        child<QPushButton>(d, "B_AutoSuppression")->click();
        QCOMPARE(a.texts, QStringList{"Cannot detect the zero suppression"});
    }

    void validation()
    {
        Answers a;
        TGerberImport_Dlg d(a.fn);
        // An empty dialog fails with exactly one message.
        QVERIFY(!d.validate());
        QCOMPARE(a.texts.size(), 1);
        QTemporaryDir dir;
        // A file that is not Gerber triggers a question: No rejects it, Yes accepts it anyway.
        d.setSlotFile(SlotC1, writeFile(dir, "notes.txt", "just text\n"));
        a.reply = QMessageBox::No;
        QVERIFY(!d.validate());
        QVERIFY(a.texts.last().contains("seems not to be a valid XGerber-file"));
        a.reply = QMessageBox::Yes;
        QVERIFY(d.validate());
        // A missing file is rejected even though `reply` is still Yes, so the question is not
        // offered for it.
        d.setSlotFile(SlotC1, dir.filePath("gone.gbr"));
        QVERIFY(!d.validate());
        QVERIFY(a.texts.last().endsWith("This file does not exist."));
    }

    void importIntoNewAndCurrentBoard()
    {
        Project p;
        EditingState s;
        AddBoard(p, s, "Board 1", 1600000, 1000000);
        Answers a;
        QWidget window;
        ColorTable colours;
        // ImportActions owns the dialog returned by dialog(). It is filled first, and then
        // runImport reads it.
        ImportActions actions(&window, p, s, colours, a.fn);
        loadSet(*actions.dialog());
        QSignalSpy added(&actions, &ImportActions::boardAdded);
        QVERIFY(actions.runImport());
        QCOMPARE(added.size(), 1);
        QCOMPARE(p.boards.size(), size_t(2));
        QCOMPARE(p.active()->name, QString("XGerber"));
        QVERIFY(p.modified);
        const size_t imported = p.active()->objects.size();
        QVERIFY2(imported > 20, qPrintable(QString::number(imported)));
        // In these units the 30.1 mm outline is 301000, and the stored width adds a further 100000
        // on top.
        QCOMPARE(s.board.Width, 300000 + 1000 + 100000);
        int vias = 0;
        // ThroughPad is summed as a 0/1 flag, so this counts the through pads among the imported
        // objects.
        for (const auto &o : p.active()->objects) vias += o->ThroughPad;
        QCOMPARE(vias, 3);

        // Into the current board: the question first; Cancel changes nothing.
        child<QRadioButton>(*actions.dialog(), "RB_CurrentBoard")->setChecked(true);
        // Emptying S1 makes the second import smaller than the first, so the replacement can be
        // told from the original.
        actions.dialog()->setSlotFile(SlotS1, {});
        a.reply = QMessageBox::Cancel;
        QVERIFY(!actions.runImport());
        QVERIFY(a.texts.last().startsWith("All elements on the current board will be deleted."));
        QCOMPARE(p.active()->objects.size(), imported);
        // Importing into a new board left no undo step, so the Cancel above must also have left
        // none.
        QVERIFY(!CanUndo(p));
        a.reply = QMessageBox::Ok;
        QVERIFY(actions.runImport());
        QVERIFY(p.active()->objects.size() < imported);  // without the silkscreen
        QVERIFY(CanUndo(p));
        // One Undo brings back the complete earlier object list and leaves nothing to undo: the
        // whole replacement was a single step.
        QVERIFY(Undo(p, s));
        QCOMPARE(p.active()->objects.size(), imported);
        QVERIFY(!CanUndo(p));
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(GerberImportDlgTest)
#include "GerberImportDlg_test.moc"
