#include "TestSupport.h"
#include "WidgetSupport.h"
#include "editing/Selection.h"
#include "editing/ui/EditActions.h"
#include "editing/ui/UndoActions.h"
#include "exchange/PluginRun.h"
#include "exchange/TextExchange.h"
#include "exchange/Texts.h"
#include "model/Undo.h"
#include "shell/Settings.h"
#include "shell/ui/ExchangeActions.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/PluginDlg.h"
#include "view/ui/BoardView.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace tracora;

namespace {

struct Messages {
    QStringList texts;
    QMessageBox::StandardButton reply = QMessageBox::Ok;
    void attach(TForm1 &w)
    {
        w.message = [this](QMessageBox::Icon, const QString &, const QString &text, QMessageBox::StandardButtons) {
            texts << text;
            return reply;
        };
    }
};

// Three objects on C1: a pad, a track and a ring.
void fillBoard(Board &b)
{
    TObjekt pad = NewObject();
    InitPad(pad, {100000, -100000}, C1, 1, 8000, 3000);
    b.add(pad);
    TObjekt track = NewObject();
    InitTrack(track, 2500, C1);
    track.Points = {{100000, -100000}, {200000, -100000}};
    b.add(track);
    TObjekt ring = NewObject();
    InitCircle(ring, {300000, -300000}, C1, 20000, 15000);
    b.add(ring);
}

// A plug-in made by the test: a shell script that logs its arguments and the mode of its
// folder, then runs `body` ("$1" is the exchange file, "$OUT" the answer file).
QString makePlugin(const QTemporaryDir &dir, const QString &name, const QString &body)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write the plug-in");
    const QString log = dir.filePath(name + QStringLiteral(".log"));
    f.write(QStringLiteral("#!/bin/sh\n"
                           "OUT=\"${1%.tmp}_out.tmp\"\n"
                           "for a in \"$@\"; do echo \"$a\"; done > '%1'\n"
                           "stat -c %a \"$(dirname \"$1\")\" >> '%1'\n"
                           "cp \"$1\" '%1.in'\n"
                           "%2\n")
                .arg(log, body)
                .toUtf8());
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

QStringList logOf(const QString &plugin)
{
    QFile f(plugin + QStringLiteral(".log"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Whether the process `pid` still runs (a zombie nobody reaped has ended).
bool running(const QByteArray &pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray s = stat.readAll();
    const qsizetype end = s.lastIndexOf(')');
    return end >= 0 && end + 2 < s.size() && s[end + 2] != 'Z';
}

const char *kAnswerTrack = "TRACK,LAYER=3,WIDTH=1000,P0=0/500000,P1=10000/500000;";

}  // namespace

class ExchangeActionsTest : public QObject {
    Q_OBJECT

    // Runs the plug-in at `path` from the Extras menu's action.
    void run(TForm1 &w, const QString &path)
    {
        w.settings().pluginExe = path;
        w.exchange()->refresh();
        QVERIFY(w.exchange()->runPluginAction()->isEnabled());
        w.exchange()->runPluginAction()->trigger();
    }

private slots:
    void initTestCase() { qputenv("TRACORA_LANGUAGE", "1"); }

    // The command line in its order, " /A" by the selection, the private folder; code 1 with
    // two selected replaces just those two in one undo step.
    void argumentsFolderAndReplace()
    {
        test::ScopedDataDir data;
        QTemporaryDir dir;
        TForm1 w({});
        Messages m;
        m.attach(w);
        Board &b = *w.project().active();
        fillBoard(b);
        const QString plugin =
            makePlugin(dir, QStringLiteral("replace.sh"), QStringLiteral("echo '%1' > \"$OUT\"; exit 1").arg(kAnswerTrack));

        // Two of three selected: only they are handed over, without " /A".
        b.objects[0]->Selected = b.objects[2]->Selected = 1;
        const ObjectId kept = b.objects[1]->Id;
        const QByteArray selectedText = TextExchangeBytes(b.objects, true);
        run(w, plugin);
        QVERIFY2(m.texts.isEmpty(), qPrintable(m.texts.join(u'|')));
        const QStringList args = logOf(plugin);
        QCOMPARE(args.size(), 10);  // nine arguments and the folder's mode, no "/A"
        QVERIFY(args[0].endsWith(QStringLiteral(".tmp")) && QFileInfo(args[0]).fileName().startsWith(QStringLiteral("~tm")));
        const QStringList expected{QStringLiteral("/L:UK"),
                                   QStringLiteral("/P:%1").arg(QCoreApplication::applicationPid()),
                                   QStringLiteral("/W:%1").arg(w.state().board.Width),
                                   QStringLiteral("/H:%1").arg(w.state().board.Height),
                                   QStringLiteral("/M:0"),
                                   QStringLiteral("/R:%1").arg(qRound(w.state().board.Grid)),
                                   QStringLiteral("/X:%1").arg(w.state().board.OriginX),
                                   QStringLiteral("/Y:%1").arg(-w.state().board.OriginY)};
        QCOMPARE(args.mid(1, 8), expected);
        QCOMPARE(args[9], QStringLiteral("700"));
        QVERIFY(!QFileInfo::exists(QFileInfo(args[0]).path()));  // the private folder is gone
        QCOMPARE(test::readFile(plugin + QStringLiteral(".log.in")), selectedText);
        // Just the two selected went; the answer came in their place, selected.
        QCOMPARE(b.objects.size(), size_t(2));
        QCOMPARE(b.objects[0]->Id, kept);
        QCOMPARE(b.objects[1]->Kind, uint8_t(TRACK));
        QCOMPARE(b.objects[1]->Points[0], (FPoint{0, -500000}));
        QCOMPARE(int(b.objects[1]->Selected), 1);
        // One undo step brings both back.
        QVERIFY(w.undoActions()->undoAction()->isEnabled());
        w.undoActions()->undoAction()->trigger();
        QCOMPARE(b.objects.size(), size_t(3));
        QVERIFY(!w.undoActions()->undoAction()->isEnabled());

        // Nothing selected: " /A" is passed and code 1 replaces the whole board.
        for (auto &o : b.objects) o->Selected = 0;
        run(w, plugin);
        QCOMPARE(logOf(plugin).at(9), QStringLiteral("/A"));
        QCOMPARE(b.objects.size(), size_t(1));
        QCOMPARE(b.objects[0]->Kind, uint8_t(TRACK));
    }

    // What the exit codes do: 258 acts as 2 (add), 3 deletes and hands the answer to Paste
    // placement, 255 tells, 12 and 100 change nothing silently; a bad answer, a plug-in ended
    // by a signal or one that cannot run changes nothing and says so.
    void exitCodes()
    {
        test::ScopedDataDir data;
        QTemporaryDir dir;
        TForm1 w({});
        Messages m;
        m.attach(w);
        Board &b = *w.project().active();
        fillBoard(b);
        const QString answer = QStringLiteral("echo '%1' > \"$OUT\"; ").arg(kAnswerTrack);

        run(w, makePlugin(dir, QStringLiteral("add.sh"), answer + QStringLiteral("exit 258")));
        QVERIFY(m.texts.isEmpty());
        QCOMPARE(b.objects.size(), size_t(4));
        QCOMPARE(SelectedCount(b), 1);

        for (const char *code : {"12", "100", "0"}) {
            const int steps = int(b.undo.size());
            run(w, makePlugin(dir, QStringLiteral("quiet%1.sh").arg(code), answer + QStringLiteral("exit ") + code));
            QCOMPARE(b.objects.size(), size_t(4));
            QCOMPARE(int(b.undo.size()), steps);
            QVERIFY2(m.texts.isEmpty(), code);
        }

        run(w, makePlugin(dir, QStringLiteral("error.sh"), QStringLiteral("exit 255")));
        QCOMPARE(m.texts, QStringList{QStringLiteral("Plugin-Error -> ExitCode = 255")});
        m.texts.clear();

        const auto unchangedWith = [&](const char *name, const QString &body, const QString &says) {
            const QByteArray before = TextExchangeBytes(b.objects, false);
            run(w, makePlugin(dir, QString::fromLatin1(name), body));
            QCOMPARE(TextExchangeBytes(b.objects, false), before);
            QCOMPARE(m.texts.size(), 1);
            QVERIFY2(m.texts[0].startsWith(says), qPrintable(m.texts[0]));
            m.texts.clear();
        };
        unchangedWith("bad.sh", QStringLiteral("echo 'PAD,POS=0/0,SIZE=10;' > \"$OUT\"; exit 1"),
                      QStringLiteral("Fehlerhafte Ausgabedatei!"));
        unchangedWith("hostile.sh", QStringLiteral("echo 'GROUP;' > \"$OUT\"; echo 'END_GROUP;END_GROUP;' >> \"$OUT\"; "
                                                    "echo 'END_GROUP;' >> \"$OUT\"; exit 2"),
                      QStringLiteral("Fehlerhafte Ausgabedatei!"));
        unchangedWith("signal.sh", QStringLiteral("kill -9 $$"), exchangetexts::kPluginCrashed.str());

        // Code 3: the exported (here: every) object goes in one step, the answer hangs at the pointer.
        for (auto &o : b.objects) o->Selected = 0;
        run(w, makePlugin(dir, QStringLiteral("hand.sh"), answer + QStringLiteral("exit 3")));
        QVERIFY(m.texts.isEmpty());
        QVERIFY(b.objects.empty());
        QCOMPARE(w.edit()->controller().mode(), EditMode::PastePlacement);
        QCOMPARE(w.edit()->controller().clipboard().objects.size(), size_t(1));
        w.edit()->setMode(EditMode::Standard);

        // A file that is not executable cannot be run at all.
        w.settings().pluginExe = dir.filePath(QStringLiteral("add.sh.log"));
        w.exchange()->refresh();
        w.exchange()->runPlugin();
        QCOMPARE(m.texts.size(), 1);
        QVERIFY(m.texts[0].contains(exchangetexts::kPluginNotExecutable.str()));
    }

    // The answer may come up to 5 s after the plug-in ended; a later one is missing. A
    // plug-in that never ends is ended by Cancel, killed when it will not end. Slow: about 16 s.
    void lateAnswersAndCancel()
    {
        test::ScopedDataDir data;
        QTemporaryDir dir;
        TForm1 w({});
        Messages m;
        m.attach(w);
        Board &b = *w.project().active();
        fillBoard(b);
        const QString late = QStringLiteral("(sleep %1; echo '%2' > \"$OUT.part\"; mv \"$OUT.part\" \"$OUT\") 2>/dev/null & exit 2");

        run(w, makePlugin(dir, QStringLiteral("late3.sh"), late.arg(3).arg(kAnswerTrack)));
        QVERIFY(m.texts.isEmpty());
        QCOMPARE(b.objects.size(), size_t(4));

        run(w, makePlugin(dir, QStringLiteral("late6.sh"), late.arg(6).arg(kAnswerTrack)));
        QCOMPARE(m.texts, QStringList{QStringLiteral("Keine Ausgabedatei vorhanden!")});
        QCOMPARE(b.objects.size(), size_t(4));
        m.texts.clear();

        // Cancel in the wait window ends a plug-in that waits for a program it started, and
        // that program too.
        const QString childPid = dir.filePath(QStringLiteral("child.pid"));
        const QString sleeper = makePlugin(
            dir, QStringLiteral("sleep.sh"), QStringLiteral("sleep 1000 & echo $! > '%1'; wait").arg(childPid));
        QElapsedTimer clock;
        clock.start();
        QString label;
        w.exchange()->waitForRun = [&](PluginRun &r) {
            TPluginWaitDlg wait(r, &w);
            QTimer::singleShot(1500, &wait, [&] {
                label = wait.findChild<QLabel *>(QStringLiteral("L_Zeit"))->text();
                wait.findChild<QPushButton *>(QStringLiteral("B_Cancel"))->click();
            });
            wait.exec();
        };
        bool folderAtMessage = true;  // the private folder is gone before anything is said
        w.message = [&](QMessageBox::Icon, const QString &, const QString &text, QMessageBox::StandardButtons) {
            m.texts << text;
            folderAtMessage = QFileInfo::exists(QFileInfo(logOf(sleeper).value(0)).path());
            return QMessageBox::Ok;
        };
        run(w, sleeper);
        QVERIFY(!folderAtMessage);
        QVERIFY(clock.elapsed() < 10000);
        QCOMPARE(label, exchangetexts::kPluginRunning.str().arg(1));
        QCOMPARE(m.texts, QStringList{exchangetexts::kPluginCancelled.str()});
        QCOMPARE(b.objects.size(), size_t(4));
        QVERIFY(!QFileInfo::exists(QFileInfo(logOf(sleeper).value(0)).path()));
        QFile pidFile(childPid);
        QVERIFY(pidFile.open(QIODevice::ReadOnly));
        const QByteArray pid = pidFile.readAll().trimmed();
        QVERIFY(!pid.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!running(pid), 3000);

        // One that ignores the request to end is killed after the grace.
        m.texts.clear();
        const QString stubborn =
            makePlugin(dir, QStringLiteral("stubborn.sh"), QStringLiteral("trap '' TERM; while :; do sleep 1; done"));
        w.message = [&](QMessageBox::Icon, const QString &, const QString &text, QMessageBox::StandardButtons) {
            m.texts << text;
            return QMessageBox::Ok;
        };
        clock.restart();
        run(w, stubborn);
        QVERIFY2(clock.elapsed() >= 3000 && clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(m.texts, QStringList{exchangetexts::kPluginCancelled.str()});
        QVERIFY(!QFileInfo::exists(QFileInfo(logOf(stubborn).value(0)).path()));
    }

    // Text-IO: the selection question, the file, and the import placed as Paste places.
    void textExportAndImport()
    {
        test::ScopedDataDir data;
        QTemporaryDir dir;
        TForm1 w({});
        Messages m;
        m.attach(w);
        Board &b = *w.project().active();
        fillBoard(b);
        ExchangeActions &x = *w.exchange();
        const QString file = dir.filePath(QStringLiteral("out.txt"));
        QString suggested;
        x.askSaveFile = [&](const QString &s) {
            suggested = s;
            return file;
        };
        b.objects[0]->Selected = b.objects[1]->Selected = 1;
        x.refresh();  // as the File menu does when it opens
        m.reply = QMessageBox::Cancel;  // Cancel stops
        x.exportAction()->trigger();
        QCOMPARE(m.texts, QStringList{QStringLiteral("Only the selected elements (2) will be exported.")});
        QVERIFY(!QFileInfo::exists(file));
        m.reply = QMessageBox::Ok;
        x.exportAction()->trigger();
        QCOMPARE(test::readFile(file), TextExchangeBytes(b.objects, true));
        QVERIFY(suggested.endsWith(QStringLiteral(".txt")));

        // Import: the two objects hang at the pointer and land with one click, as one step.
        QString folder;
        x.askOpenFile = [&](const QString &f) {
            folder = f;
            return file;
        };
        x.importAction()->trigger();
        QCOMPARE(folder, dir.path());  // the folder last used in this run
        QCOMPARE(w.edit()->controller().mode(), EditMode::PastePlacement);
        test::clickCentre(w.boardView()->viewport());
        QCOMPARE(w.edit()->controller().mode(), EditMode::Standard);
        QCOMPARE(b.objects.size(), size_t(5));
        QCOMPARE(SelectedCount(b), 2);

        // A damaged file says so and leaves board and mode alone; an empty one finds nothing.
        m.texts.clear();
        const QByteArray before = TextExchangeBytes(b.objects, false);
        QFile damaged(file);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("PAD,POS=0/0,SIZE=100,DRILL=50;\r\nEND_GROUP;\r\n");
        damaged.close();
        x.importAction()->trigger();
        QCOMPARE(m.texts.size(), 1);
        QVERIFY(m.texts[0].contains(QStringLiteral("END_GROUP without GROUP")));
        QFile empty(file);
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.write("\r\nHELLO;\r\n");
        empty.close();
        x.importAction()->trigger();
        QCOMPARE(m.texts.last(), QStringLiteral("No valid data found."));
        QCOMPARE(w.edit()->controller().mode(), EditMode::Standard);
        QCOMPARE(TextExchangeBytes(b.objects, false), before);
    }

    // "Plugin": green for a file that exists, silver for none; only executable files count.
    void pluginDialog()
    {
        test::ScopedDataDir data;
        QTemporaryDir dir;
        TForm1 w({});
        Messages m;
        m.attach(w);
        TPluginDlg &d = w.exchange()->pluginDialog();
        auto *label = test::child<QLabel>(d, "L_Exe");
        d.setPath(dir.filePath(QStringLiteral("missing")));
        QCOMPARE(label->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
        const QString good = makePlugin(dir, QStringLiteral("good.sh"), QStringLiteral("exit 0"));
        const QString plain = dir.filePath(QStringLiteral("plain.txt"));
        QFile(plain).open(QIODevice::WriteOnly);
        QString answer = plain;
        d.askFile = [&](const QString &) { return answer; };
        test::child<QPushButton>(d, "B_Change")->click();
        QCOMPARE(m.texts.size(), 1);  // refused: not executable
        QCOMPARE(d.path(), dir.filePath(QStringLiteral("missing")));
        answer = good;
        test::child<QPushButton>(d, "B_Change")->click();
        QCOMPARE(d.path(), good);
        QCOMPARE(label->palette().color(QPalette::Window), QColor(Qt::green));
        // The menu item follows the file.
        w.settings().pluginExe = dir.filePath(QStringLiteral("missing"));
        w.exchange()->refresh();
        QVERIFY(!w.exchange()->runPluginAction()->isEnabled());
    }
};

QTEST_MAIN(ExchangeActionsTest)
#include "ExchangeActions_test.moc"
