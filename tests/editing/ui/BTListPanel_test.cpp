/*
 * Drives the component list panel TBTList through its widgets. These are the table SG1 with a row
 * per component, cell edits recorded as undo steps, the two-way link between the current row and
 * the board selection, the column check boxes with their stored widths, and the export dialog.
 * Before every test slot, init rebuilds a project with five components: R10, R2 with placement
 * data, IC1 on the bottom side, ic1, and one with no text at all. Tests find child widgets by
 * object name and compare column texts, the board selection and the emitted signals.
 */
#include "base/IniFile.h"
#include "base/Language.h"
#include "editing/ui/BTListPanel.h"
#include "model/BoardList.h"
#include "model/Component.h"
#include "model/StrokeFont.h"
#include "model/Undo.h"
#include "output/ui/BTExportDlg.h"
#include "TestSupport.h"
#include "WidgetSupport.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace tracora;
using test::child;

namespace {

// Adds two through-hole pads of component n at x, 20000 apart in y, so the component's pads centre
// on y = −110000.
void addPads(Board &b, uint16_t n, float x, int layer = C1)
{
    for (float dy : {0.0f, 20000.0f}) {
        TObjekt o = NewObject();
        InitPad(o, {x, -100000 - dy}, layer, 2, 9000, 4000);
        o.ComponentNo = n;
        b.add(std::move(o));
    }
}

// Adds a text of component n. The role goes into Form (1 for the ID text, 2 for the value text),
// OptA marks it visible, and strokes are generated as for a drawn text.
TObjekt &addLabel(Board &b, uint16_t n, uint8_t role, const QString &text, bool visible = true, int layer = S1)
{
    TObjekt o = NewObject();
    InitText(o, {0, 0}, text, layer, 13000, 1, 1, false, false, 0);
    o.Form = role;
    o.OptA = visible ? 1 : 0;
    o.ComponentNo = n;
    GenerateStrokes(o, false);
    return b.add(std::move(o));
}

// Collects the texts of column c from top to bottom. A row without an item gives an empty string,
// so the lists stay comparable.
QStringList column(QTableWidget *grid, int c)
{
    QStringList t;
    for (int r = 0; r < grid->rowCount(); ++r) t << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    return t;
}

// Lists the component numbers of the selected objects in board order, each number once.
std::vector<uint16_t> selectedComponents(const Board &b)
{
    std::vector<uint16_t> n;
    for (const auto &o : b.objects)
        if (o->Selected && std::find(n.begin(), n.end(), o->ComponentNo) == n.end()) n.push_back(o->ComponentNo);
    return n;
}

}  // namespace

// Qt Test runs each private slot as a test and calls init before each one, so every test starts
// from the same project.
class BTListPanelTest : public QObject {
    Q_OBJECT

    Project p;
    EditingState s;

private slots:
    void init()
    {
        // Replacing the project and the editing state throws away whatever the previous test
        // changed, including the board and its undo steps.
        p = Project{};
        s = EditingState{};
        AddBoard(p, s, QStringLiteral("B"), 1600000, 1000000);
        Board &b = *p.active();
        addPads(b, 1, 10000);
        addLabel(b, 1, 1, QStringLiteral("R10"));
        addLabel(b, 1, 2, QStringLiteral("4k7"));
        addPads(b, 2, 50000);
        TObjekt &r2 = addLabel(b, 2, 1, QStringLiteral("R2"));
        r2.UsePickPlace = 1;
        r2.PlaceRotation = 90;
        r2.Package = QStringLiteral("0805");
        r2.Comment = QStringLiteral("near U1");
        addLabel(b, 2, 2, QStringLiteral("1k"), false);  // hidden value text
        addPads(b, 4, 90000, C2);  // IC1, on the bottom side
        addLabel(b, 4, 1, QStringLiteral("IC1"), true, S2);
        addPads(b, 3, 130000);  // ic1: same ID ignoring case, lower component number
        addLabel(b, 3, 1, QStringLiteral("ic1"));
        addPads(b, 5, 170000);  // no ID and no value text: through-hole pads on C1 count as bottom
    }

    void rowsAreSortedAndShowTheComponents()
    {
        // Language 0 gives the German headers checked below.
        const test::ScopedLanguage german(0);
        TBTList panel(p, s);
        panel.show();
        auto *grid = child<QTableWidget>(panel, "SG1");
        QCOMPARE(grid->horizontalHeaderItem(ColId)->text(), QStringLiteral("Bez."));
        QCOMPARE(grid->horizontalHeaderItem(ColComment)->text(), QStringLiteral("Kommentar"));
        // Rows are sorted by ID text. The empty ID comes first, ic1 comes before IC1 because case
        // is ignored and component 3 is lower than 4, and R2 comes before R10 by number rather
        // than by character.
        QCOMPARE(column(grid, ColId), (QStringList{"", "ic1", "IC1", "R2", "R10"}));
        // The number column counts rows, not component numbers: R10 is component 1 yet sits in row
        // 5.
        QCOMPARE(column(grid, ColNumber), (QStringList{"1", "2", "3", "4", "5"}));
        // Component 5 has only C1 through-hole pads and counts as bottom. ic1 has C1 pads but S1
        // text, so it is top. IC1's S2 text makes it bottom.
        QCOMPARE(column(grid, ColLayer), (QStringList{"BOT", "TOP", "BOT", "TOP", "TOP"}));
        // Only R2 uses placement data, so only R2 shows a rotation.
        QCOMPARE(column(grid, ColRotation), (QStringList{"---", "---", "---", "90°", "---"}));
        QCOMPARE(column(grid, ColPackage), (QStringList{"---", "---", "---", "0805", "---"}));
        QCOMPARE(column(grid, ColComment), (QStringList{"", "", "", "near U1", ""}));
        // R2's value 1k is shown even though its text is hidden.
        QCOMPARE(column(grid, ColValue), (QStringList{"", "", "", "1k", "4k7"}));
        QCOMPARE(grid->currentRow(), -1);
        // Only cells with something to edit accept typing.
        QVERIFY(!(grid->item(0, ColId)->flags() & Qt::ItemIsEditable));
        // ic1 has no value text, so there is nothing to edit.
        QVERIFY(!(grid->item(1, ColValue)->flags() & Qt::ItemIsEditable));
        QVERIFY(grid->item(3, ColValue)->flags() & Qt::ItemIsEditable);
        QVERIFY(!(grid->item(3, ColLayer)->flags() & Qt::ItemIsEditable));
    }

    void aBoardWithoutComponentsShowsOneEmptyRow()
    {
        const test::ScopedLanguage english(1);
        // Removing every object and touching the board leaves no component to list.
        p.active()->objects.clear();
        p.active()->touch();
        TBTList panel(p, s);
        panel.show();
        auto *grid = child<QTableWidget>(panel, "SG1");
        QCOMPARE(grid->horizontalHeaderItem(ColId)->text(), QStringLiteral("ID"));
        // A single empty row is shown even with no components, while rows() stays empty.
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(column(grid, ColId), QStringList{QString()});
        QCOMPARE(grid->currentRow(), -1);
        QVERIFY(panel.rows().empty());
        grid->setCurrentCell(0, ColId);  // the empty row selects nothing
        QVERIFY(selectedComponents(*p.active()).empty());
    }

    void rowsAndBoardSelectionFollowEachOther()
    {
        TBTList panel(p, s);
        panel.show();
        auto *grid = child<QTableWidget>(panel, "SG1");
        QSignalSpy changed(&panel, &TBTList::selectionChanged);
        Board &b = *p.active();
        // A pad of component 1 is selected first, and choosing a row must replace that selection.
        b.objects.front()->Selected = 1;  // something else was selected
        grid->setCurrentCell(3, ColValue);  // R2
        // Making R2's row current emits selectionChanged exactly once.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(selectedComponents(b), std::vector<uint16_t>{2});
        for (const auto &o : b.objects)
            if (o->ComponentNo == 2) QCOMPARE(bool(o->Selected), !IsHiddenText(*o));

        // The board selects a whole component: its row becomes current, nothing is selected anew.
        for (auto &o : b.objects) o->Selected = o->ComponentNo == 4;
        b.touch();
        panel.RefreshComponentList();
        // IC1, component 4, sits in row 2. The signal count stays at 1, since following the board
        // emits nothing.
        QCOMPARE(grid->currentRow(), 2);
        QCOMPARE(panel.currentComponent(), 4);
        QCOMPARE(changed.count(), 1);
        // Part of a component, or two of them: no current row.
        b.objects.back()->Selected = 1;
        b.touch();
        panel.RefreshComponentList();
        QCOMPARE(grid->currentRow(), -1);
        QCOMPARE(selectedComponents(b), (std::vector<uint16_t>{4, 5}));

        // Component 1 (R10) is in row 4. ShowComponentRow moves the current row without selecting
        // anything.
        panel.ShowComponentRow(1);
        QCOMPARE(grid->currentRow(), 4);
        QCOMPARE(selectedComponents(b), (std::vector<uint16_t>{4, 5}));  // the board is untouched
    }

    void cellEditsAreUndoSteps()
    {
        TBTList panel(p, s);
        panel.show();
        auto *grid = child<QTableWidget>(panel, "SG1");
        Board &b = *p.active();
        grid->setCurrentCell(4, ColId);  // R10
        // Editing the ID cell renames the ID text and records one undo step.
        grid->item(4, ColId)->setText(QStringLiteral("R1"));
        QCOMPARE(ComponentIdText(b.objects, 1)->Text, QStringLiteral("R1"));
        QVERIFY(CanUndo(p));
        QCOMPARE(b.undo.size(), size_t(1));
        // R1 now sorts before R2, and QTRY retries until the re-sorted rows appear.
        QTRY_COMPARE(column(grid, ColId), (QStringList{"", "ic1", "IC1", "R1", "R2"}));

        // After the re-sort, R2 has moved into row 4.
        const int r2 = 4;
        // The comment goes to R2's ID text, with the quotes and the comma kept as typed.
        grid->item(r2, ColComment)->setText(QStringLiteral("C, \"x\""));
        QCOMPARE(ComponentIdText(b.objects, 2)->Comment, QStringLiteral("C, \"x\""));
        grid->item(r2, ColValue)->setText(QStringLiteral("2k2"));
        QCOMPARE(ComponentValueText(b.objects, 2)->Text, QStringLiteral("2k2"));
        // The comment edit and the value edit each add a step, making three in all.
        QCOMPARE(b.undo.size(), size_t(3));

        // A comment without ID text changes nothing and records nothing.
        grid->item(0, ColComment)->setText(QStringLiteral("lost"));
        QCOMPARE(b.undo.size(), size_t(3));
        // The cell is filled again from the board, so the typed text disappears.
        QTRY_COMPARE(grid->item(0, ColComment)->text(), QString());

        // Undo takes back the value edit, which is the last step.
        QVERIFY(Undo(p, s));
        b.touch();
        panel.RefreshComponentList();
        QCOMPARE(ComponentValueText(b.objects, 2)->Text, QStringLiteral("1k"));
        QCOMPARE(column(grid, ColValue).at(r2), QStringLiteral("1k"));
    }

    // Typing into a cell opens its editor with the key; the key goes no further (the window
    // takes digits as grid and origin keys).
    void typingEditsTheCellAndStopsThere()
    {
        QWidget window;
        TBTList panel(p, s, &window);
        int keysSeen = 0;
        // Counts the key presses that reach the window. Returning false lets every event pass on,
        // so the filter only observes.
        struct Catcher : QObject {
            int &seen;
            explicit Catcher(int &n) : seen(n) {}
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::KeyPress) ++seen;
                return false;
            }
        } catcher(keysSeen);
        window.installEventFilter(&catcher);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *grid = child<QTableWidget>(panel, "SG1");
        // Puts the focus on the grid so the key click goes to it, with the current cell on R10's
        // value.
        grid->setFocus();
        grid->setCurrentCell(4, ColValue);  // R10, 4k7
        // The first key opens the editor, which takes the focus and starts with the text 1.
        QTest::keyClick(grid, Qt::Key_1);
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid);
        // Typed after the 1, the text reads 10k.
        QTest::keyClicks(editor, QStringLiteral("0k"));
        QTest::keyClick(editor, Qt::Key_Return);  // the delegate commits once the events are through
        QTRY_COMPARE(ComponentValueText(p.active()->objects, 1)->Text, QStringLiteral("10k"));
        // No key press reached the window, because the grid and its editor kept them all.
        QCOMPARE(keysSeen, 0);
    }

    void doubleClickAsksForTheComponentDialog()
    {
        TBTList panel(p, s);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        auto *grid = child<QTableWidget>(panel, "SG1");
        QSignalSpy activated(&panel, &TBTList::componentActivated);
        // Row 2 holds IC1, which is component 4.
        const QRect cell = grid->visualItemRect(grid->item(2, ColId));
        // A press, then the double click, as the window system delivers them.
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QMouseEvent dbl(QEvent::MouseButtonDblClick, cell.center(), grid->viewport()->mapToGlobal(cell.center()),
                        Qt::LeftButton, Qt::LeftButton, {});
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::sendEvent(grid->viewport(), &dbl);
        QCOMPARE(activated.count(), 1);
        // The signal carries the component number, not the row.
        QCOMPARE(activated.at(0).at(0).value<quint16>(), quint16(4));
        QCOMPARE(selectedComponents(*p.active()), std::vector<uint16_t>{4});
        // The double click must not leave an editor open on the ID cell.
        QVERIFY(!grid->isPersistentEditorOpen(grid->item(2, ColId)));
    }

    void columnBoxesHideColumnsAndKeepTheirWidths()
    {
        test::ScopedDataDir data;
        IniFile ini;
        // A negative width marks a hidden column and keeps its size. W5 is read back as the
        // package column, hidden at 80.
        ini.writeInteger(QStringLiteral("BTList"), QStringLiteral("W5"), -80);
        ini.writeInteger(QStringLiteral("BTList"), QStringLiteral("W1"), -50);  // ID always shows
        TBTList panel(p, s);
        panel.readSettings(ini);
        panel.show();
        auto *grid = child<QTableWidget>(panel, "SG1");
        QVERIFY(grid->isColumnHidden(ColPackage));
        QVERIFY(!child<QCheckBox>(panel, "CB_Package")->isChecked());
        QVERIFY(!grid->isColumnHidden(ColId));
        const int before = panel.GetOptBreite();
        child<QCheckBox>(panel, "CB_Package")->setChecked(true);
        QVERIFY(!grid->isColumnHidden(ColPackage));
        QCOMPARE(grid->columnWidth(ColPackage), 80);
        // Each shown column adds its width plus one: 80 + 1 = 81.
        QCOMPARE(panel.GetOptBreite(), before + 81);
        child<QCheckBox>(panel, "CB_Layer")->setChecked(false);
        QVERIFY(grid->isColumnHidden(ColLayer));
        // Hiding the layer column, whose width is 34, takes off 34 + 1 = 35.
        QCOMPARE(panel.GetOptBreite(), before + 81 - 35);

        IniFile out;
        panel.writeSettings(out);
        // These are widths by column index, negative for hidden columns. The ID column stored −50
        // but is written as 50 because it always shows, and the layer column is now −34.
        const int expected[] = {24, 50, 46, -34, 40, 80, 70};
        for (int c = 0; c < ComponentColumns; ++c)
            QCOMPARE(out.readInteger(QStringLiteral("BTList"), QStringLiteral("W%1").arg(c), 0), expected[c]);
        // The export dialog's settings are written in a section of their own.
        QVERIFY(out.hasSection(QStringLiteral("BT_Export")));

        QSignalSpy fit(&panel, &TBTList::fitWidthRequested);
        panel.resize(400, 300);
        auto *button = child<QToolButton>(panel, "SB_BreiteAnpassen");
        QVERIFY(button->isEnabled());
        // The button is enabled at a width of 400, and clicking it emits the width the panel
        // wants.
        button->click();
        QCOMPARE(fit.count(), 1);
        const int wanted = fit.at(0).at(0).toInt();
        QVERIFY(wanted >= panel.GetOptBreite());
        panel.resize(wanted, 300);
        // At the wanted width there is nothing to fit, so the button is disabled.
        QVERIFY(!button->isEnabled());
    }

    void exportGetsTheRowsWithPositions()
    {
        const test::ScopedLanguage english(1);
        p.fileName = QStringLiteral("/tmp/layouts/amp.trc6");
        TBTList panel(p, s);
        panel.show();
        QStringList preview;
        QString suggestedSeen;
        // Replaces the showing of the dialog: the hook reads the preview, answers the save-name
        // question with an empty string and runs the export.
        panel.showExport = [&](TBT_ExportDlg &d) {
            preview = d.previewLines();
            d.askSaveFileName = [&](const QString &suggested, const QStringList &) {
                suggestedSeen = suggested;
                return QString();
            };
            d.exportFile();
        };
        child<QPushButton>(panel, "B_Export")->click();
        // Default columns and filter: the through-hole parts of this board are left out.
        QVERIFY(preview.isEmpty());
        // The suggested name replaces the project's .trc6 extension with .txt in the same folder.
        QCOMPARE(suggestedSeen, QStringLiteral("/tmp/layouts/amp.txt"));
        // Allowing through-hole parts brings back all five rows.
        child<QCheckBox>(panel.exportDialog(), "CB_THT")->setChecked(true);
        preview = panel.exportDialog().previewLines();
        QCOMPARE(preview.size(), 5);
        // Row 1 is component 5, which has neither ID nor value, is on the bottom side and has no
        // placement data.
        QCOMPARE(preview.at(0), QStringLiteral("1\t\t\tBottom\t---\t---\t---"));
        // R2 uses placement data: its pads' centre (50000, -110000) from the lower left corner.
        QCOMPARE(preview.at(3), QStringLiteral("4\tR2\t1k\tTop\t5.00\t89.00\t90"));
        QCOMPARE(preview.at(2), QStringLiteral("3\tIC1\t\tBottom\t---\t---\t---"));
    }
};

// QTEST_MAIN supplies main and runs every slot. The .moc include is needed for the Q_OBJECT class
// declared in this file.
QTEST_MAIN(BTListPanelTest)
#include "BTListPanel_test.moc"
