// The macro panel in the main window: saving, the tree, renaming, a damaged file, dropping
// onto the board as one undo step, deleting.
#include "editing/Texts.h"
#include "editing/ui/BezWertDlg.h"
#include "editing/ui/EditActions.h"
#include "model/Component.h"
#include "editing/ui/MacroPanel.h"
#include "model/MacroFile.h"
#include "model/Undo.h"
#include "base/ui/WindowPrompts.h"
#include "shell/ui/MainWindow.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>
#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using namespace tracora;

class MacroPanelTest : public QObject {
    Q_OBJECT

    struct Window {
        // dir.file builds paths inside this directory; root() is its Makros folder.
        test::ScopedDataDir dir;
        TForm1 w{{}};
        QStringList messages;
        // What every message box answers; a test sets it to Cancel or Ok before an action that
        // asks.
        QMessageBox::StandardButton reply = QMessageBox::Ok;
        Window()
        {
            // The window's message hook is replaced: it records each text and returns reply, so no
            // box ever opens.
            w.message = [this](QMessageBox::Icon, const QString &, const QString &text, QMessageBox::StandardButtons) {
                messages << text;
                return reply;
            };
        }
        MacroPanel &panel() { return *w.macroPanel(); }
        QString root() const { return dir.file(QStringLiteral("Makros")); }
        Board &board() { return *w.project().active(); }
        void addPad(float x, float y, bool selected)
        {
            TObjekt pad = NewObject();
            InitPad(pad, {x, y}, C2, 2, 9000, 4000);
            pad.Selected = selected;
            board().add(pad);
        }
        QStringList names() const
        {
            QStringList out;
            // The iterator walks the whole tree depth first, so the list holds folders and macros
            // alike in display order.
            for (QTreeWidgetItemIterator it(w.macroPanel()->tree()); *it; ++it) out << (*it)->text(0);
            return out;
        }
    };

private slots:
    void savesRenamesAndDeletesMacrosInTheTree()
    {
        Window t;
        QVERIFY(QDir().mkpath(t.root() + QStringLiteral("/Lib")));
        t.panel().loadTree(t.root());
        // Only the first pad is selected, and the saved macro holds only that pad, as the preview
        // size below shows.
        t.addPad(100000, -100000, true);
        t.addPad(150000, -100000, false);
        for (const char *name : {"R10", "R2"}) {
            // The save question is answered with this iteration's name. The .tmk extension is
            // added on saving, as the preview path shows.
            t.panel().setAskSavePath([&](const QString &) { return t.root() + QStringLiteral("/Lib/") + QLatin1String(name); });
            t.panel().saveAsMacro();
        }
        QVERIFY(t.messages.isEmpty());
        QCOMPARE(t.names(), (QStringList{"Lib", "R2", "R10"}));
        // R2, saved last, is the current item and is loaded in the preview.
        QCOMPARE(t.panel().preview().path(), t.root() + QStringLiteral("/Lib/R2.tmk"));
        QCOMPARE(t.panel().preview().objects().size(), size_t(1));  // only the selected pad

        QTreeWidgetItem *r2 = t.panel().tree()->currentItem();
        // Renaming is done by editing the item text. A name already taken gives the exists message
        // and restores the old text.
        r2->setText(0, QStringLiteral("R10"));
        QCOMPARE(t.messages.value(0), kMacroNameExists.str().arg(QStringLiteral("R10")));
        QCOMPARE(r2->text(0), QStringLiteral("R2"));
        // A name with a path part is refused, and the file stays where it was.
        r2->setText(0, QStringLiteral("../R3"));
        QCOMPARE(t.messages.value(1), kMacroCannotRename.str());
        QVERIFY(QFileInfo::exists(t.root() + QStringLiteral("/Lib/R2.tmk")));
        r2->setText(0, QStringLiteral("R1"));
        QCOMPARE(t.messages.size(), 2);
        QVERIFY(QFileInfo::exists(t.root() + QStringLiteral("/Lib/R1.tmk")));
        QCOMPARE(t.names(), (QStringList{"Lib", "R1", "R10"}));
        // The selection key is the path without extension, lower-cased.
        QCOMPARE(t.panel().selectedKey(), (t.root() + QStringLiteral("/Lib/r1")).toLower());

        // With Cancel as the answer, the delete question keeps the file. With Ok, the file is
        // removed and its item leaves the tree.
        t.reply = QMessageBox::Cancel;
        t.panel().findChild<QToolButton *>(QStringLiteral("SB_MakroDelete"))->click();
        QVERIFY(QFileInfo::exists(t.root() + QStringLiteral("/Lib/R1.tmk")));
        t.reply = QMessageBox::Ok;
        t.panel().findChild<QToolButton *>(QStringLiteral("SB_MakroDelete"))->click();
        QVERIFY(!QFileInfo::exists(t.root() + QStringLiteral("/Lib/R1.tmk")));
        QCOMPARE(t.names(), (QStringList{"Lib", "R10"}));
    }

    void aDamagedMacroGivesTheMessageAndAnEmptyPreview()
    {
        Window t;
        QVERIFY(QDir().mkpath(t.root()));
        QFile bad(t.root() + QStringLiteral("/bad.TMK"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // These bytes are not a macro the reader accepts. The upper-case extension is still
        // listed, because the file becomes the first tree item.
        bad.write(QByteArray::fromHex("0633aaff05000000"));
        bad.close();
        t.panel().loadTree(t.root());
        // Selecting the item loads it: the failure gives exactly one message and leaves the
        // preview empty.
        t.panel().tree()->setCurrentItem(t.panel().tree()->topLevelItem(0));
        QCOMPARE(t.messages, QStringList{kMacroCannotLoad.str()});
        QVERIFY(t.panel().preview().objects().empty());
    }

    void aDropIsOneUndoStepAndAComponent()
    {
        Window t;
        QVERIFY(QDir().mkpath(t.root()));
        ObjectList objects;
        for (float x : {0.f, 25400.f}) {
            auto pad = std::make_unique<TObjekt>(NewObject());
            InitPad(*pad, {x, 0}, C2, 2, 9000, 4000);
            objects.push_back(std::move(pad));
        }
        // The two pads, 25400 units apart, are written as a macro with the description two pads.
        QVERIFY(WriteMacro(t.root() + QStringLiteral("/two.tmk"), objects, QStringLiteral("two pads"), {}));
        t.panel().loadTree(t.root());
        // reselect takes the same lower-cased path without extension that selectedKey returns.
        t.panel().reselect((t.root() + QStringLiteral("/two")).toLower());
        QCOMPARE(t.panel().findChild<QLineEdit *>(QStringLiteral("E_Makrotext1"))->text(), QStringLiteral("two pads"));
        // As a component with through-plating checked, the drop gives every object component
        // number 1 and marks the pads as through pads.
        t.panel().setAsComponent(true);
        t.panel().findChild<QToolButton *>(QStringLiteral("SB_MakroDurchkontaktieren"))->setChecked(true);

        QVERIFY(!CanUndo(t.w.project()));
        // The component dialog opens only after dropAt returns. The zero-delay timer acts on it
        // once it is modal, and QTRY_VERIFY spins events until that is done.
        QVERIFY(t.panel().dropAt({254000, -254000}));
        // The component dialog follows the drop and names the component.
        bool named = false;
        QTimer::singleShot(0, [&named] {
            auto *d = qobject_cast<TBezWertDlg *>(QApplication::activeModalWidget());
            QVERIFY(d);
            QVERIFY(d->findChild<QCheckBox *>(QStringLiteral("CB_Bez"))->isChecked());  // the defaults
            QTest::keyClicks(d->findChild<QLineEdit *>(QStringLiteral("E_Bez")), QStringLiteral("R5"));
            d->findChild<QPushButton *>(QStringLiteral("OKBtn"))->click();
            named = true;
        });
        QTRY_VERIFY(named);
        Board &b = t.board();
        QCOMPARE(ComponentIdText(b.objects, 1)->Text, QStringLiteral("R5"));
        // Pads, ID and value text form one undo entry, so a single Undo empties the board.
        QCOMPARE(b.undo.size(), size_t(1));
        QCOMPARE(b.objects.size(), size_t(4));  // two pads, ID and value text
        // The first pad lands on the drop point's x.
        QCOMPARE(b.objects[0]->X, 254000.f);
        QCOMPARE(b.objects[0]->ThroughPad, uint8_t(1));
        for (const auto &o : b.objects) {
            QCOMPARE(o->ComponentNo, uint16_t(1));
            QVERIFY(o->Groups.empty());
        }
        QVERIFY(CanUndo(t.w.project()));
        Undo(t.w.project(), t.w.state());
        QVERIFY(t.board().objects.empty());
    }

    // A double click on the preview or on the macro in the tree opens the component dialog for
    // the macro: Cancel leaves macro and file as they were, OK writes the file with the texts,
    // the placement data and the current description lines; a macro of several components is
    // refused.
    void editingAMacrosComponentDataWritesItsFile()
    {
        Window t;
        QVERIFY(QDir().mkpath(t.root()));
        const QString path = t.root() + QStringLiteral("/two.tmk"), mixed = t.root() + QStringLiteral("/mixed.tmk");
        ObjectList objects;
        for (float x : {0.f, 25400.f}) {
            auto pad = std::make_unique<TObjekt>(NewObject());
            InitPad(*pad, {x, 0}, C1, 1, 9000, 4000);
            objects.push_back(std::move(pad));
        }
        QVERIFY(WriteMacro(path, objects, QStringLiteral("two pads"), {}));
        objects[0]->ComponentNo = 1;
        objects[1]->ComponentNo = 2;
        QVERIFY(WriteMacro(mixed, objects, {}, {}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        t.panel().loadTree(t.root());
        t.panel().reselect((t.root() + QStringLiteral("/two")).toLower());
        t.panel().setAsComponent(false);
        QWidget *preview = t.panel().findChild<QWidget *>(QStringLiteral("PB_Makro"));
        bool answered = false;
        // answer arms a zero-delay timer for the double click that follows. The timer types the
        // ID, toggles pick-and-place data, picks 90 degrees and presses OK or Cancel. Resetting
        // answered first lets each call prove that its own dialog appeared.
        const auto answer = [&answered](const QString &id, bool ok) {
            answered = false;
            QTimer::singleShot(0, [&answered, id, ok] {
                auto *d = qobject_cast<TBezWertDlg *>(QApplication::activeModalWidget());
                QVERIFY(d);
                QVERIFY(!d->findChild<QPushButton *>(QStringLiteral("B_Aufloesen"))->isEnabled());
                QTest::keyClicks(d->findChild<QLineEdit *>(QStringLiteral("E_Bez")), id);
                d->findChild<QCheckBox *>(QStringLiteral("CB_PickPlaceData"))->click();
                d->findChild<QPushButton *>(QStringLiteral("B_W90"))->click();
                d->findChild<QPushButton *>(QLatin1String(ok ? "OKBtn" : "CancelBtn"))->click();
                answered = true;
            });
        };
        answer(QStringLiteral("X9"), false);
        QTest::mouseDClick(preview, Qt::LeftButton, {}, preview->rect().center());
        QVERIFY(answered);
        // Cancel leaves the file byte for byte as before. The panel still shows the macro's two
        // pads and now marks it as a component.
        QCOMPARE(t.panel().preview().objects().size(), size_t(2));
        QVERIFY(t.panel().asComponent());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        file.close();

        // The second description line is changed before OK. Writing takes the current lines, so
        // line2 reads DIL.
        t.panel().findChild<QLineEdit *>(QStringLiteral("E_Makrotext2"))->setText(QStringLiteral("DIL"));
        answer(QStringLiteral("IC7"), true);
        QTest::mouseDClick(preview, Qt::LeftButton, {}, preview->rect().center());
        QVERIFY(answered);
        MacroContents written;
        QVERIFY(ReadMacroFile(path, written));
        QCOMPARE(written.line1, QStringLiteral("two pads"));
        QCOMPARE(written.line2, QStringLiteral("DIL"));
        // OK adds ID and value text to the two pads, and all four objects carry component number
        // 1.
        QCOMPARE(written.objects.size(), size_t(4));  // two pads, ID and value text
        for (const auto &o : written.objects) QCOMPARE(o->ComponentNo, uint16_t(1));  // one component
        const TObjekt *id = ComponentIdText(written.objects, 0, true);
        QVERIFY(id);
        QCOMPARE(id->Text, QStringLiteral("IC7"));
        // The ID text holds the typed ID, pick-and-place on and the 90 degrees from B_W90.
        QCOMPARE(id->UsePickPlace, uint8_t(1));
        QCOMPARE(id->PlaceRotation, 90.0);
        QVERIFY(ComponentValueText(written.objects, 0, true));

        // Several components: the warning, no dialog.
        t.panel().reselect((t.root() + QStringLiteral("/mixed")).toLower());
        QTreeWidgetItem *item = t.panel().tree()->currentItem();
        QVERIFY(item);
        t.messages.clear();
        // This timer rejects a dialog only if one is modal. The mixed macro should give none, and
        // without a dialog the emit returns at once.
        QTimer::singleShot(0, [] {
            if (QWidget *d = QApplication::activeModalWidget()) static_cast<QDialog *>(d)->reject();
        });
        // The signal is emitted directly instead of a mouse double click. The warning arrives
        // wrapped by BoxText, and the preview keeps both pads.
        emit t.panel().tree()->itemDoubleClicked(item, 0);
        QCOMPARE(t.messages, QStringList{BoxText(kMacroSeveralComponents.str())});
        QCOMPARE(t.panel().preview().objects().size(), size_t(2));
    }
};

QTEST_MAIN(MacroPanelTest)
#include "MacroPanel_test.moc"
