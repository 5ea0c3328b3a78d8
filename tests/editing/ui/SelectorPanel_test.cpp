/*
 * Drives a TSelector panel with Qt Test over a project of one board and checks the panel through
 * widgets it finds by object name: the tree of value nodes, the count label, the selection it
 * writes onto the board, and its selectionChanged and blinkingWanted signals. QTest runs init
 * before each test, so every test starts from the same three pads and one selected track. Cleanup
 * puts the system locale back after each test.
 */
#include "base/Language.h"
#include "editing/Selection.h"
#include "editing/ui/SelectorPanel.h"
#include "model/BoardList.h"
#include "WidgetSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using namespace tracora;
using test::child;
using test::typeInto;

namespace {

// Collects ids in the board's object order, not in selection order, so the expected vectors must
// follow the order in which init added the objects.
std::vector<ObjectId> selectedIds(const Board &b)
{
    std::vector<ObjectId> ids;
    for (const auto &o : b.objects)
        if (o->Selected) ids.push_back(o->Id);
    return ids;
}

}  // namespace

class SelectorPanelTest : public QObject {
    Q_OBJECT

    Project p;
    EditingState s;
    // small holds the two pads of the 4000 drill and large the one of 5000; trackId is the track
    // that init leaves selected.
    std::vector<ObjectId> small, large;
    ObjectId trackId{};

private slots:
    void init()
    {
        // The C locale gives the decimal point that the expected tree texts use, as in "0.800 mm".
        QLocale::setDefault(QLocale::c());
        p = Project{};
        s = EditingState{};
        AddBoard(p, s, QStringLiteral("B"), 1600000, 1000000);
        Board &b = *p.active();
        small.clear();
        large.clear();
        // Drills 0.8 mm (twice, one of them grouped with the 1.0 mm pad) and 1.0 mm; one track.
        for (float drill : {4000.f, 5000.f, 4000.f}) {
            TObjekt o = NewObject();
            InitPad(o, {10000, -10000}, C1, 1, 10000, drill);
            // Each pad joins group 1, and then small[1] is taken out of it, so small[0] stays
            // grouped with large[0].
            AddGroup(o, 1);
            (drill < 4500 ? small : large).push_back(b.add(std::move(o)).Id);
        }
        b.find(small[1])->Groups.clear();
        TObjekt t = NewObject();
        InitTrack(t, 2500, C1);
        t.Points = {{0, 0}, {10000, 0}};
        // The track starts out selected so that choosing a node can be seen to drop it.
        t.Selected = 1;
        trackId = b.add(std::move(t)).Id;
    }
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void choosingNodesSelectsExactlyTheirObjects()
    {
        TSelector panel(p, s);
        QCOMPARE(panel.objectName(), QStringLiteral("P_Selector"));
        panel.show();
        auto *tree = child<QTreeWidget>(panel, "TV_Selector");
        QVERIFY(tree);
        // There is one top-level node per drill value in ascending order, each labelled with its
        // count after "x".
        QCOMPARE(tree->topLevelItemCount(), 2);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("0.800 mm   x 2"));
        QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("1.000 mm   x 1"));
        QCOMPARE(tree->topLevelItem(0)->child(1)->text(0), QStringLiteral("# 2"));
        QCOMPARE(child<QLabel>(panel, "L_Anzahl")->text(), QStringLiteral("3 Elemente"));

        QSignalSpy changed(&panel, &TSelector::selectionChanged);
        QSignalSpy blink(&panel, &TSelector::blinkingWanted);
        Board &b = *p.active();
        const uint64_t revision = b.revision();
        // A value node: all its pads, not the grouped 1.0 mm pad, and the track no longer.
        tree->topLevelItem(0)->setSelected(true);
        // The pads of the 0.8 mm node are selected exactly; sharing group 1 does not pull in
        // large[0].
        QCOMPARE(selectedIds(b), small);
        QVERIFY(b.revision() != revision);  // the view repaints
        QCOMPARE(changed.count(), 1);
        QCOMPARE(blink.count(), 1);
        QCOMPARE(blink.last().at(0).toBool(), true);

        // Children of both values together.
        tree->clearSelection();
        tree->topLevelItem(0)->child(1)->setSelected(true);
        tree->topLevelItem(1)->child(0)->setSelected(true);
        QCOMPARE(selectedIds(b), (std::vector<ObjectId>{large[0], small[1]}));

        // A refresh after an unrelated change keeps the choice; a selection made elsewhere ends it.
        panel.refreshNow();
        QCOMPARE(tree->selectedItems().size(), 2);
        DeselectAll(b);
        Select(b, *b.find(trackId), true);
        // A selection that no longer matches the tree's choice empties the tree and stops the
        // blinking, and the board keeps the other selection.
        panel.refreshNow();
        QVERIFY(tree->selectedItems().isEmpty());
        QCOMPARE(blink.last().at(0).toBool(), false);
        QCOMPARE(selectedIds(b), std::vector<ObjectId>{trackId});
    }

    void listsAndUnitRebuildTheTree()
    {
        TSelector panel(p, s);
        panel.show();
        auto *tree = child<QTreeWidget>(panel, "TV_Selector");
        auto *kind = child<QComboBox>(panel, "CB_Typ");
        auto *sort = child<QComboBox>(panel, "CB_Sort");
        QVERIFY(child<QComboBox>(panel, "CB_Layer"));
        QCOMPARE(kind->count(), 5);
        QCOMPARE(sort->count(), 4);

        // After an edit an open value stays open, with its new count.
        tree->topLevelItem(0)->setExpanded(true);
        TObjekt pad = NewObject();
        InitPad(pad, {20000, -20000}, C1, 1, 10000, 4000);
        p.active()->add(std::move(pad));
        panel.refreshNow();
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("0.800 mm   x 3"));
        // The open state survives the rebuild per value: the 0.8 mm node stays open and the 1.0 mm
        // node stays closed.
        QVERIFY(tree->topLevelItem(0)->isExpanded());
        QVERIFY(!tree->topLevelItem(1)->isExpanded());

        kind->setCurrentIndex(3);  // tracks
        QCOMPARE(sort->count(), 1);
        QCOMPARE(sort->currentText(), QStringLiteral("Breite"));
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("0.250 mm   x 1"));
        QCOMPARE(child<QLabel>(panel, "L_Anzahl")->text(), QStringLiteral("1 Element"));

        // A new track of another width and the unit: the next refresh shows both.
        TObjekt t = NewObject();
        InitTrack(t, 2540, C2);
        t.Points = {{0, 0}, {10000, 0}};
        p.active()->add(std::move(t));
        s.unitMil = true;
        // refresh is deferred, unlike refreshNow, so QTRY_COMPARE lets the event loop run until
        // the tree is rebuilt.
        panel.refresh();
        QTRY_COMPARE(tree->topLevelItemCount(), 2);
        // 2500 is 0.25 mm, which is 9.84 mil and shows as 9.8; 2540 is 0.254 mm, exactly 10.0 mil.
        // Ascending order puts the narrower track first.
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("9.8 mil   x 1"));
        QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("10.0 mil   x 1"));

        // The copper filter leaves them; silkscreen and outline have none.
        child<QComboBox>(panel, "CB_Layer")->setCurrentIndex(1);
        QCOMPARE(tree->topLevelItemCount(), 0);
        QCOMPARE(child<QLabel>(panel, "L_Anzahl")->text(), QStringLiteral("0 Elemente"));
    }

    void hidingStopsTheBlinking()
    {
        TSelector panel(p, s);
        panel.show();
        QSignalSpy blink(&panel, &TSelector::blinkingWanted);
        child<QTreeWidget>(panel, "TV_Selector")->topLevelItem(1)->setSelected(true);
        QCOMPARE(blink.count(), 1);
        panel.hide();
        // Hiding sends blinkingWanted(false) by itself, with no change to the tree's choice.
        QCOMPARE(blink.count(), 2);
        QCOMPARE(blink.last().at(0).toBool(), false);
        panel.show();  // the choice is still the selection
        QCOMPARE(blink.last().at(0).toBool(), true);
    }
};

QTEST_MAIN(SelectorPanelTest)
#include "SelectorPanel_test.moc"
