/*
 * Drives the milling-outline command of the main window end to end, with the save prompt and
 * message boxes replaced by lambdas that record what they were asked. setUpBoard installs the
 * message hook and places one pad on layer C1. acceptDialog queues the answer to the modal
 * settings dialog before run() is called, so the dialog is filled in and confirmed while run()
 * waits on it. The single-file case checks the written plotter and job-list files and the panel
 * that shows, hides and thins the outlines. The separate-files case checks the order of the
 * prompt, the refused overwrite and the report of unwritable paths.
 */
#include "TestSupport.h"
#include "automation/Texts.h"
#include "automation/ui/OutlinePanel.h"
#include "automation/ui/UmrissDlg.h"
#include "base/Language.h"
#include "model/BoardList.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/MillingActions.h"
#include "view/ui/BoardRenderer.h"
#include "WidgetSupport.h"

#include <QCheckBox>
#include <QDir>
#include "view/ui/ValueSpinEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace tracora;
using test::child;
using test::typeInto;

namespace {


// Every message text the window shows goes into texts, and every message box is answered with
// reply.
struct Answers {
    QStringList texts;
    QMessageBox::StandardButton reply = QMessageBox::Ok;
};

// Answers the dialog once it is open: the settings `set` makes, then OK.
void acceptDialog(TUmrissDlg *d, std::function<void(TUmrissDlg &)> set)
{
    // A zero-delay timer fires only once an event loop runs, which here is the loop of the dialog
    // opened inside run(). Without the timer, the dialog would not yet be open.
    QTimer::singleShot(0, d, [d, set] {
        set(*d);
        auto *ok = d->findChild<QPushButton *>(QStringLiteral("B_OK"));
        // On failure, QVERIFY returns only from this lambda; the test is still marked failed.
        QVERIFY(ok && ok->isEnabled());
        ok->click();
    });
}

}  // namespace

class MillingActionsTest : public QObject {
    Q_OBJECT

    void setUpBoard(TForm1 &w, Answers &a)
    {
        // The window calls this hook instead of opening a message box, so the test needs no user.
        w.message = [&a](QMessageBox::Icon, const QString &, const QString &text, QMessageBox::StandardButtons) {
            a.texts << text;
            return a.reply;
        };
        TObjekt pad = NewObject();
        InitPad(pad, {200000, -500000}, C1, 1, 8000, 4000);
        w.project().active()->add(pad);
    }

private slots:
    // The window reads the language when it starts.
    void initTestCase() { qputenv("TRACORA_LANGUAGE", "1"); }

    // One file: computed first, then named; the outlines stay on the board in the cutter's
    // width or as hairlines until they are deleted.
    void singleFileRunWritesAndShowsTheOutlines()
    {
        test::ScopedDataDir dir;
        TForm1 w({});
        Answers a;
        setUpBoard(w, a);
        MillingActions &m = *w.milling();
        QStringList asked;
        const QString target = dir.file(QStringLiteral("job.plt"));
        m.askSaveFile = [&](const QString &suggested) {
            // Asked after the computation: the outlines are already there.
            asked << suggested;
            // QVERIFY needs a void function, and the enclosing lambda returns a QString, so the
            // check runs in an immediately invoked lambda.
            [&] { QVERIFY(m.outlines() && !m.outlines()->empty()); }();
            return target;
        };
        acceptDialog(m.dialog(), [](TUmrissDlg &d) {
            typeInto(child<ValueSpinEdit>(d, "SE_Breite"), "0.2");
            child<QCheckBox>(d, "CB_JobListe")->setChecked(true);
        });
        m.run();
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0].endsWith(QStringLiteral(".plt")));
        const QByteArray plt = test::readFile(target);
        QVERIFY(plt.startsWith("IN;\r\nPT0;\r\nPU;\r\nSP2;\r\n"));
        QVERIFY(test::readFile(dir.file(QStringLiteral("job_joblist.txt"))).startsWith("Pen 2\tTop\t"));
        QVERIFY(a.texts.isEmpty());

        // The pad of 0.8 mm radius: one outline of 16 vertices, drawn 0.2 mm wide.
        QVERIFY(m.panel()->isVisibleTo(&w));
        DrawContext ctx = w.renderer()->context();
        QVERIFY(ctx.millingOutlines);
        QCOMPARE(ctx.millingOutlines->size(), size_t(1));
        QCOMPARE(ctx.millingOutlines->front().size(), size_t(16));
        // The 0.2 typed into SE_Breite becomes 2000.0, so the renderer's width is in units of
        // 10000 per millimetre.
        QCOMPARE(ctx.millingWidth, 2000.0);
        // The hairline button toggles: the first click sets the width to 0, and the second
        // restores 2000.
        child<QToolButton>(*m.panel(), "SB_UmrissHaarlinie")->click();
        QCOMPARE(w.renderer()->context().millingWidth, 0.0);
        child<QToolButton>(*m.panel(), "SB_UmrissHaarlinie")->click();
        QCOMPARE(w.renderer()->context().millingWidth, 2000.0);
        child<QToolButton>(*m.panel(), "SB_UmrisseEntfernen")->click();
        QVERIFY(!w.renderer()->context().millingOutlines);
        QVERIFY(!m.panel()->isVisibleTo(&w));
        // Deleting the outlines leaves the board objects alone, so only the pad remains.
        QCOMPARE(w.project().active()->objects.size(), size_t(1));
    }

    // Separate files: the base name first (Cancel computes nothing); a refused overwrite
    // skips that file only; a file that cannot be written is named.
    void separateFilesAskFirstAndOverwriteOnlyWhenAllowed()
    {
        test::ScopedDataDir dir;
        TForm1 w({});
        Answers a;
        setUpBoard(w, a);
        // A plane on C1 is switched on and stored in the project, so run() sees it and warns that
        // it is ignored.
        w.state().board.PlaneOn[C1 - 1] = 1;
        StoreBoardState(w.project(), w.state());
        MillingActions &m = *w.milling();
        const auto separate = [](TUmrissDlg &d) {
            child<QCheckBox>(d, "CB_GetrennteDateien")->setChecked(true);
            child<QCheckBox>(d, "CB_JobListe")->setChecked(true);
            child<QCheckBox>(d, "CB_Passbohrung1")->setChecked(true);
        };

        bool computedBeforeAsking = true;
        m.askSaveFile = [&](const QString &) {
            computedBeforeAsking = m.outlines() != nullptr;
            // An empty name means Cancel. Because the name is asked before computing, no outlines
            // or files may result.
            return QString();
        };
        acceptDialog(m.dialog(), separate);
        m.run();
        QVERIFY(!computedBeforeAsking);
        QVERIFY(!m.outlines());
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.plt")}).size(), 0);
        // The plane on C1 is ignored, and the user was told so once.
        QCOMPARE(a.texts, QStringList{kMillingPlaneIgnored.str()});

        // A file already under the Pen2 name makes run() ask before overwriting it.
        QFile old(dir.file(QStringLiteral("b_Pen2.plt")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        a.texts.clear();
        // From now on every message is answered with Cancel, which refuses the overwrite. The
        // warning about the plane needs no answer.
        a.reply = QMessageBox::Cancel;
        m.askSaveFile = [&](const QString &) { return dir.file(QStringLiteral("b.plt")); };
        acceptDialog(m.dialog(), separate);
        m.run();
        QCOMPARE(test::readFile(dir.file(QStringLiteral("b_Pen2.plt"))), QByteArray("old"));
        QCOMPARE(a.texts.size(), 2);  // the plane warning, the overwrite question
        QVERIFY(a.texts[1].contains(QStringLiteral("b_Pen2.plt")));
        const QByteArray ref = test::readFile(dir.file(QStringLiteral("b_Pen1.plt")));
        // The first 16 bytes are the three header commands, 5 + 6 + 5 bytes. Unlike the single
        // file, no SP pen selection follows.
        QCOMPARE(ref, QByteArray("IN;\r\nPT0;\r\nPU;\r\n") + ref.mid(16));
        QVERIFY(!ref.contains("SP"));
        QVERIFY(QFile::exists(dir.file(QStringLiteral("b_joblist.txt"))));
        QVERIFY(m.outlines());

        a.texts.clear();
        // The folder does not exist, so neither the plotter file nor the job list can be written.
        m.askSaveFile = [&](const QString &) { return dir.file(QStringLiteral("missing/c.plt")); };
        acceptDialog(m.dialog(), separate);
        m.run();
        // The plane warning and one error message that names both failed paths.
        QCOMPARE(a.texts.size(), 2);
        QVERIFY(a.texts[1].contains(dir.file(QStringLiteral("missing/c_Pen1.plt"))));
        QVERIFY(a.texts[1].contains(dir.file(QStringLiteral("missing/c_joblist.txt"))));
    }
};

QTEST_MAIN(MillingActionsTest)
#include "MillingActions_test.moc"
