/*
 * Drives the design-rule panel TDRC_Dlg through its widgets, found by object name, against a board
 * with two tracks too close together and a pad with a thin ring. Each slot builds a panel on the
 * fixture project and starts a run by button, key or direct call. It then waits with waitForRun
 * and reads the entries, the progress-bar caption and the selected markers. A run is still going
 * right after it starts, so results are read only after waitForRun. Rule values travel through an
 * IniFile in both directions.
 */
#include "automation/ui/DrcPanel.h"
#include "base/Language.h"
#include "model/BoardList.h"
#include "view/ui/ValueSpinEdit.h"
#include "WidgetSupport.h"

#include <QCheckBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace tracora;
using test::child;
using test::typeInto;

namespace {

// Two 0.2 mm tracks of different nets, 0.14 mm apart, and a pad whose ring is 0.1 mm, far to
// the right of them.
void fillBoard(Board &b)
{
    // The second y lies 2000 + 1400 below the first. Two 2000-wide tracks with centres 3400 apart
    // leave 3400 − 2000 = 1400 units between their edges, the 0.14 mm gap, so 10000 units make a
    // millimetre.
    for (int32_t y : {-50000, -50000 - 2000 - 1400}) {
        TObjekt t = NewObject();
        InitTrack(t, 2000, C1);
        t.Points = {{20000, float(y)}, {80000, float(y)}};
        b.add(std::move(t));
    }
    TObjekt p = NewObject();
    // The two last numbers differ by 1000, the 0.1 mm ring. At x = 600000 the pad is far enough
    // from the tracks to give no distance finding.
    InitPad(p, {600000, -50000}, C1, 1, 5000, 4000);
    b.add(std::move(p));
}

}  // namespace

// Qt Test calls init before every slot. Slots may empty or rebuild the board and change the
// language, so each one needs a fresh project.
class DrcPanelTest : public QObject {
    Q_OBJECT

    Project p;
    EditingState s;

private slots:
    void init()
    {
        // Index 1 gives the English texts the slots compare against. captionsFollowTheLanguage
        // switches to 2, and this line puts it back for the next slot.
        LanguageIndex = 1;
        p = Project{};
        s = EditingState{};
        AddBoard(p, s, QStringLiteral("B"), 1600000, 1000000);
        fillBoard(*p.active());
    }

    void completeListsEveryFindingSelectedWithMarkers()
    {
        // Before any run the list is empty, Select all is disabled and selectedMarkers() gives
        // nothing.
        TDRC_Dlg panel(p, IniFile{});
        auto *list = child<QListWidget>(panel, "LB_Errors");
        auto *selectAll = child<QPushButton>(panel, "B_SelectAll");
        QVERIFY(list && selectAll);
        QVERIFY(!selectAll->isEnabled());
        QVERIFY(!panel.selectedMarkers());
        QSignalSpy markers(&panel, &TDRC_Dlg::markersChanged);
        QTest::mouseClick(child<QPushButton>(panel, "B_Komplett"), Qt::LeftButton);
        QVERIFY(panel.running());
        panel.waitForRun();
        // Two findings: the pad's 0.1 mm ring and the 0.14 mm gap between the tracks.
        QCOMPARE(list->count(), 2);
        // In the order of the checks: drill size and ring before copper distance.
        QCOMPARE(list->item(0)->text(), QStringLiteral("Annular ring too thin"));
        QCOMPARE(list->item(1)->text(), QStringLiteral("Distance"));
        QCOMPARE(child<QProgressBar>(panel, "PB_Fortschritt")->format(), QStringLiteral("2 Entries"));
        QVERIFY(selectAll->isEnabled());
        QVERIFY(!markers.isEmpty());
        // Every entry starts selected; the board draws the selected ones.
        auto shown = panel.selectedMarkers();
        QVERIFY(shown);
        QCOMPARE(shown->size(), size_t(2));
        // Leaving only row 1 selected narrows the markers to that entry's rectangle, matched here
        // by its left edge.
        list->clearSelection();
        list->item(1)->setSelected(true);
        shown = panel.selectedMarkers();
        QCOMPARE(shown->size(), size_t(1));
        QCOMPARE(shown->front().box.left, panel.entries()[1].marker.left);
        QTest::mouseClick(selectAll, Qt::LeftButton);
        QCOMPARE(panel.selectedMarkers()->size(), size_t(2));

        // A double click asks the view to zoom onto the entry.
        std::vector<DRect> zoomed;
        connect(&panel, &TDRC_Dlg::zoomRequested, this, [&zoomed](const DRect &r) { zoomed.push_back(r); });
        // Emitting the list's signal directly stands in for a real double click.
        emit list->itemDoubleClicked(list->item(1));
        QCOMPARE(zoomed.size(), size_t(1));
        QCOMPARE(zoomed.front().left, panel.entries()[1].marker.left);

        // Another board: the list goes.
        panel.retarget();
        QCOMPARE(list->count(), 0);
        QVERIFY(!panel.selectedMarkers());
        QVERIFY(!selectAll->isEnabled());
    }

    void windowChecksOnlyTheVisiblePartAndTheBoardMayChangeMeanwhile()
    {
        TDRC_Dlg panel(p, IniFile{});
        // visibleArea is a callback read when the window check starts. The pad at x = 600000 lies
        // beyond every coordinate of this rectangle, so only the track pair can be found.
        panel.visibleArea = [] { return DRect{0, -200000, 300000, 0}; };  // the two tracks only
        QTest::mouseClick(child<QPushButton>(panel, "B_Fenster"), Qt::LeftButton);
        // The check works on its own copy: emptying the board now changes nothing for it.
        p.active()->objects.clear();
        panel.waitForRun();
        // The one finding shows that the board was copied when the run started, before the clear
        // above.
        QCOMPARE(panel.entries().size(), size_t(1));
        QCOMPARE(panel.entries()[0].message, DrcMessage::Distance);
    }

    void escapeStopsTheRunAndKeepsWhatWasFound()
    {
        // 2000 pairs of tracks 0.14 mm apart: a full run lists 2000 "Distance" entries.
        Board &b = *p.active();
        // The fixture's tracks and pad are removed, so only the generated pairs are checked.
        b.objects.clear();
        for (int i = 0; i < 2000; ++i)
            for (int32_t dy : {0, 3400}) {
                TObjekt t = NewObject();
                InitTrack(t, 2000, C1);
                // There are 40 columns 30000 apart, with tracks 20000 long, leaving 10000 between
                // columns. Rows are 15000 apart, so neighbouring rows have edges 15000 − 3400 −
                // 2000 = 9600 apart. Each pair therefore gives exactly one finding.
                const float x = 10000 + (i % 40) * 30000, y = -20000 - (i / 40) * 15000 - dy;
                t.Points = {{x, y}, {x + 20000, y}};
                b.add(std::move(t));
            }
        TDRC_Dlg panel(p, IniFile{});
        panel.show();
        panel.runComplete();
        QVERIFY(panel.running());
        QVERIFY(!child<QPushButton>(panel, "B_Komplett")->isEnabled());
        QVERIFY(child<QPushButton>(panel, "B_Abbrechen")->isEnabled());
        // Escape pressed in the list stops the run. Until then Komplett stays disabled and the
        // cancel button enabled.
        QTest::keyClick(child<QListWidget>(panel, "LB_Errors"), Qt::Key_Escape);
        panel.waitForRun();
        // The entries found before the stop are kept, and the caption counts just those.
        QVERIFY(panel.entries().size() < 2000);
        QVERIFY(child<QPushButton>(panel, "B_Komplett")->isEnabled());
        QCOMPARE(child<QProgressBar>(panel, "PB_Fortschritt")->format(),
                 QString::number(panel.entries().size()) + QStringLiteral(" Entries"));
    }

    void rulesComeFromAndGoToTheSettings()
    {
        IniFile ini;
        // 1000 units show as 0.1 in the spin edit, the same 10000-units-per-millimetre scale as
        // the board.
        ini.writeInteger(QStringLiteral("DRC"), QStringLiteral("WKupfer"), 1000);
        ini.writeBool(QStringLiteral("DRC"), QStringLiteral("RingMin"), false);
        TDRC_Dlg panel(p, ini);
        QCOMPARE(child<ValueSpinEdit>(panel, "SE_Kupfer")->value(), 0.1);
        QVERIFY(!child<QCheckBox>(panel, "CB_RingMin")->isChecked());
        // 0.1 mm copper rule, no ring rule: the 0.14 mm gap and the thin ring pass.
        panel.runComplete();
        panel.waitForRun();
        QVERIFY(panel.entries().empty());
        QCOMPARE(child<QProgressBar>(panel, "PB_Fortschritt")->format(), QStringLiteral("0 Entries"));

        // The mil unit changes the display only.
        panel.setMil(true);
        // The value is still read in millimetres after setMil, so 0.35 is stored as 3500. The
        // untouched copper rule goes back out as 1000.
        child<ValueSpinEdit>(panel, "SE_BohrMin")->setValue(0.35);
        child<QCheckBox>(panel, "CB_LSFremd")->setChecked(false);
        IniFile out;
        panel.writeSettings(out);
        QCOMPARE(out.readInteger(QStringLiteral("DRC"), QStringLiteral("WKupfer"), 0), 1000);
        QCOMPARE(out.readInteger(QStringLiteral("DRC"), QStringLiteral("WBohrMin"), 0), 3500);
        QCOMPARE(out.readBool(QStringLiteral("DRC"), QStringLiteral("RingMin"), true), false);
        QCOMPARE(out.readBool(QStringLiteral("DRC"), QStringLiteral("LSFremd"), true), false);
    }

    void captionsFollowTheLanguage()
    {
        // Index 2 selects French for the captions, the entry texts and the "Entrées" count.
        LanguageIndex = 2;
        TDRC_Dlg panel(p, IniFile{});
        QCOMPARE(child<QCheckBox>(panel, "CB_KupferAbstand")->text(), QStringLiteral("Cuivre:"));
        QCOMPARE(child<QPushButton>(panel, "B_Komplett")->text(), QStringLiteral("Complet..."));
        panel.runComplete();
        panel.waitForRun();
        QCOMPARE(child<QProgressBar>(panel, "PB_Fortschritt")->format(), QStringLiteral("2 Entrées"));
        QCOMPARE(child<QListWidget>(panel, "LB_Errors")->item(0)->text(), QStringLiteral("Anneaux trop petits"));
    }
};

QTEST_MAIN(DrcPanelTest)
#include "DrcPanel_test.moc"
