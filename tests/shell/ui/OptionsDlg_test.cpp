/*
 * Tests the options dialog by driving TOptionsDlg through a Harness. The Harness swaps the
 * dialog's message, question, colour, folder and file-manager callbacks for recorders that give
 * canned answers, and it copies every colorTableChanged signal into a live table, as the owning
 * window does. Each slot builds default Settings in a temporary data folder and passes them with
 * an EditingState to loadFrom. It then works controls found by object name and checks the result
 * through storeTo, the recorded calls or the scheme files on disk. init resets the language and
 * the editing state before every slot, so the compared texts always come from one fixed language.
 */
#include "base/HelpRequest.h"
#include "model/EditingState.h"
#include "shell/ui/OptionsDlg.h"

#include "TestSupport.h"
#include "base/Language.h"
#include "shell/HelpPages.h"
#include "shell/ui/Help.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>

using namespace tracora;
using tracora::test::ScopedDataDir;

namespace {

// The dialog with its boxes replaced by counters, and an owner that keeps the live colours
// the way the main window does.
struct Harness {
    // Every interactive box is replaced here, so no test ever blocks on a modal window, and the
    // recorded lists show how often each box would have appeared.
    explicit Harness(const QString &dataFolder) : dlg(dataFolder)
    {
        dlg.showMessage = [this](QWidget *, const QString &text) { messages << text; };
        // Returns answerYes, so a test sets the answer before the action that asks.
        dlg.askYesNo = [this](QWidget *, const QString &text) {
            questions << text;
            return answerYes;
        };
        // Returns whatever the test stored in nextColor; until a test sets it, the empty optional
        // is returned.
        dlg.pickColor = [this](QWidget *, const QColor &) { return nextColor; };
        dlg.pickFolder = [this](QWidget *, const QString &, const QString &) { return nextFolder; };
        // Records the folder and returns fileManagerStarts, so a test can act as if no file
        // manager could be started.
        dlg.openFolder = [this](const QString &folder) {
            opened << folder;
            return fileManagerStarts;
        };
        // Plays the owner's part: the live table always holds the last table the dialog sent, and
        // notifications counts the signals, which lets a test prove that nothing was sent.
        QObject::connect(&dlg, &TOptionsDlg::colorTableChanged, [this](const ColorTable &t) {
            live = t;
            ++notifications;
        });
    }
    // A missing or renamed control ends the program with its name instead of failing later on a
    // null pointer.
    template <typename T> T *find(const char *name)
    {
        T *w = dlg.findChild<T *>(QString::fromLatin1(name));
        if (!w) qFatal("no control %s", name);
        return w;
    }
    // Triggers each action in the hotkey button's menu whose text is exactly the letter; if no
    // action matches, nothing happens.
    void triggerHotkeyLetter(QChar letter)
    {
        const auto actions = find<QToolButton>("B_Hotkey")->menu()->actions();
        for (QAction *a : actions)
            if (a->text() == QString(letter)) a->trigger();
    }

    TOptionsDlg dlg;
    ColorTable live;
    int notifications = 0;
    QStringList messages, questions, opened;
    bool answerYes = false;
    bool fileManagerStarts = true;
    std::optional<QColor> nextColor;
    QString nextFolder;
};

// Fresh settings with the data folder and "/docs" as the documents folder, the same starting point
// for input and output in every slot.
Settings defaults(const QString &dataFolder)
{
    Settings s;
    s.applyDefaults(dataFolder, QStringLiteral("/docs"));
    return s;
}

}  // namespace

class OptionsDlgTest : public QObject {
    Q_OBJECT
    EditingState st_;  // the tool values the dialog edits besides the settings

private slots:
    // Runs before each slot, so state changed by one slot cannot leak into the next.
    void init()
    {
        LanguageIndex = 1;
        st_ = EditingState{};
    }

    // Loads every value into the dialog, stores it into fresh defaults, and writes both sides to
    // IniFile text. Any key that a control drops, swaps or alters then shows up as a text
    // difference.
    void everyValueTravelsThroughTheDialogUnchanged()
    {
        ScopedDataDir data;
        Harness h(data.path());
        Settings in = defaults(data.path());
        // Every edited boolean away from its default, so a control wired to the wrong key shows.
        st_.unitMil = true;
        st_.originTop = true;
        st_.optimiseTracks = false;
        st_.doubleClickTakesSizes = false;
        st_.testFollowsConnections = true;
        in.view.thumbnailVisible = true;
        for (bool Settings::*f : {&Settings::schrifthoeheBegrenzen,
                                  &Settings::bezWertFlip, &Settings::strgZumFangen,
                                  &Settings::autoMasseDunkel,
                                  &Settings::alleAutoMassen, &Settings::blinkTest,
                                  &Settings::camNullpunkt, &Settings::fkDiagonal,
                                  &Settings::fkTextBox, &Settings::fkTextBig, &Settings::fkTransparent,
                                  &Settings::fkTextBlack, &Settings::autoSave, &Settings::equalDir})
            in.*f = !(in.*f);
        // Numbers away from their defaults as well, so a spin box or combo bound to the wrong key
        // changes the output.
        in.bohrlochFarbe = 2;
        in.undo = 17;
        in.imaxCu = 70;
        in.imaxDt = 45;
        in.autoSaveTime = 7 * 60000;
        in.hotkeys = QStringLiteral("ZLPSRQFNTCAXMV_");
        in.dirLayout = QStringLiteral("/l");
        in.dirPlt = QStringLiteral("/p");
        in.makroRoot = QStringLiteral("/macros");
        in.farbschema = 2;

        h.dlg.loadFrom(in, st_, ColorTable{});
        Settings out = defaults(data.path());
        EditingState outState;
        h.dlg.storeTo(out, outState);
        IniFile b;
        out.write(b, outState);
        // Non-empty working directories also become the last used ones.
        in.lastLayout = QStringLiteral("/l");
        in.lastPlt = QStringLiteral("/p");
        IniFile expected;
        in.write(expected, st_);
        // Compared as text, so a failure shows the differing key and value.
        QCOMPARE(QString::fromUtf8(b.toBytes()), QString::fromUtf8(expected.toBytes()));
        // The control stays hidden, yet its value still travels through the dialog unchanged.
        QVERIFY(h.find<QCheckBox>("CB_StrgZumFangen")->isHidden());
    }

    // The spin box shows the stored count plus one: stored 49 shows 50, stored 0 shows 1, and
    // storing reverses this, so the range 1 … 50 maps to 0 … 49.
    void undoSpinShowsStoredValuePlusOne()
    {
        ScopedDataDir data;
        Harness h(data.path());
        auto *spin = h.find<QSpinBox>("SE_Undo");
        const int cases[][2] = {{49, 50}, {0, 1}, {17, 18}};
        for (const auto &c : cases) {
            Settings s = defaults(data.path());
            s.undo = c[0];
            h.dlg.loadFrom(s, st_, ColorTable{});
            QCOMPARE(spin->value(), c[1]);
        }
        QCOMPARE(spin->minimum(), 1);
        QCOMPARE(spin->maximum(), 50);
        spin->setValue(50);
        Settings out;
        h.dlg.storeTo(out, st_);
        // Shown value 50 minus one.
        QCOMPARE(out.undo, 49);
        QCOMPARE(h.find<QSpinBox>("SE_AutoSave")->maximum(), 60);
        QCOMPARE(h.find<QSpinBox>("SE_ImaxCU")->maximum(), 299);
    }

    // The third list row (Track) matches the second character of the hotkey string: choosing 'Y'
    // there turns "ZTP…" into "ZYP…".
    void hotkeyClashLeavesBothModesAndWarnsOnce()
    {
        ScopedDataDir data;
        Harness h(data.path());
        Settings s = defaults(data.path());
        s.hotkeys = QStringLiteral("ZTPSRQFNLCAXMV_");
        h.dlg.loadFrom(s, st_, ColorTable{});
        auto *list = h.find<QTreeWidget>("LV_Hotkeys");
        auto *button = h.find<QToolButton>("B_Hotkey");
        // The button is disabled while the first row is current, because that mode keeps Esc.
        QVERIFY(!button->isEnabled());  // Standard keeps Esc

        list->setCurrentItem(list->topLevelItem(2));  // Track
        QVERIFY(button->isEnabled());
        // 'P' is already the third character, so the dialog warns once and leaves the string as it
        // was.
        h.triggerHotkeyLetter(u'P');                  // the Pad key
        QCOMPARE(h.messages.size(), 1);
        QCOMPARE(h.messages[0], QStringLiteral("The hotkey \"P\" is already in use."));
        QCOMPARE(h.dlg.hotkeys().keys(), s.hotkeys);

        // 'Y' occurs nowhere in the string, so it is taken without a second message.
        h.triggerHotkeyLetter(u'Y');
        QCOMPARE(h.messages.size(), 1);
        QCOMPARE(list->topLevelItem(2)->text(1), QStringLiteral("Y"));
        Settings out;
        h.dlg.storeTo(out, st_);
        QCOMPARE(out.hotkeys, QStringLiteral("ZYPSRQFNLCAXMV_"));
    }

    // A colour pick reaches the owner at once. Cancel must send the old table back and leave the
    // scheme file byte for byte as it was, without asking anything.
    void cancelRestoresTheColoursTheOwnerHadBefore()
    {
        ScopedDataDir data;
        ColorTable user1;
        user1.set(ColBackground, 0x202020);
        QVERIFY(writeSchemeFile(schemeFilePath(data.path(), 1), user1));
        const QByteArray fileBefore = tracora::test::readFile(schemeFilePath(data.path(), 1));

        Harness h(data.path());
        Settings s = defaults(data.path());
        s.farbschema = 1;
        h.live = user1;
        h.dlg.loadFrom(s, st_, user1);
        h.dlg.show();
        h.nextColor = QColor(255, 0, 0);
        QTest::mouseClick(h.find<QWidget>("P_Farbe3"), Qt::LeftButton);
        // QColor(255, 0, 0) is held as ColorRef 0x0000FF, with red in the low byte.
        QCOMPARE(h.live.raw(ColC2), ColorRef(0x0000FF));  // the board showed the pick at once
        QVERIFY(h.dlg.schemeModified());
        QVERIFY(QFile::exists(customColorsPath(data.path())));

        QTest::mouseClick(h.find<QPushButton>("CancelBtn"), Qt::LeftButton);
        QCOMPARE(h.dlg.result(), int(QDialog::Rejected));
        QCOMPARE(h.live, user1);
        QCOMPARE(h.dlg.colorTable(), user1);
        QCOMPARE(tracora::test::readFile(schemeFilePath(data.path(), 1)), fileBefore);
        QVERIFY(h.messages.isEmpty() && h.questions.isEmpty());
    }

    // OK writes the edited user scheme 3 to its file and keeps scheme 3 selected in the settings.
    void okSavesTheUserScheme()
    {
        ScopedDataDir data;
        Harness h(data.path());
        Settings s = defaults(data.path());
        s.farbschema = 3;
        h.dlg.loadFrom(s, st_, ColorTable{});
        h.dlg.show();
        h.nextColor = QColor(1, 2, 3);
        QTest::mouseClick(h.find<QWidget>("P_Farbe0"), Qt::LeftButton);
        QTest::mouseClick(h.find<QPushButton>("OKBtn"), Qt::LeftButton);
        const QByteArray bytes = tracora::test::readFile(schemeFilePath(data.path(), 3));
        QCOMPARE(bytes.size(), 48);
        // The first four bytes hold the background as red, green, blue and a zero byte, so
        // QColor(1, 2, 3) reads back as 0x030201.
        QCOMPARE(bytes.left(4), QByteArray("\x01\x02\x03\x00", 4));
        QCOMPARE(h.live.raw(ColBackground), ColorRef(0x030201));
        Settings out;
        h.dlg.storeTo(out, st_);
        QCOMPARE(out.farbschema, 3);
    }

    // With the default scheme, every swatch, every label and the reset button are disabled, and a
    // click on a swatch sends no signal.
    void standardSchemeCannotBeEdited()
    {
        ScopedDataDir data;
        Harness h(data.path());
        Settings s = defaults(data.path());
        h.dlg.loadFrom(s, st_, ColorTable{});
        h.dlg.show();
        for (int i = 0; i < ColorCount; ++i) {
            QVERIFY(!h.find<QWidget>(QStringLiteral("P_Farbe%1").arg(i).toLatin1())->isEnabled());
            QVERIFY(!h.find<QLabel>(QStringLiteral("L_Farbe%1").arg(i).toLatin1())->isEnabled());
        }
        QVERIFY(!h.find<QPushButton>("B_Reset")->isEnabled());
        h.nextColor = QColor(9, 9, 9);
        QTest::mouseClick(h.find<QWidget>("P_Farbe1"), Qt::LeftButton);
        QCOMPARE(h.notifications, 0);
        QCOMPARE(h.find<QLabel>("L_Farbe7")->text(), QStringLiteral("O  (Outline)"));
    }

    // The Down key moves from "User 1" (index 1) to index 2. Because the scheme was edited, the
    // dialog asks once, and on Yes it writes the edit to scheme file 1 before it switches.
    void changingAModifiedSchemeAsksAndSavesOnYes()
    {
        ScopedDataDir data;
        Harness h(data.path());
        Settings s = defaults(data.path());
        s.farbschema = 1;
        h.dlg.loadFrom(s, st_, ColorTable{});
        h.dlg.show();
        h.nextColor = QColor(0, 0, 255);
        QTest::mouseClick(h.find<QWidget>("P_Farbe9"), Qt::LeftButton);
        h.answerYes = true;
        auto *combo = h.find<QComboBox>("CB_Farben");
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);  // "User 2", as the user would pick it
        QCOMPARE(combo->currentIndex(), 2);
        QCOMPARE(h.questions.size(), 1);
        QCOMPARE(h.questions[0], QStringLiteral("You have changed the colors.\nSave changes?"));
        // The blue pick QColor(0, 0, 255) is stored as 0xFF0000.
        QCOMPARE(readSchemeFile(schemeFilePath(data.path(), 1)).raw(ColVia), ColorRef(0xFF0000));
        QCOMPARE(h.live, ColorTable{});  // "User 2" has no file yet
        QVERIFY(!h.dlg.schemeModified());
        QVERIFY(h.find<QWidget>("P_Farbe0")->isEnabled());

        // Answering No drops the edit.
        h.answerYes = false;
        QTest::mouseClick(h.find<QWidget>("P_Farbe9"), Qt::LeftButton);
        // Back to "User 1" after another edit answered with No. The edit is dropped, no file is
        // created for scheme 2, and the owner receives "User 1" as saved.
        QTest::keyClick(combo, Qt::Key_Up);
        QCOMPARE(h.questions.size(), 2);
        QVERIFY(!QFile::exists(schemeFilePath(data.path(), 2)));
        QCOMPARE(h.live.raw(ColVia), ColorRef(0xFF0000));  // "User 1" as saved before
    }

    // With the equal-folders box checked, only the layout folder can be edited. Unchecking it
    // enables the other edits, their buttons and the PLT label.
    void equalDirDisablesTheOtherFolders()
    {
        ScopedDataDir data;
        Harness h(data.path());
        Settings s = defaults(data.path());
        h.dlg.loadFrom(s, st_, ColorTable{});
        auto *equal = h.find<QCheckBox>("CB_EqualDir");
        QVERIFY(equal->isChecked());
        for (const char *name : {"E_Gerber", "E_Bitmap", "E_Vorlage", "E_PLT", "B_Gerber", "L_PLT"})
            QVERIFY2(!h.find<QWidget>(name)->isEnabled(), name);
        QVERIFY(h.find<QWidget>("E_Layout")->isEnabled());
        equal->setChecked(false);
        for (const char *name : {"E_Gerber", "E_Bitmap", "E_Vorlage", "E_PLT", "B_Gerber", "L_PLT"})
            QVERIFY2(h.find<QWidget>(name)->isEnabled(), name);

        h.nextFolder = QStringLiteral("/new/gerber");
        // The folder button asks the pickFolder stub and writes its answer into the matching edit.
        QTest::mouseClick(h.find<QToolButton>("B_Gerber"), Qt::LeftButton);
        QCOMPARE(h.find<QLineEdit>("E_Gerber")->text(), QStringLiteral("/new/gerber"));
    }

    // An empty answer from the folder picker leaves the macro root unchanged. A chosen folder is
    // handed to the file manager, and when the file manager fails the user gets a message that
    // names the folder. Reset sets the root back to "Makros" inside the data folder.
    void macroRootChangeResetAndExplorer()
    {
        ScopedDataDir data;
        Harness h(data.path());
        Settings s = defaults(data.path());
        s.makroRoot = QStringLiteral("/elsewhere/macros");
        h.dlg.loadFrom(s, st_, ColorTable{});
        Settings out;
        h.nextFolder = QString();  // the user cancels the folder dialog
        QTest::mouseClick(h.find<QPushButton>("B_MakroAendern"), Qt::LeftButton);
        h.dlg.storeTo(out, st_);
        QCOMPARE(out.makroRoot, s.makroRoot);
        h.nextFolder = QStringLiteral("/chosen");
        QTest::mouseClick(h.find<QPushButton>("B_MakroAendern"), Qt::LeftButton);
        QTest::mouseClick(h.find<QPushButton>("B_MakroExplorer"), Qt::LeftButton);
        QCOMPARE(h.opened, QStringList{QStringLiteral("/chosen")});
        QVERIFY(h.messages.isEmpty());
        h.fileManagerStarts = false;  // no file manager: the user is told, not stderr
        QTest::mouseClick(h.find<QPushButton>("B_MakroExplorer"), Qt::LeftButton);
        QCOMPARE(h.messages.size(), 1);
        QVERIFY(h.messages[0].contains(QStringLiteral("/chosen")));
        QTest::mouseClick(h.find<QPushButton>("B_MakroReset"), Qt::LeftButton);
        h.dlg.storeTo(out, st_);
        QCOMPARE(out.makroRoot, QDir(data.path()).filePath(QStringLiteral("Makros")));
    }

    // The tree has nine pages, and setPage and tree clicks both update page() and the title label.
    // An out-of-range page such as 42 falls back to page 0.
    void treeSelectsPagesAndTitleBandFollows()
    {
        ScopedDataDir data;
        Harness h(data.path());
        auto *tree = h.find<QTreeWidget>("TV_Tabs");
        QCOMPARE(tree->topLevelItemCount(), 9);
        h.dlg.setPage(TOptionsDlg::PageImax);
        QCOMPARE(h.dlg.page(), 5);
        QCOMPARE(h.find<QLabel>("L_Titel")->text(), QStringLiteral("Imax"));
        tree->setCurrentItem(tree->topLevelItem(8));
        QCOMPARE(h.dlg.page(), 8);
        QCOMPARE(h.find<QLabel>("L_Titel")->text(), QStringLiteral("AutoSave"));
        h.dlg.setPage(42);
        QCOMPARE(h.dlg.page(), 0);
    }

    // Help pages are read from the bundled help folder. An unknown topic returns false and opens
    // no window, while the help button and F1 each open one.
    void helpOpensBundledPagesAndIgnoresMissingOnes()
    {
        setHelpFolders({QDir::cleanPath(QStringLiteral(TRACORA_TEST_DATA "/../../data/help"))});
        setHelpHandler([](int topic) { showHelp(topic); });  // what the main window installs
        QVERIFY(!showHelp(999));
        QVERIFY(helpWindow() == nullptr);  // nothing opened, no box
        ScopedDataDir data;
        Harness h(data.path());
        QTest::mouseClick(h.find<QToolButton>("B_Help"), Qt::LeftButton);
        QVERIFY(helpWindow() != nullptr);
        QVERIFY(helpWindow()->isVisible());
        QVERIFY(helpWindow()->windowTitle().contains(QStringLiteral("Help")));
        delete helpWindow();
        h.dlg.show();
        // F1 reaches the dialog only once its window is active.
        QVERIFY(QTest::qWaitForWindowActive(&h.dlg));
        QTest::keyClick(&h.dlg, Qt::Key_F1);
        QVERIFY(helpWindow() != nullptr);
        delete helpWindow();
        setHelpFolders({QStringLiteral("/nonexistent")});
        QVERIFY(!showHelp(kHelpOptionsTopic));
        // The help folders are global, so they are cleared for later tests.
        setHelpFolders({});
    }
};

// Creates the application object that the widgets need and runs every private slot, with init
// before each.
QTEST_MAIN(OptionsDlgTest)
#include "OptionsDlg_test.moc"
